#!/usr/bin/env bash
# Builds in Release and runs every benchmark, then prints one table with the
# performance budgets beside the figures (bench/budgets.tsv). The start-up of
# the program is timed on a virtual X display, launch to mapped main window,
# and its peak memory read, against the start-up order alone
# (bench/startup_order_window: fonts, loading strip, then a bare window of the
# main window's size); a bare Qt window of that size is printed beside them.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
veltrane_install_packages python3 xvfb xauth libxcb1-dev
build=build-bench
veltrane_build "$build" -DCMAKE_BUILD_TYPE=Release -DVELTRANE_BENCH=ON -DVELTRANE_TESTS=OFF >/dev/null
results=()
for exe in "$build"/bin/bench_*; do
  [ -x "$exe" ] || continue
  out="$build/$(basename "$exe").json"
  "$exe" --benchmark_format=json --benchmark_out="$out" --benchmark_out_format=json >/dev/null
  results+=("$out")
done
# The main window's outer size; the bare window is made the same.
width=939 height=675 runs=15
xvfb-run -a -s "-screen 0 1600x1200x24 -noreset" \
  "$build/bin/startup_probe" ${width}x$height $runs "$build/bin/bare_window" $width $height \
  -- "$build/bin/startup_order_window" $width $height -- "$build/bin/veltrane" >"$build/startup.json" 2>"$build/startup.log" ||
  { cat "$build/startup.log" >&2; exit 1; }
sed -n 1p "$build/startup.json" >"$build/startup-bare.json"
sed -n 2p "$build/startup.json" >"$build/startup-order.json"
sed -n 3p "$build/startup.json" >"$build/startup-program.json"
python3 bench/report.py bench/budgets.tsv "${results[@]}" \
  --startup "$build/startup-bare.json" "$build/startup-order.json" "$build/startup-program.json"
