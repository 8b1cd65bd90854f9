#!/usr/bin/env bash
# Times "esgotos-calc rede" on generated networks of 100 000 segments (a city
# of 50 basins with rows shuffled, and one single chain listed from the
# outfall up) against the plain Python design of the same file
# (network_reference.py), both writing the quantities too, prints both times
# and the ratio, and counts the result rows and quantity rows where the two
# disagree. The city is designed a second time with a maximum velocity of
# 0,8 m/s, which lays about one pipe in ten at the slope of that velocity
# and drops the pipes arriving into its manhole. Run by hand:
#   bash bench/network_command.sh            (SEGMENTS=…, BUILD_DIR=… to change)
# Targets: under 1 s for the command, at least 100 times the Python.
# What each speed tuning of the engine costs and saves: network_tuning.md.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build}"
segments="${SEGMENTS:-100000}"
cmake --build "$build" --target esgotos-calc >/dev/null
calc="$build/src/cli/esgotos-calc"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# "wall cpu" seconds of a command (cpu = user + system), its output to
# $work/out. The machine is shared, so both are shown: CPU time is the
# steadier measure when other work competes for the cores.
run_timed() {
  local TIMEFORMAT='%R %U %S' times
  times=$( { time "$@" >"$work/out" 2>/dev/null; } 2>&1 )
  echo "$times" | awk '{ printf "%.3f %.3f\n", $1, $2 + $3 }'
}

best_of_three() {  # the run with the least CPU time
  local best="" t
  for _ in 1 2 3; do
    t=$(run_timed "$@")
    if [ -z "$best" ] || [ "$(echo "${t#* } < ${best#* }" | bc -l)" = 1 ]; then
      best=$t
      cp "$work/out" "$work/best"
    fi
  done
  cp "$work/best" "$work/out"
  echo "$best"
}

for shape in tree chain eased; do
  population=$((segments * 5))
  [ "$shape" = chain ] && population=$((segments / 5))
  options=(--decimal , --populacao-inicial "$population")
  if [ "$shape" = eased ]; then
    cp "$work/tree.csv" "$work/$shape.csv"
    options+=(--velocidade-maxima 0,8)
  else
    python3 bench/network_generate.py "$shape" "$segments" >"$work/$shape.csv"
  fi

  read -r calc_wall calc_cpu < <(best_of_three "$calc" rede "${options[@]}" \
    --quantitativos "$work/$shape.qcalc" "$work/$shape.csv")
  cp "$work/out" "$work/$shape.calc"
  read -r python_wall python_cpu < <(run_timed python3 bench/network_reference.py "${options[@]}" \
    --quantitativos "$work/$shape.qpython" "$work/$shape.csv")
  cp "$work/out" "$work/$shape.python"

  rows=$(($(wc -l <"$work/$shape.calc") - 1))
  differing=$(diff "$work/$shape.calc" "$work/$shape.python" | grep -c '^<' || true)
  quantities=$(diff "$work/$shape.qcalc" "$work/$shape.qpython" | grep -c '^<' || true)
  printf '%-6s %d segmentos (carga %s)\n' "$shape" "$rows" "$(cut -d' ' -f1 /proc/loadavg)"
  printf '  esgotos-calc rede: %6.3f s de relógio, %6.3f s de CPU\n' "$calc_wall" "$calc_cpu"
  printf '  Python:            %6.2f s de relógio, %6.2f s de CPU\n' "$python_wall" "$python_cpu"
  printf '  razão: %.0f× no relógio, %.0f× na CPU; linhas diferentes nas tabelas: %d, nos quantitativos: %d\n' \
    "$(echo "$python_wall / $calc_wall" | bc -l)" "$(echo "$python_cpu / $calc_cpu" | bc -l)" "$differing" \
    "$quantities"
done
