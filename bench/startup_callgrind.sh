#!/usr/bin/env bash
# Instructions executed by esgotos, esgotos-rede and the minimal window from
# spawn to their first map request and to their first painted content,
# counted by callgrind under Xvfb: steadier than wall-clock times on a busy
# machine. The share of the dynamic loader (ld-linux: loading and relocating
# the shared libraries) in the instructions up to the paint is printed too.
# The probe of bench/startup.sh ends each program at that moment.
#   bash bench/startup_callgrind.sh          (BUILD_DIR=build)
# The profiles stay in OUT_DIR (a new temporary folder by default) for
# callgrind_annotate.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build}"
out="${OUT_DIR:-$(mktemp -d)}"
mkdir -p "$out"

source bench/start_display.sh
bench_tools Xvfb:xvfb xdotool:xdotool valgrind:valgrind
bench_display
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 600); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done

# Prints the instructions of PROGRAM up to MOMENT (map or paint). A process
# the program forks (libdbus trying to start a session bus, when there is
# none) writes a profile of its own, a copy of the parent's counts up to the
# fork: the program's own profile is the largest; its name is left in
# $out/NAME.main.
instructions() {
  local program="$1" moment="$2" name
  name="$(basename "$program")-$moment"
  rm -f "$out/$name".*
  LD_PRELOAD="$probe" ESGOTOS_PROBE_EXIT="$moment" \
    valgrind --tool=callgrind --callgrind-out-file="$out/$name.%p" "$program" >/dev/null 2>&1
  for file in "$out/$name".*; do
    echo "$(awk '/^totals:/ { print $2 }' "$file") $file"
  done | sort -n | tail -1 | { read -r total file; echo "$file" >"$out/$name.main"; echo "$total"; }
}

# The percentage of a profile's instructions spent inside ld-linux.
loader_share() {
  callgrind_annotate --inclusive=no --threshold=100 "$(cat "$out/$1.main")" 2>/dev/null |
    LC_ALL=C awk '/PROGRAM TOTALS/ { gsub(",", "", $1); total = $1 }
      /ld-linux/ { gsub(",", "", $1); loader += $1 }
      END { if (total > 0) printf "%.0f %%", 100 * loader / total }'
}

printf '%-16s %16s %16s %18s\n' "" "até o mapa" "até a pintura" "no carregador"
for program in "$build/src/esgotos" "$build/src/network_window/esgotos-rede" "$build/bench/minimal_window"; do
  map=$(instructions "$program" map)
  paint=$(instructions "$program" paint)
  printf '%-16s %16s %16s %18s\n' "$(basename "$program")" "$map" "$paint" "$(loader_share "$(basename "$program")-paint")"
done
echo "perfis: $out"
