#!/usr/bin/env bash
# Times "esgotos-calc rede" on generated networks of 100 000 segments (a city
# of 50 basins with rows shuffled, and one single chain listed from the
# outfall up) against the plain Python design of the same file
# (network_reference.py), prints both times and the ratio, and counts the
# result rows where the two disagree. Run by hand:
#   bash bench/network_command.sh            (SEGMENTS=…, BUILD_DIR=… to change)
# Targets: under 1 s for the command, at least 100 times the Python.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build}"
segments="${SEGMENTS:-100000}"
cmake --build "$build" --target esgotos-calc >/dev/null
calc="$build/src/cli/esgotos-calc"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

seconds() {  # wall-clock seconds of a command, its output to $work/out
  local start end
  start=$(date +%s.%N)
  "$@" >"$work/out" 2>/dev/null
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}

best_of_three() {
  local best="" t
  for _ in 1 2 3; do
    t=$(seconds "$@")
    if [ -z "$best" ] || [ "$(echo "$t < $best" | bc -l)" = 1 ]; then best=$t; fi
  done
  echo "$best"
}

for shape in tree chain; do
  population=$((segments * 5))
  [ "$shape" = chain ] && population=$((segments / 5))
  python3 bench/network_generate.py "$shape" "$segments" >"$work/$shape.csv"
  options=(--decimal , --populacao-inicial "$population")

  calc_time=$(best_of_three "$calc" rede "${options[@]}" "$work/$shape.csv")
  cp "$work/out" "$work/$shape.calc"
  python_time=$(seconds python3 bench/network_reference.py "${options[@]}" "$work/$shape.csv")
  cp "$work/out" "$work/$shape.python"

  rows=$(($(wc -l <"$work/$shape.calc") - 1))
  differing=$(diff "$work/$shape.calc" "$work/$shape.python" | grep -c '^<' || true)
  printf '%-6s %d segmentos: esgotos-calc rede %.3f s, Python %.2f s, razão %.0f×; linhas diferentes: %d\n' \
    "$shape" "$rows" "$calc_time" "$python_time" "$(echo "$python_time / $calc_time" | bc -l)" "$differing"
done
