#!/usr/bin/env bash
# Start-up of esgotos and of esgotos-rede beside a minimal Qt Widgets
# window, under Xvfb: the time from spawn until the main window is mapped and
# until its first painted content reaches the X server, the processor time
# the program has used by each moment (all its threads), and after the first
# paint its resident memory and the shared objects it has mapped. Runs
# alternate between the programs; the medians and each program's ratios to
# the minimal window are printed, with the load average before and after.
#   bash bench/startup.sh            (RUNS=11 by default, BUILD_DIR=build)
#   BEFORE=../other/build bash bench/startup.sh
#                                    also times the esgotos-rede of another
#                                    build (a change's before), in turn with
#                                    the others
# A mapped window may still be empty: the minimal window loads its font only
# when it first paints, after the map, while esgotos builds its main window,
# fonts included, before it shows it. The first paint is noted by a
# probe preloaded into every program (bench/first_paint_probe.cpp): their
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
# paint_ms and paint_cpu (the same to the first paint), kb (kibibytes) and
# objects (shared objects mapped) for
# one start of PROGRAM whose window has TITLE (a pattern).
measure() {
  local program="$1" title="$2" start end window rss pid paint_us paint_cpu_us
  start=${EPOCHREALTIME/[.,]/}  # microseconds, whatever the locale's decimal mark
  LD_PRELOAD="$probe" ESGOTOS_PROBE_REPORT="$paints" "$program" >/dev/null 2>&1 &
  pid=$!
  while true; do
    read -r -t 30 window <&7 || { echo "$program não mostrou a janela" >&2; exit 1; }
    end=${EPOCHREALTIME/[.,]/}
    cpu=$(cpu_ms "$pid")
    # shellcheck disable=SC2053  # TITLE may be a pattern
    [[ "$(xdotool getwindowname "$window" 2>/dev/null)" == $title ]] && break
  done
  read -r -t 30 paint_us paint_cpu_us <&8 || { echo "$program não pintou a janela" >&2; exit 1; }
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
  objects=$(awk '$6 ~ /\.so/ { print $6 }' "/proc/$pid/maps" | sort -u | wc -l)
  kill "$pid"; wait "$pid" 2>/dev/null || true
  ms=$(LC_ALL=C awk -v us=$((end - start)) 'BEGIN { printf "%.1f", us / 1000 }')
  paint_ms=$(LC_ALL=C awk -v us=$((paint_us - start)) 'BEGIN { printf "%.1f", us / 1000 }')
  paint_cpu=$(LC_ALL=C awk -v us="$paint_cpu_us" 'BEGIN { printf "%.1f", us / 1000 }')
  kb=$rss
}

median() { LC_ALL=C sort -n | LC_ALL=C awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The programs: label, executable, window title.
labels=("esgotos" "esgotos-rede" "janela mínima")
programs=("$build/src/esgotos" "$build/src/network_window/esgotos-rede" "$build/bench/minimal_window")
titles=("Dimensionamento de esgotos" "Rede de esgotos — sem título*" "Janela mínima")
if [ -n "${BEFORE:-}" ]; then
  # Before the minimal window, which stays last: the ratios are to it.
  labels=("${labels[@]:0:2}" "esgotos-rede antes" "${labels[2]}")
  programs=("${programs[@]:0:2}" "$BEFORE/src/network_window/esgotos-rede" "${programs[2]}")
  titles=("${titles[@]:0:2}" "${titles[1]}" "${titles[2]}")
fi
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
declare -A runs_of  # "field index" -> the values of the runs, one per line
for _ in $(seq "$runs"); do
  for p in "${!programs[@]}"; do
    measure "${programs[$p]}" "${titles[$p]}"
    runs_of[ms $p]+="$ms"$'\n'; runs_of[cpu $p]+="$cpu"$'\n'
    runs_of[paint $p]+="$paint_ms"$'\n'; runs_of[paint_cpu $p]+="$paint_cpu"$'\n'
    runs_of[kb $p]+="$kb"$'\n'; runs_of[objects $p]+="$objects"$'\n'
  done
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

# One line per program: label and the medians of map, paint, their processor
# times, memory and shared objects; the minimal window's last.
table=""
for p in "${!programs[@]}"; do
  line="${labels[$p]// /_}"
  for field in ms paint cpu paint_cpu kb objects; do
    line+=" $(printf '%s' "${runs_of[$field $p]}" | median)"
  done
  table+="$line"$'\n'
done
printf '%s' "$table" | LC_ALL=C awk -v runs="$runs" -v before="$load_before" -v after="$load_after" '
  { label[NR] = $1; for (f = 2; f <= 7; f++) v[NR, f] = $f }
  END {
    printf "medianas de %d partidas; carga (1, 5, 15 min): %s antes, %s depois\n", runs, before, after
    printf "%-26s %10s %10s %12s %12s %10s %9s\n", "", "mapa", "pintura", "proc. mapa", "proc. pint.", "memória", "objetos"
    printf "%-26s %10s %10s %12s %12s %10s %9s\n", "", "(ms)", "(ms)", "(ms)", "(ms)", "(MiB)", "(.so)"
    for (i = 1; i <= NR; i++) {
      name = label[i]; gsub("_", " ", name)
      printf "%-26s %10.1f %10.1f %12.0f %12.1f %10.1f %9d\n", name, v[i, 2], v[i, 3], v[i, 4], v[i, 5], v[i, 6] / 1024,
             v[i, 7]
    }
    for (i = 1; i < NR; i++) {
      name = "razão " label[i]; gsub("_", " ", name)
      printf "%-26s %10.2f %10.2f %12.2f %12.2f %10.2f %9.2f\n", name, v[i, 2] / v[NR, 2], v[i, 3] / v[NR, 3],
             v[i, 4] / v[NR, 4], v[i, 5] / v[NR, 5], v[i, 6] / v[NR, 6], v[i, 7] / v[NR, 7]
    }
  }'
