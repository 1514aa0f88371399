#!/usr/bin/env bash
# Builds every libFuzzer target (one per reader of outside input) with clang, under
# AddressSanitizer and UndefinedBehaviorSanitizer, into ./build-fuzz; runs each for the given
# number of seconds on its seeds and lists what each found. Installs clang when it is missing.
#   scripts/fuzz-reader.sh [seconds per target]      (default 60)
#   OV_FUZZ_TARGETS="fuzz_sidecar fuzz_peak_file" scripts/fuzz-reader.sh 300    (builds and runs only those)
#   OV_JOBS=2 scripts/fuzz-reader.sh                 (build jobs; all cores by default)
# Each target's corpus grows in build-fuzz/fuzz-runs/<target>/corpus, its findings land in
# build-fuzz/fuzz-runs/<target>/findings and its last run's output in build-fuzz/fuzz-runs/<target>/run.log.
# Ends non-zero when any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH="${1:-60}"
BUILD_DIR="${OV_FUZZ_BUILD_DIR:-build-fuzz}"
JOBS="${OV_JOBS:-$(nproc)}"

scripts/setup.sh libclang-rt-dev llvm

export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(pwd)/..}"
export CCACHE_NOHASHDIR=1
# A sanitizer report must stop the run, so that libFuzzer keeps the input that caused it.
SAN="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g"
# Sources are compiled in batches, as in every other build (scripts/build.sh): one by one, the kit
# took over an hour to build on a busy machine.
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD="${OV_UNITY_BUILD:-ON}" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$SAN" -DCMAKE_CXX_FLAGS="$SAN" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DOV_BUILD_FUZZ=ON -DOV_BUILD_BENCH=OFF >/dev/null
# shellcheck disable=SC2086 # the list of targets splits into words
cmake --build "$BUILD_DIR" -j "$JOBS" --target ${OV_FUZZ_TARGETS:-ov_fuzz_targets}

FUZZ_DIR="$BUILD_DIR/fuzz"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
report=()
found_any=0
while read -r target seeds; do
  [[ -n "$target" ]] || continue
  if [[ -n "${OV_FUZZ_TARGETS:-}" && " $OV_FUZZ_TARGETS " != *" $target "* ]]; then
    continue
  fi
  work="$BUILD_DIR/fuzz-runs/$target"
  mkdir -p "$work/corpus" "$work/findings"
  seed_dirs=()
  for s in $seeds; do
    [[ -d "$s" ]] && seed_dirs+=("$s")
  done
  echo "fuzz: $target for ${SECONDS_EACH}s"
  status=0
  # New inputs go to the first folder only; the seed folders in the checkout are read, never written.
  "$FUZZ_DIR/$target" "$work/corpus" "${seed_dirs[@]}" \
    -max_total_time="$SECONDS_EACH" -max_len=65536 -timeout=10 \
    -artifact_prefix="$work/findings/" -print_final_stats=1 >"$work/run.log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/run.log" | tail -n 1)
  if ((status == 0)); then
    found="nothing"
  else
    found_any=1
    what=$(grep -m 1 -E '^SUMMARY: |^==[0-9]+==ERROR: |runtime error: ' "$work/run.log" || tail -n 1 "$work/run.log")
    input=$(ls -t "$work/findings" | head -n 1)
    found="$what (input: $work/findings/$input; log: $work/run.log)"
  fi
  report+=("$(printf '%-28s %12s  %s' "$target" "${runs:-?}" "$found")")
done <"$FUZZ_DIR/targets.txt"

printf '\n%-28s %12s  %s\n' "target" "runs" "found"
printf '%s\n' "${report[@]}"
exit "$found_any"
