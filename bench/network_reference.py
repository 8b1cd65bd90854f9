#!/usr/bin/env python3
"""A plain Python design of a sewer network, written straight from the
rules of esgotos-calc rede, as the yardstick for its speed and as a second
opinion on its results. Standard library only; valid files only (no error
reports). Same options and output as "esgotos-calc rede".

    network_reference.py --populacao-inicial 2000 [--decimal ,] rede.csv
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
    "vazao-minima": 1.5,
}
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
        })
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
    for i, s in enumerate(segments):
        j = leaving.get(s["down"])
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
        r = {}
        r["qim"] = sum(u["qij"] for u in ups) + s["qci"]
        r["qfm"] = sum(u["qfj"] for u in ups) + s["qcf"]
        r["qij"] = r["qim"] + txi * s["L"]
        r["qfj"] = r["qfm"] + txf * s["L"]
        qi = max(r["qij"], p["vazao-minima"])
        qf = max(r["qfj"], p["vazao-minima"])
        r["It"] = (s["cm"] - s["cj"]) / s["L"]
        r["Imin"] = 0.0055 * qi ** -0.47
        slope = max(r["Imin"], r["It"])
        r["I"] = slope
        upstream = max([u["D"] for u in ups], default=0.0)
        if s["fixed"] is not None:
            candidates = [s["fixed"]]
        else:
            floor = max(p["diametro-minimo"], upstream)
            candidates = [d for d in p["diametros"] if d >= floor] or [floor]
        passed = False
        for d in candidates:
            final = section(qf / 1000, d / 1000, n, slope)
            if passes(final, p):
                passed = True
                break
        r["D"] = d
        initial = section(qi / 1000, d / 1000, n, slope)
        r["final"], r["initial"] = final, initial
        r["y"] = final["y"] if final else d / 1000
        cover = s["cover"] if s["cover"] is not None else p["recobrimento-minimo"]
        cfm = s["cm"] - cover - d / 1000
        for u in ups:
            cfm = min(cfm, u["cfj"], u["cfj"] + u["y"] - r["y"])
        r["cfm"] = cfm
        r["cfj"] = cfm - slope * s["L"]
        r["drop"] = min(u["cfj"] for u in ups) - cfm if ups else 0.0
        flags = []
        if initial and GAMMA * initial["Rh"] * slope < p["tensao-minima"]:
            flags.append("tensão trativa abaixo do mínimo")
        if final and final["yD"] > p["lamina-maxima"]:
            flags.append("lâmina acima do máximo")
        if final and final["V"] > 6 * math.sqrt(G * final["Rh"]) and final["yD"] > 0.5:
            flags.append("velocidade acima da crítica")
        if final and final["V"] > p["velocidade-maxima"]:
            flags.append("velocidade acima do máximo")
        if not passed or initial is None:
            flags.append("nenhum diâmetro atende")
        if s["fixed"] is not None and s["fixed"] < upstream:
            flags.append("diâmetro menor que o de montante")
        if Decimal(r["drop"]).quantize(Decimal("0.001"), rounding=ROUND_HALF_UP) >= Decimal("0.5"):
            flags.append("tubo de queda")
        r["situacao"] = ", ".join(flags) or "OK"
        results[i] = r
    return results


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
    data = sys.stdin.buffer.read() if args.file == "-" else open(args.file, "rb").read()
    segments = read_segments(data)
    results = design(segments, p)
    sep = args.decimal
    delimiter = ";" if sep == "," else ","
    out = io.StringIO(newline="")
    writer = csv.writer(out, delimiter=delimiter, lineterminator="\n")
    writer.writerow([name for name, _ in RESULT_COLUMNS])
    for s, r in zip(segments, results):
        writer.writerow(row_cells(s, r, sep))
    sys.stdout.write(out.getvalue())


if __name__ == "__main__":
    main()
