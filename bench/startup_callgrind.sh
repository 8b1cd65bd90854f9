#!/usr/bin/env bash
# Instructions executed by esgotos and by the minimal window from spawn to
# their first map request and to their first painted content, counted by
# callgrind under Xvfb: steadier than wall-clock times on a busy machine.
# The probe of bench/startup.sh ends each program at that moment.
#   bash bench/startup_callgrind.sh          (BUILD_DIR=build)
# The profiles stay in OUT_DIR (a new temporary folder by default) for
# callgrind_annotate.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build}"
out="${OUT_DIR:-$(mktemp -d)}"
mkdir -p "$out"

need=()
for tool in Xvfb:xvfb xdotool:xdotool valgrind:valgrind; do
  command -v "${tool%%:*}" >/dev/null || need+=("${tool##*:}")
done
if [ ${#need[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
cmake --build "$build" --target esgotos minimal_window first_paint_probe >/dev/null
probe="$(realpath "$build/bench/libfirst_paint_probe.so")"

display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
export DISPLAY="$display"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
for _ in $(seq 600); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done

# Prints the instructions of PROGRAM up to MOMENT (map or paint). A process
# the program forks (libdbus trying to start a session bus, when there is
# none) writes a profile of its own, a copy of the parent's counts up to the
# fork: the program's own profile is the largest.
instructions() {
  local program="$1" moment="$2" name
  name="$(basename "$program")-$moment"
  rm -f "$out/$name".*
  LD_PRELOAD="$probe" ESGOTOS_PROBE_EXIT="$moment" \
    valgrind --tool=callgrind --callgrind-out-file="$out/$name.%p" "$program" >/dev/null 2>&1
  for file in "$out/$name".*; do
    awk '/^totals:/ { print $2 }' "$file"
  done | sort -n | tail -1
}

printf '%-16s %16s %16s\n' "" "até o mapa" "até a pintura"
for program in "$build/src/esgotos" "$build/bench/minimal_window"; do
  printf '%-16s %16s %16s\n' "$(basename "$program")" \
    "$(instructions "$program" map)" "$(instructions "$program" paint)"
done
echo "perfis: $out"
