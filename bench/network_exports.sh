#!/usr/bin/env bash
# Times the two exports that grow with the profiles: the PDF report of a
# generated tree of 2 000 segments (esgotos-rede --relatorio) and the DXF of
# one of 100 000 (esgotos-calc rede --dxf, from a project that keeps the
# manholes' coordinates), and prints their wall and CPU times, peak memory,
# pages and sizes. One profile per collector: the pages and the bytes grow
# with the network, not with heads × trunk. Run by hand:
#   bash bench/network_exports.sh      (REPORT_SEGMENTS=…, DXF_SEGMENTS=…, BUILD_DIR=…)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build}"
report_segments="${REPORT_SEGMENTS:-2000}"
dxf_segments="${DXF_SEGMENTS:-100000}"
cmake --build "$build" --target esgotos-calc esgotos-rede >/dev/null
calc="$build/src/cli/esgotos-calc"
rede="$build/src/network_window/esgotos-rede"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# "wall cpu peak-MiB" of a command, from GNU time.
measure() {
  /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$@" >/dev/null 2>"$work/err" || {
    cat "$work/err" >&2
    return 1
  }
  awk '{ printf "%.2f %.2f %.0f\n", $1, $2 + $3, $4 / 1024 }' "$work/time"
}

# A generated table as a project whose manholes lie on a grid, 50 m apart
# (the plan is only drawn; lengths and elevations come from the table).
to_project() {
  python3 - "$1" "$2" <<'PY'
import json, sys
rows = [line.rstrip("\n").split(";") for line in open(sys.argv[1], encoding="utf-8")]
header, rows = rows[0], rows[1:]
names = sorted({r[1] for r in rows} | {r[2] for r in rows})
side = int(len(names) ** 0.5) + 1
manholes = [{"nome": n, "x": 300000.0 + 50 * (i % side), "y": 7400000.0 + 50 * (i // side)}
            for i, n in enumerate(names)]
json.dump({"formato": "esgotos-rede", "versao": 1,
           "parametros": {"populacao_inicial": str(len(rows) * 5)},
           "colunas": header, "trechos": rows, "sistema_de_coordenadas": "", "pvs": manholes},
          open(sys.argv[2], "w", encoding="utf-8"))
PY
}

python3 bench/network_generate.py tree "$report_segments" 3 >"$work/report.csv"
read -r wall cpu peak < <(measure env LC_ALL=C.UTF-8 "$rede" --relatorio "$work/report.pdf" \
  --populacao-inicial $((report_segments * 5)) "$work/report.csv")
pages=$(pdfinfo "$work/report.pdf" | awk '/^Pages:/ { print $2 }')
size=$(stat -c %s "$work/report.pdf")
printf 'relatório de %d trechos: %s s de relógio, %s s de CPU, %s MiB no pico; %d páginas, %.1f MB\n' \
  "$report_segments" "$wall" "$cpu" "$peak" "$pages" "$(echo "$size / 1000000" | bc -l)"

python3 bench/network_generate.py tree "$dxf_segments" 3 >"$work/dxf.csv"
to_project "$work/dxf.csv" "$work/dxf.esgrede"
read -r wall cpu peak < <(measure "$calc" rede --dxf "$work/rede.dxf" "$work/dxf.esgrede")
size=$(stat -c %s "$work/rede.dxf")
profiles=$(grep -c '^Perfil longitudinal ' "$work/rede.dxf" || true)
printf 'DXF de %d trechos: %s s de relógio, %s s de CPU, %s MiB no pico; %d perfis, %.1f MB\n' \
  "$dxf_segments" "$wall" "$cpu" "$peak" "$profiles" "$(echo "$size / 1000000" | bc -l)"
