#!/usr/bin/env bash
# Start-up of esgotos beside a minimal Qt Widgets window, under Xvfb: the
# time from spawn until the main window is mapped, and the resident memory
# at that moment. Runs alternate between the two programs; the medians and
# the ratios esgotos/minimal are printed.
#   bash bench/startup.sh            (RUNS=9 by default, BUILD_DIR=build)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build}"
runs="${RUNS:-9}"

need=()
for tool in Xvfb:xvfb xdotool:xdotool; do
  command -v "${tool%%:*}" >/dev/null || need+=("${tool##*:}")
done
if [ ${#need[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
cmake --build "$build" --target esgotos minimal_window >/dev/null

display=":$((90 + RANDOM % 100))"
# -noreset: Xvfb would otherwise reset, refusing connections for a moment,
# whenever its last client leaves.
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
export DISPLAY="$display"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
for _ in $(seq 600); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done
xdotool getdisplaygeometry >/dev/null || { echo "Xvfb não iniciou em $display" >&2; exit 1; }

# Prints "milliseconds kibibytes" for one start of PROGRAM whose window has TITLE.
measure() {
  local program="$1" title="$2" start end rss pid
  start=$(date +%s%N)
  "$program" >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --name "^${title}\$" >/dev/null 2>&1; do
    kill -0 "$pid" 2>/dev/null || { echo "$program terminou sem mostrar a janela" >&2; exit 1; }
  done
  end=$(date +%s%N)
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo "$(( (end - start) / 1000000 )) $rss"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

ours_ms=(); ours_kb=(); mini_ms=(); mini_kb=()
for i in $(seq "$runs"); do
  read -r ms kb < <(measure "$build/src/esgotos" "Dimensionamento de esgotos"); ours_ms+=("$ms"); ours_kb+=("$kb")
  read -r ms kb < <(measure "$build/bench/minimal_window" "Janela mínima"); mini_ms+=("$ms"); mini_kb+=("$kb")
done

om=$(printf '%s\n' "${ours_ms[@]}" | median); ok=$(printf '%s\n' "${ours_kb[@]}" | median)
mm=$(printf '%s\n' "${mini_ms[@]}" | median); mk=$(printf '%s\n' "${mini_kb[@]}" | median)
awk -v om="$om" -v ok="$ok" -v mm="$mm" -v mk="$mk" 'BEGIN {
  printf "%-16s %10s %14s\n", "", "tempo (ms)", "memória (MiB)"
  printf "%-16s %10.0f %14.1f\n", "esgotos", om, ok / 1024
  printf "%-16s %10.0f %14.1f\n", "janela mínima", mm, mk / 1024
  printf "%-16s %10.2f %14.2f\n", "razão", om / mm, ok / mk
}'
