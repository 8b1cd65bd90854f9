#!/usr/bin/env bash
# Renders the windows offscreen from the real program code and stores the
# pictures shown in the README (docs/screenshots).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target esgotos-screenshots esgotos-rede-screenshots
mkdir -p docs/screenshots
QT_QPA_PLATFORM=offscreen build/src/esgotos-screenshots docs/screenshots
# The network window, its profile, and pages of its report as pictures.
QT_QPA_PLATFORM=offscreen build/src/network_window/esgotos-rede-screenshots docs/screenshots
pdftoppm -r 80 -f 1 -l 3 -png docs/screenshots/network-report.pdf docs/screenshots/network-report
rm docs/screenshots/network-report.pdf
# The drawn network: the plan page of its report, and its DXF as LibreCAD
# prints it (left out where LibreCAD is not installed).
drawn=docs/screenshots/network-drawn-report.pdf
pages=$(pdfinfo "$drawn" | awk '/^Pages:/ {print $2}')
for page in $(seq 1 "$pages"); do
  if pdftotext -f "$page" -l "$page" "$drawn" - | grep -q "Planta da rede"; then
    pdftoppm -r 80 -f "$page" -l "$page" -singlefile -png "$drawn" docs/screenshots/network-report-plan
    break
  fi
done
rm "$drawn"
# The town's network: its report's key plan and one of its sheets.
town=docs/screenshots/network-town-report.pdf
pages=$(pdfinfo "$town" | awk '/^Pages:/ {print $2}')
for page in $(seq 1 "$pages"); do
  heading=$(pdftotext -f "$page" -l "$page" "$town" - | sed -n 1p)
  case "$heading" in
    *"planta geral"*) pdftoppm -r 80 -f "$page" -l "$page" -singlefile -png "$town" docs/screenshots/network-report-town ;;
    *"folha 8 de"*) pdftoppm -r 80 -f "$page" -l "$page" -singlefile -png "$town" docs/screenshots/network-report-sheet ;;
  esac
done
rm "$town"
if command -v librecad >/dev/null; then
  printed=$(mktemp -d)
  QT_QPA_PLATFORM=offscreen librecad dxf2pdf -a -p 420x297 -f 5,5,5,5 -t "$printed" docs/screenshots/network-drawing.dxf >/dev/null 2>&1
  pdftoppm -r 80 -singlefile -png "$printed/network-drawing.pdf" docs/screenshots/network-dxf-librecad
  rm -r "$printed"
fi
rm docs/screenshots/network-drawing.dxf
ls docs/screenshots
