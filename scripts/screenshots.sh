#!/usr/bin/env bash
# Renders the windows offscreen from the real program code and stores the
# pictures shown in the README (docs/screenshots).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target esgotos-screenshots
mkdir -p docs/screenshots
QT_QPA_PLATFORM=offscreen build/src/esgotos-screenshots docs/screenshots
ls docs/screenshots
