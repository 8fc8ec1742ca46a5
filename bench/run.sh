#!/usr/bin/env bash
# Builds in Release and runs every benchmark, then prints one table with the
# performance budgets beside the figures (bench/budgets.tsv).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
veltrane_install_packages python3
build=build-bench
veltrane_build "$build" -DCMAKE_BUILD_TYPE=Release -DVELTRANE_BENCH=ON -DVELTRANE_TESTS=OFF >/dev/null
results=()
for exe in "$build"/bin/bench_*; do
  [ -x "$exe" ] || continue
  out="$build/$(basename "$exe").json"
  "$exe" --benchmark_format=json --benchmark_out="$out" --benchmark_out_format=json >/dev/null
  results+=("$out")
done
python3 bench/report.py bench/budgets.tsv "${results[@]}"
