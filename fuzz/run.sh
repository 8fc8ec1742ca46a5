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
harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  for f in fuzz/fuzz_*.cpp; do n=$(basename "$f" .cpp); harnesses+=("${n#fuzz_}"); done
fi
targets=()
for name in "${harnesses[@]}"; do targets+=("fuzz_$name"); done
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]}"

# One harness per core at a time; each one's new inputs go to its own work
# corpus, the committed seeds are only read.
run_one() {
  local name="$1" work="fuzz/out/$1"
  mkdir -p "$work/corpus" "$work/artifacts"
  if "$build/bin/fuzz_$name" "$work/corpus" "fuzz/corpus/$name" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=262144 \
      -artifact_prefix="$work/artifacts/" -print_final_stats=1 >"$work/log.txt" 2>&1; then
    echo "ok   $name: $(grep -E '^stat::number_of_executed_units' "$work/log.txt" | awk '{print $2}') runs in ${seconds}s"
  else
    echo "FAIL $name: see $work/log.txt and $work/artifacts/"
    tail -n 30 "$work/log.txt"
    return 1
  fi
}

status=0
pids=()
for name in "${harnesses[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do sleep 1; done
  run_one "$name" &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit $status
