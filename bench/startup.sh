#!/usr/bin/env bash
# Start-up of esgotos beside a minimal Qt Widgets window, under Xvfb: the
# time from spawn until the main window is mapped, the processor time the
# program has used by then (all its threads) and its resident memory at that
# moment. Runs alternate between the two programs; the medians and the
# ratios esgotos/minimal are printed.
#   bash bench/startup.sh            (RUNS=11 by default, BUILD_DIR=build)
# The map is seen as an event (xev on the root window), not by polling: a
# polling loop starts a process every few milliseconds, which on a small
# machine takes the processor from the program being timed and adds about
# the same time to both programs, pulling the ratio towards 1. On a machine
# busy with other work the processor times are the steadier figure.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build}"
runs="${RUNS:-11}"

need=()
for tool in Xvfb:xvfb xdotool:xdotool xev:x11-utils stdbuf:coreutils; do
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
export DISPLAY="$display"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
cleanup() { kill "$xvfb" ${MAPS_PID:-} 2>/dev/null || true; }
trap cleanup EXIT
for _ in $(seq 600); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done
xdotool getdisplaygeometry >/dev/null || { echo "Xvfb não iniciou em $display" >&2; exit 1; }

# One line per window mapped on the screen: its id.
coproc MAPS {
  stdbuf -oL xev -root -event substructure 2>/dev/null | {
    mapped=0
    while read -r line; do
      case "$line" in
        MapNotify*) mapped=1 ;;
        *", window 0x"*) if [ "$mapped" = 1 ]; then id=${line#*, window }; echo "${id%%,*}"; mapped=0; fi ;;
      esac
    done
  }
}
exec 7<&"${MAPS[0]}"
sleep 0.5  # xev listening before the first start

# Milliseconds of processor time used so far by every thread of PID.
cpu_ms() {
  local total=0 ns
  for file in /proc/"$1"/task/*/schedstat; do read -r ns _ < "$file" && total=$((total + ns)); done
  echo $((total / 1000000))
}

# Sets ms, cpu and kb (milliseconds, processor milliseconds, kibibytes) for
# one start of PROGRAM whose window has TITLE.
measure() {
  local program="$1" title="$2" start end window rss pid
  start=${EPOCHREALTIME/[.,]/}  # microseconds, whatever the locale's decimal mark
  "$program" >/dev/null 2>&1 &
  pid=$!
  while true; do
    read -r -t 30 window <&7 || { echo "$program não mostrou a janela" >&2; exit 1; }
    end=${EPOCHREALTIME/[.,]/}
    cpu=$(cpu_ms "$pid")
    [ "$(xdotool getwindowname "$window" 2>/dev/null)" = "$title" ] && break
  done
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  ms=$(LC_ALL=C awk -v us=$((end - start)) 'BEGIN { printf "%.1f", us / 1000 }')
  kb=$rss
}

median() { LC_ALL=C sort -n | LC_ALL=C awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

ours_ms=(); ours_cpu=(); ours_kb=(); mini_ms=(); mini_cpu=(); mini_kb=()
for i in $(seq "$runs"); do
  measure "$build/src/esgotos" "Dimensionamento de esgotos"
  ours_ms+=("$ms"); ours_cpu+=("$cpu"); ours_kb+=("$kb")
  measure "$build/bench/minimal_window" "Janela mínima"
  mini_ms+=("$ms"); mini_cpu+=("$cpu"); mini_kb+=("$kb")
done

om=$(printf '%s\n' "${ours_ms[@]}" | median); oc=$(printf '%s\n' "${ours_cpu[@]}" | median)
ok=$(printf '%s\n' "${ours_kb[@]}" | median)
mm=$(printf '%s\n' "${mini_ms[@]}" | median); mc=$(printf '%s\n' "${mini_cpu[@]}" | median)
mk=$(printf '%s\n' "${mini_kb[@]}" | median)
LC_ALL=C awk -v om="$om" -v oc="$oc" -v ok="$ok" -v mm="$mm" -v mc="$mc" -v mk="$mk" 'BEGIN {
  printf "%-16s %10s %14s %14s\n", "", "tempo (ms)", "processador (ms)", "memória (MiB)"
  printf "%-16s %10.1f %14.0f %14.1f\n", "esgotos", om, oc, ok / 1024
  printf "%-16s %10.1f %14.0f %14.1f\n", "janela mínima", mm, mc, mk / 1024
  printf "%-16s %10.2f %14.2f %14.2f\n", "razão", om / mm, oc / mc, ok / mk
}'
