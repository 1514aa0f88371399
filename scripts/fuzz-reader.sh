#!/usr/bin/env bash
# Builds the score reader's libFuzzer target with clang (address and undefined-behaviour sanitizers)
# into ./build-fuzz and runs it for a set time.
#   scripts/fuzz-reader.sh [seconds]        (default 60)
# Findings land in build-fuzz/fuzz/findings; the corpus grows in build-fuzz/fuzz/corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_TO_RUN="${1:-60}"
BUILD_DIR="${OV_FUZZ_BUILD_DIR:-build-fuzz}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(pwd)/..}"
export CCACHE_NOHASHDIR=1
SAN="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -g"
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$SAN" -DCMAKE_CXX_FLAGS="$SAN" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DOV_BUILD_FUZZ=ON -DOV_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)" --target fuzz_score_reader
FUZZ_DIR="$BUILD_DIR/fuzz"
mkdir -p "$FUZZ_DIR/corpus" "$FUZZ_DIR/findings"
cp -n tests/codec/fuzz/corpus/* "$FUZZ_DIR/corpus/"
"$FUZZ_DIR/fuzz_score_reader" "$FUZZ_DIR/corpus" \
  -max_total_time="$SECONDS_TO_RUN" -max_len=65536 -timeout=10 \
  -artifact_prefix="$FUZZ_DIR/findings/" -print_final_stats=1
