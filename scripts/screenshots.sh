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
ls docs/screenshots
