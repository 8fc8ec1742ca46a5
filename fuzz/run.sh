#!/usr/bin/env bash
# Builds every libFuzzer harness and runs each for SECONDS (default 60).
# Exits non-zero on any crash, leak, time-out or out-of-memory.
# Usage: fuzz/run.sh [SECONDS] [HARNESS...]
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
veltrane_install_packages clang libclang-rt-14-dev
seconds="${1:-60}"
shift || true
build=fuzz/build
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELTRANE_FUZZ=ON -DVELTRANE_GUI=OFF -DVELTRANE_TESTS=OFF >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)"

harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  for f in fuzz/fuzz_*.cpp; do n=$(basename "$f" .cpp); harnesses+=("${n#fuzz_}"); done
fi

status=0
for name in "${harnesses[@]}"; do
  work="fuzz/out/$name"
  mkdir -p "$work/corpus" "$work/artifacts"
  echo "== $name: ${seconds}s"
  # New inputs go to the work corpus; the committed seeds are read only.
  if ! "$build/bin/fuzz_$name" "$work/corpus" "fuzz/corpus/$name" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=262144 \
      -artifact_prefix="$work/artifacts/" -print_final_stats=1 >"$work/log.txt" 2>&1; then
    echo "!! $name failed; see $work/log.txt and $work/artifacts/"
    tail -n 30 "$work/log.txt"
    status=1
  else
    grep -E 'stat::number_of_executed_units|cov:' "$work/log.txt" | tail -n 2
  fi
done
exit $status
