#!/usr/bin/env bash
# Start-up of esgotos beside a minimal Qt Widgets window, under Xvfb: the
# time from spawn until the main window is mapped and until its first
# painted content reaches the X server, the processor time the program has
# used by each moment (all its threads), and its resident memory after the
# first paint. Runs alternate between the two programs; the medians and the
# ratios esgotos/minimal are printed, with the load average before and after.
#   bash bench/startup.sh            (RUNS=11 by default, BUILD_DIR=build)
# A mapped window may still be empty: the minimal window loads its font only
# when it first paints, after the map, while esgotos builds its main window,
# fonts included, before it shows it. The first paint is noted by a
# probe preloaded into both programs (bench/first_paint_probe.cpp): their
# first xcb_shm_put_image or xcb_put_image call, written to a FIFO that this
# script reads.
# The map is seen as an event (xev on the root window), not by polling: a
# polling loop starts a process every few milliseconds, which on a small
# machine takes the processor from the program being timed and adds about
# the same time to both programs, pulling the ratio towards 1. On a machine
# busy with other work the processor times are the steadier figure.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build}"
runs="${RUNS:-11}"

source bench/start_display.sh
bench_tools Xvfb:xvfb xdotool:xdotool xev:x11-utils stdbuf:coreutils
bench_display
work="$(mktemp -d)"
cleanup() { kill "$xvfb" ${MAPS_PID:-} 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
for _ in $(seq 600); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done
xdotool getdisplaygeometry >/dev/null || { echo "Xvfb não iniciou em $DISPLAY" >&2; exit 1; }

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
# One line per first paint: wall-clock and processor microseconds. Opened
# for reading and writing, so that neither side waits for the other to open.
paints="$work/paints"
mkfifo "$paints"
exec 8<>"$paints"
sleep 0.5  # xev listening before the first start

# Milliseconds of processor time used so far by every thread of PID.
cpu_ms() {
  local total=0 ns
  for file in /proc/"$1"/task/*/schedstat; do read -r ns _ < "$file" && total=$((total + ns)); done
  echo $((total / 1000000))
}

# Sets ms and cpu (milliseconds to the map, processor milliseconds by then),
# paint_ms and paint_cpu (the same to the first paint) and kb (kibibytes) for
# one start of PROGRAM whose window has TITLE.
measure() {
  local program="$1" title="$2" start end window rss pid paint_us paint_cpu_us
  start=${EPOCHREALTIME/[.,]/}  # microseconds, whatever the locale's decimal mark
  LD_PRELOAD="$probe" ESGOTOS_PROBE_REPORT="$paints" "$program" >/dev/null 2>&1 &
  pid=$!
  while true; do
    read -r -t 30 window <&7 || { echo "$program não mostrou a janela" >&2; exit 1; }
    end=${EPOCHREALTIME/[.,]/}
    cpu=$(cpu_ms "$pid")
    [ "$(xdotool getwindowname "$window" 2>/dev/null)" = "$title" ] && break
  done
  read -r -t 30 paint_us paint_cpu_us <&8 || { echo "$program não pintou a janela" >&2; exit 1; }
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  ms=$(LC_ALL=C awk -v us=$((end - start)) 'BEGIN { printf "%.1f", us / 1000 }')
  paint_ms=$(LC_ALL=C awk -v us=$((paint_us - start)) 'BEGIN { printf "%.1f", us / 1000 }')
  paint_cpu=$(LC_ALL=C awk -v us="$paint_cpu_us" 'BEGIN { printf "%.1f", us / 1000 }')
  kb=$rss
}

median() { LC_ALL=C sort -n | LC_ALL=C awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
ours_ms=(); ours_cpu=(); ours_paint=(); ours_paint_cpu=(); ours_kb=()
mini_ms=(); mini_cpu=(); mini_paint=(); mini_paint_cpu=(); mini_kb=()
for i in $(seq "$runs"); do
  measure "$build/src/esgotos" "Dimensionamento de esgotos"
  ours_ms+=("$ms"); ours_cpu+=("$cpu"); ours_paint+=("$paint_ms"); ours_paint_cpu+=("$paint_cpu")
  ours_kb+=("$kb")
  measure "$build/bench/minimal_window" "Janela mínima"
  mini_ms+=("$ms"); mini_cpu+=("$cpu"); mini_paint+=("$paint_ms"); mini_paint_cpu+=("$paint_cpu")
  mini_kb+=("$kb")
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

medians() { printf '%s\n' "$@" | median; }
LC_ALL=C awk \
  -v om="$(medians "${ours_ms[@]}")" -v oc="$(medians "${ours_cpu[@]}")" \
  -v op="$(medians "${ours_paint[@]}")" -v opc="$(medians "${ours_paint_cpu[@]}")" \
  -v ok="$(medians "${ours_kb[@]}")" \
  -v mm="$(medians "${mini_ms[@]}")" -v mc="$(medians "${mini_cpu[@]}")" \
  -v mp="$(medians "${mini_paint[@]}")" -v mpc="$(medians "${mini_paint_cpu[@]}")" \
  -v mk="$(medians "${mini_kb[@]}")" \
  -v runs="$runs" -v before="$load_before" -v after="$load_after" 'BEGIN {
  printf "medianas de %d partidas; carga (1, 5, 15 min): %s antes, %s depois\n", runs, before, after
  printf "%-16s %10s %10s %12s %12s %10s\n", "", "mapa", "pintura", "proc. mapa", "proc. pint.", "memória"
  printf "%-16s %10s %10s %12s %12s %10s\n", "", "(ms)", "(ms)", "(ms)", "(ms)", "(MiB)"
  printf "%-16s %10.1f %10.1f %12.0f %12.1f %10.1f\n", "esgotos", om, op, oc, opc, ok / 1024
  printf "%-16s %10.1f %10.1f %12.0f %12.1f %10.1f\n", "janela mínima", mm, mp, mc, mpc, mk / 1024
  printf "%-16s %10.2f %10.2f %12.2f %12.2f %10.2f\n", "razão", om / mm, op / mp, oc / mc, opc / mpc, ok / mk
}'
