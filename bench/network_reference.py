#!/usr/bin/env python3
"""A plain Python design of a sewer network, written straight from the
rules of esgotos-calc rede, as the yardstick for its speed and as a second
opinion on its results: the least-excavation slopes, existing segments, the
drops of every arriving pipe, the millimetre rule, the maximum velocity kept
by the slope of that velocity, and the quantities (shoring, backfill and
manhole depths too).
Standard library only; valid files only (no error reports). Same options and
output as "esgotos-calc rede".

    network_reference.py --populacao-inicial 2000 [--decimal ,] [--quantitativos q.csv] rede.csv
"""
import argparse
import csv
import io
import math
import sys
import unicodedata
from decimal import Decimal, ROUND_HALF_UP

G = 9.81
GAMMA = 10000.0

PARAMETERS = {  # option: (key, default)
    "populacao-inicial": None, "populacao-final": None, "per-capita": 150.0, "coef-retorno": 0.8,
    "k1": 1.2, "k2": 1.5, "infiltracao": 0.0, "manning": 0.013, "recobrimento-minimo": 0.90,
    "diametro-minimo": 150.0, "lamina-maxima": 0.75, "tensao-minima": 1.0, "velocidade-maxima": 5.0,
    "vazao-minima": 1.5, "aprofundamento-maximo": 0.30, "degrau-desprezivel": 0.0, "profundidade-maxima": 4.50,
    "largura-adicional-vala": 0.60, "profundidade-escoramento": 1.25, "passo-otimizacao": 0.01,
}
BANDS = [1.5, 3.0, 4.5]
YES = {"sim", "s", "1", "x"}
DIAMETERS = [100, 150, 200, 225, 250, 300, 350, 400, 450, 500, 600, 1000]

RESULT_COLUMNS = [
    ("trecho", -1), ("pv_montante", -1), ("pv_jusante", -1), ("comprimento", 2),
    ("vazao_inicial_montante", 3), ("vazao_inicial_jusante", 3), ("vazao_final_montante", 3),
    ("vazao_final_jusante", 3), ("diametro", 0), ("declividade_terreno", 5), ("declividade_minima", 5),
    ("declividade", 5), ("cota_terreno_montante", 3), ("cota_terreno_jusante", 3),
    ("cota_fundo_montante", 3), ("cota_fundo_jusante", 3), ("profundidade_montante", 2),
    ("profundidade_jusante", 2), ("degrau", 2), ("lamina_inicial", 3), ("lamina_final", 3),
    ("velocidade_inicial", 2), ("velocidade_final", 2), ("velocidade_critica", 2), ("tensao_trativa", 2),
    ("situacao", -1),
]


def number(text):
    return float(text.strip().replace(",", "."))


def fold(name):
    name = unicodedata.normalize("NFKD", name.strip().lower())
    return "".join(c for c in name if not unicodedata.combining(c))


def read_segments(data):
    text = data.decode("utf-8-sig")
    first = text.split("\n", 1)[0]
    counts = {d: 0 for d in ";\t,"}
    quoted = False
    for c in first:
        if c == '"':
            quoted = not quoted
        elif not quoted and c in counts:
            counts[c] += 1
    delimiter = max(";\t,", key=lambda d: counts[d])  # first of the largest
    rows = list(csv.reader(io.StringIO(text, newline=""), delimiter=delimiter))
    header = [fold(h) for h in rows[0]]
    segments = []
    for cells in rows[1:]:
        cells = [c.strip() for c in cells]
        if not any(cells):
            continue
        row = dict(zip(header, cells))
        optional = lambda key: number(row[key]) if row.get(key) else None
        segments.append({
            "trecho": row["trecho"], "up": row["pv_montante"], "down": row["pv_jusante"],
            "L": number(row["comprimento"]), "cm": number(row["cota_montante"]), "cj": number(row["cota_jusante"]),
            "qci": optional("vazao_concentrada_inicial") or 0.0, "qcf": optional("vazao_concentrada_final") or 0.0,
            "fixed": optional("diametro"), "cover": optional("recobrimento_minimo"),
            "existing": fold(row.get("existente", "")) in YES,
        })
        if segments[-1]["existing"]:
            segments[-1]["cfm"], segments[-1]["cfj"] = optional("cota_fundo_montante"), optional("cota_fundo_jusante")
    return segments


def theta_star():
    lo, hi = 5.0, 5.5
    for _ in range(100):
        mid = (lo + hi) / 2
        if 3 * mid - 5 * mid * math.cos(mid) + 2 * math.sin(mid) > 0:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


THETA_STAR = theta_star()


def flow_at(theta, d, n, slope):
    area = d * d * (theta - math.sin(theta)) / 8
    radius = area / (theta * d / 2)
    return area * radius ** (2 / 3) * math.sqrt(slope) / n


def section(q, d, n, slope):
    """y/D, y, V, Rh at flow q (m3/s), or None when it does not fit."""
    if q > flow_at(THETA_STAR, d, n, slope):
        return None
    lo, hi = 0.0, THETA_STAR
    while hi - lo > 1e-13 * hi:  # bisection to a relative 1e-13
        mid = (lo + hi) / 2
        if flow_at(mid, d, n, slope) < q:
            lo = mid
        else:
            hi = mid
    theta = (lo + hi) / 2
    area = d * d * (theta - math.sin(theta)) / 8
    radius = area / (theta * d / 2)
    ratio = (1 - math.cos(theta / 2)) / 2
    return {"yD": ratio, "y": ratio * d, "V": q / area, "Rh": radius}


def passes(s, p):
    return s is not None and s["yD"] <= p["lamina-maxima"] and (
        s["V"] <= 6 * math.sqrt(G * s["Rh"]) or s["yD"] <= 0.5)


def mm(value):
    """A length in whole millimetres, half away from zero from the exact value."""
    return int(Decimal(value).quantize(Decimal("0.001"), rounding=ROUND_HALF_UP) * 1000)


def slope_for_ratio(ratio, q, d, n):
    """The slope at which q (m3/s) runs at y/D = ratio in d (m); its section."""
    theta = THETA_STAR if ratio >= (1 - math.cos(THETA_STAR / 2)) / 2 else 2 * math.acos(1 - 2 * ratio)
    area = d * d * (theta - math.sin(theta)) / 8
    radius = area / (theta * d / 2)
    return (n * q / (area * radius ** (2 / 3))) ** 2, area, radius


def slope_for_velocity(q, d, n, velocity):
    """The slope at which q (m3/s) runs at the velocity in d (m), or None when
    the area q/velocity is not below the one at theta*."""
    if velocity <= 0:
        return None
    area = q / velocity
    if area >= d * d * (THETA_STAR - math.sin(THETA_STAR)) / 8:
        return None
    lo, hi = 0.0, THETA_STAR
    while hi - lo > 1e-13 * hi:
        mid = (lo + hi) / 2
        if d * d * (mid - math.sin(mid)) / 8 < area:
            lo = mid
        else:
            hi = mid
    theta = (lo + hi) / 2
    radius = area / (theta * d / 2)
    return (n * q / (area * radius ** (2 / 3))) ** 2


def try_candidate(d_mm, s, p, start_invert, imin, qf):
    """(taken, slope, start, final section) of one candidate diameter."""
    n, d = p["manning"], d_mm / 1000
    cover = s["cover"] if s["cover"] is not None else p["recobrimento-minimo"]
    start = min(s["cm"] - cover - d, start_invert)
    floor = s["cj"] - cover - d
    slope = max(imin, (start - floor) / s["L"])
    i_v = slope_for_velocity(qf / 1000, d, n, p["velocidade-maxima"])
    if i_v is not None and slope > i_v >= imin:
        # laid at the slope of the maximum velocity from its floor
        slope = i_v * (1 - 1e-9)
        start = floor + slope * s["L"]
    final = section(qf / 1000, d, n, slope)
    if passes(final, p) or p["aprofundamento-maximo"] <= 0:
        return passes(final, p), slope, start, final
    r = min(p["lamina-maxima"], (1 - math.cos(THETA_STAR / 2)) / 2)
    i_r, area, radius = slope_for_ratio(r, qf / 1000, d, n)
    passes_at_r = r <= 0.5 or (qf / 1000) / area <= 6 * math.sqrt(G * radius)
    fails_on_depth = final is None or final["yD"] > p["lamina-maxima"]
    need = i_r if fails_on_depth and passes_at_r else slope_for_ratio(0.5, qf / 1000, d, n)[0]
    if (i_v is not None and need > i_v) or mm(floor - (start - need * s["L"])) > mm(p["aprofundamento-maximo"]):
        return False, slope, start, final
    steeper = need * (1 + 1e-9)
    final2 = section(qf / 1000, d, n, steeper)
    if not passes(final2, p):
        return False, slope, start, final
    return True, steeper, start, final2


def design(segments, p):
    lt = sum(s["L"] for s in segments)
    txi = p["coef-retorno"] * p["per-capita"] * p["k2"] * p["populacao-inicial"] / 86400 / lt + p["infiltracao"] / 1000
    txf = (p["coef-retorno"] * p["per-capita"] * p["k1"] * p["k2"] * p["populacao-final"] / 86400 / lt
           + p["infiltracao"] / 1000)
    leaving = {}
    for i, s in enumerate(segments):
        leaving.setdefault(s["up"], i)
    arriving = [[] for _ in segments]
    waiting = [0] * len(segments)
    nexts = [None] * len(segments)
    for i, s in enumerate(segments):
        j = leaving.get(s["down"])
        nexts[i] = j
        if j is not None:
            arriving[j].append(i)
            waiting[j] += 1
    order = [i for i in range(len(segments)) if waiting[i] == 0]
    k = 0
    while k < len(order):
        j = leaving.get(segments[order[k]]["down"])
        if j is not None:
            waiting[j] -= 1
            if waiting[j] == 0:
                order.append(j)
        k += 1

    n = p["manning"]
    results = [None] * len(segments)
    for i in order:
        s = segments[i]
        ups = [results[a] for a in arriving[i]]
        r = {"drop": 0.0, "existing": s["existing"], "flags": set()}
        r["qim"] = sum(u["qij"] for u in ups) + s["qci"]
        r["qfm"] = sum(u["qfj"] for u in ups) + s["qcf"]
        r["qij"] = r["qim"] + txi * s["L"]
        r["qfj"] = r["qfm"] + txf * s["L"]
        qi = max(r["qij"], p["vazao-minima"])
        qf = max(r["qfj"], p["vazao-minima"])
        r["It"] = (s["cm"] - s["cj"]) / s["L"]
        r["Imin"] = 0.0055 * qi ** -0.47
        upstream = max([u["D"] for u in ups], default=0.0)
        cover = s["cover"] if s["cover"] is not None else p["recobrimento-minimo"]
        taken = True
        if s["existing"]:
            d = s["fixed"]
            r["cfm"], r["cfj"] = s["cfm"], s["cfj"]
            slope = (s["cfm"] - s["cfj"]) / s["L"]
            final = section(qf / 1000, d / 1000, n, slope)
        else:
            if s["fixed"] is not None:
                candidates = [s["fixed"]]
            else:
                floor = max(p["diametro-minimo"], upstream)
                candidates = [d for d in p["diametros"] if d >= floor] or [floor]
            lowest_invert = min([u["cfj"] for u in ups], default=math.inf)
            for d in candidates:
                taken, slope, start, final = try_candidate(d, s, p, lowest_invert, r["Imin"], qf)
                if taken:
                    break
        r["D"], r["I"] = d, slope
        initial = section(qi / 1000, d / 1000, n, slope)
        r["final"], r["initial"] = final, initial
        r["y"] = final["y"] if final else d / 1000
        if not s["existing"]:
            if ups:
                water = min(u["cfj"] + u["y"] for u in ups) - r["y"]
                r["cfm"] = water if water < start - p["degrau-desprezivel"] else start
            else:
                r["cfm"] = start
            r["cfj"] = r["cfm"] - slope * s["L"]
        for u in ups:
            u["drop"] = u["cfj"] - r["cfm"]
            if s["existing"] and not u["existing"] and mm(u["drop"]) < 0:
                u["flags"].add(8)
            if mm(u["drop"]) >= 500:
                u["flags"].add(9)
        f = r["flags"]
        if initial and GAMMA * initial["Rh"] * slope < p["tensao-minima"]:
            f.add(0)
        if final and final["yD"] > p["lamina-maxima"]:
            f.add(1)
        if final and final["V"] > 6 * math.sqrt(G * final["Rh"]) and final["yD"] > 0.5:
            f.add(2)
        if final and final["V"] > p["velocidade-maxima"]:
            f.add(3)
        if not taken or final is None or initial is None:
            f.add(4)
        if s["fixed"] is not None and s["fixed"] < upstream:
            f.add(5)
        dm = d / 1000
        if mm(s["cm"] - r["cfm"] - dm) < mm(cover) or mm(s["cj"] - r["cfj"] - dm) < mm(cover):
            f.add(6)
        if mm(s["cm"] - r["cfm"]) > mm(p["profundidade-maxima"]) or mm(s["cj"] - r["cfj"]) > mm(p["profundidade-maxima"]):
            f.add(7)
        results[i] = r
    for r in results:
        texts = (["existente"] if r["existing"] else []) + [FLAGS[k] for k in sorted(r["flags"])]
        r["situacao"] = ", ".join(texts) or "OK"
    return results, nexts


FLAGS = ["tensão trativa abaixo do mínimo", "lâmina acima do máximo", "velocidade acima da crítica",
         "velocidade acima do máximo", "nenhum diâmetro atende", "diâmetro menor que o de montante",
         "recobrimento abaixo do mínimo", "profundidade acima do máximo", "chega abaixo do trecho existente",
         "tubo de queda"]


def area_above(length, h0, h1, t):
    g0, g1 = h0 - t, h1 - t
    if g0 >= 0 and g1 >= 0:
        return length * (g0 + g1) / 2
    if g0 <= 0 and g1 <= 0:
        return 0.0
    hi, lo = max(g0, g1), min(g0, g1)
    return length * hi * hi / (2 * (hi - lo))


def shortest(value, least, most, sep):
    text = fixed(value, most, sep)
    if most == 0:
        return text
    whole, decimals = text.split(sep)
    decimals = decimals.rstrip("0")
    decimals += "0" * (least - len(decimals))
    return whole + (sep + decimals if decimals else "")


def quantities(segments, results, nexts, p, sep):
    bounds = [0.0] + p["faixas-profundidade"]
    pipes, volume, shoring, backfill = {}, [0.0] * len(bounds), [0.0] * len(bounds), 0.0
    limits = [mm(b) for b in p["faixas-profundidade"]]
    lowest, ground, touched = {}, {}, set()
    drops, height = 0, 0.0
    for i, (s, r) in enumerate(zip(segments, results)):
        for name, invert, g in ((s["up"], r["cfm"], s["cm"]), (s["down"], r["cfj"], s["cj"])):
            lowest[name] = min(lowest.get(name, math.inf), invert)
            ground[name] = g
        j = nexts[i]
        if j is not None and (not r["existing"] or not results[j]["existing"]) and mm(r["drop"]) >= 500:
            drops += 1
            height += r["drop"]
        if r["existing"]:
            continue
        touched.update((s["up"], s["down"]))
        pipes[r["D"]] = pipes.get(r["D"], 0.0) + s["L"]
        width = r["D"] / 1000 + p["largura-adicional-vala"]
        hm, hj = s["cm"] - r["cfm"], s["cj"] - r["cfj"]
        above = [area_above(s["L"], hm, hj, b) for b in bounds] + [0.0]
        for k in range(len(bounds)):
            volume[k] += width * (above[k] - above[k + 1])
        mean = (hm + hj) / 2
        if mm(mean) >= mm(p["profundidade-escoramento"]):
            shoring[sum(1 for b in limits if b <= mm(mean))] += 2 * s["L"] * mean
        backfill += width * s["L"] * mean - math.pi * (r["D"] / 1000) ** 2 / 4 * s["L"]
    manholes, total_depth = [0] * len(bounds), 0.0
    for name in touched:
        depth = mm(ground[name] - lowest[name])
        manholes[sum(1 for b in limits if b <= depth)] += 1
        total_depth += ground[name] - lowest[name]

    def band(what, k):
        if k + 1 == len(bounds):
            return f"{what} acima de {shortest(bounds[k], 1, 3, sep)} m"
        return f"{what} {shortest(bounds[k], 1, 3, sep)} a {shortest(bounds[k + 1], 1, 3, sep)} m"

    rows = [(f"tubo DN {shortest(d, 0, 6, sep)}", "m", fixed(length, 2, sep)) for d, length in sorted(pipes.items())]
    rows += [(band("escavação", k), "m³", fixed(v, 2, sep)) for k, v in enumerate(volume)]
    rows += [(band("escoramento", k), "m²", fixed(v, 2, sep)) for k, v in enumerate(shoring)]
    rows += [("reaterro", "m³", fixed(backfill, 2, sep))]
    rows += [(band("poço de visita", k), "un", str(c)) for k, c in enumerate(manholes)]
    rows += [("poço de visita, profundidade total", "m", fixed(total_depth, 2, sep))]
    rows += [("tubo de queda", "un", str(drops)), ("tubo de queda, altura total", "m", fixed(height, 2, sep))]
    return rows


def fixed(value, decimals, separator):
    if value is None:
        return ""
    text = str(Decimal(value).quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_UP))
    if text.startswith("-") and not text.strip("-0."):
        text = text[1:]
    return text.replace(".", separator)


def row_cells(s, r, sep):
    fi, ii = r["final"], r["initial"]
    values = [
        s["trecho"], s["up"], s["down"], s["L"], r["qim"], r["qij"], r["qfm"], r["qfj"], r["D"], r["It"], r["Imin"],
        r["I"], s["cm"], s["cj"], r["cfm"], r["cfj"], s["cm"] - r["cfm"], s["cj"] - r["cfj"], r["drop"],
        ii and ii["yD"], fi and fi["yD"], ii and ii["V"], fi and fi["V"], fi and 6 * math.sqrt(G * fi["Rh"]),
        ii and GAMMA * ii["Rh"] * r["I"], r["situacao"],
    ]
    return [v if decimals < 0 else fixed(v, decimals, sep) for v, (_, decimals) in zip(values, RESULT_COLUMNS)]


def main():
    parser = argparse.ArgumentParser()
    for option, default in PARAMETERS.items():
        parser.add_argument("--" + option, default=None if default is None else str(default))
    parser.add_argument("--diametros", default=None)
    parser.add_argument("--faixas-profundidade", default=None)
    parser.add_argument("--quantitativos", default=None)
    parser.add_argument("--decimal", default=",", choices=[",", "."])
    parser.add_argument("file")
    args = parser.parse_args()
    p = {}
    for option in PARAMETERS:
        value = getattr(args, option.replace("-", "_"))
        p[option] = number(value) if value is not None else None
    p["populacao-final"] = p["populacao-final"] if p["populacao-final"] is not None else p["populacao-inicial"]
    p["diametros"] = (sorted(set(float(d) for d in args.diametros.replace(",", " ").split()))
                      if args.diametros else [float(d) for d in DIAMETERS])
    p["faixas-profundidade"] = (sorted(set(number(b) for b in args.faixas_profundidade.replace(";", " ").split()))
                                if args.faixas_profundidade else BANDS)
    data = sys.stdin.buffer.read() if args.file == "-" else open(args.file, "rb").read()
    segments = read_segments(data)
    results, nexts = design(segments, p)
    sep = args.decimal
    delimiter = ";" if sep == "," else ","
    out = io.StringIO(newline="")
    writer = csv.writer(out, delimiter=delimiter, lineterminator="\n")
    writer.writerow([name for name, _ in RESULT_COLUMNS])
    for s, r in zip(segments, results):
        writer.writerow(row_cells(s, r, sep))
    sys.stdout.write(out.getvalue())
    if args.quantitativos:
        with open(args.quantitativos, "w", encoding="utf-8", newline="") as table:
            writer = csv.writer(table, delimiter=delimiter, lineterminator="\n")
            writer.writerow(["item", "unidade", "quantidade"])
            writer.writerows(quantities(segments, results, nexts, p, sep))


if __name__ == "__main__":
    main()
