#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a fixed time
# (FUZZ_SECONDS, default 30) starting from the seed corpus in fuzz/corpus.
# Any finding (a property violated, a sanitizer report, a crash, a time-out)
# fails the run. New corpus entries go to a scratch folder, not the repo.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-30}"

CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DESGOTOS_BUILD_FUZZ=ON -DESGOTOS_BUILD_UI=OFF -DESGOTOS_BUILD_TESTS=OFF -DESGOTOS_BUILD_BENCH=OFF
cmake --build build-fuzz -j "$(nproc)"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
for target in build-fuzz/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  mkdir -p "$scratch/$name"
  [ -d "fuzz/corpus/$name" ] && cp -r "fuzz/corpus/$name/." "$scratch/$name/"
  echo "== $name: ${seconds}s"
  if ! "$target" -max_total_time="$seconds" -timeout=2 -rss_limit_mb=2048 \
       -artifact_prefix="$scratch/$name-" -print_final_stats=0 "$scratch/$name" \
       >"$scratch/$name.log" 2>&1; then
    tail -n 40 "$scratch/$name.log"
    for artifact in "$scratch/$name"-*; do
      [ -e "$artifact" ] && { echo "finding: $artifact"; od -c "$artifact" | head -n 20; }
    done
    failed=1
  else
    grep -E '^Done' "$scratch/$name.log" || true
  fi
done
exit $failed
