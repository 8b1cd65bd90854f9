# Sourced by the start-up benches: installs the tools they need and starts
# an Xvfb display of their own, with the programs built and the first-paint
# probe at hand.
#   bench_tools TOOL:PACKAGE...    installs the packages of the tools missing
#   bench_display                  builds, starts Xvfb; sets build, probe,
#                                  xvfb (its pid) and DISPLAY

bench_tools() {
  local need=() tool
  for tool in "$@"; do
    command -v "${tool%%:*}" >/dev/null || need+=("${tool##*:}")
  done
  [ ${#need[@]} -eq 0 ] && return
  local sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}"
}

bench_display() {
  cmake --build "$build" --target esgotos esgotos-rede minimal_window first_paint_probe >/dev/null
  probe="$(realpath "$build/bench/libfirst_paint_probe.so")"
  local display=":$((90 + RANDOM % 100))"
  # -noreset: Xvfb would otherwise reset, refusing connections for a moment,
  # whenever its last client leaves.
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY="$display"
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
}
