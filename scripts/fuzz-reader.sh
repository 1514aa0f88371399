#!/usr/bin/env bash
# Builds a libFuzzer target with clang (address and undefined-behaviour sanitizers) into
# ./build-fuzz and runs it for a set time; the score reader's by default.
#   scripts/fuzz-reader.sh [seconds]        (default 60)
#   OV_FUZZ_TARGET=fuzz_music_text OV_FUZZ_CORPUS=tests/music/fuzz/corpus scripts/fuzz-reader.sh
# Findings land in build-fuzz/fuzz/<target>/findings; the corpus grows in build-fuzz/fuzz/<target>/corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_TO_RUN="${1:-60}"
TARGET="${OV_FUZZ_TARGET:-fuzz_score_reader}"
SEEDS="${OV_FUZZ_CORPUS:-tests/codec/fuzz/corpus}"
BUILD_DIR="${OV_FUZZ_BUILD_DIR:-build-fuzz}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(pwd)/..}"
export CCACHE_NOHASHDIR=1
SAN="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -g"
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$SAN" -DCMAKE_CXX_FLAGS="$SAN" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DOV_BUILD_FUZZ=ON -DOV_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)" --target "$TARGET"
FUZZ_DIR="$BUILD_DIR/fuzz"
WORK_DIR="$FUZZ_DIR/$TARGET"
mkdir -p "$WORK_DIR/corpus" "$WORK_DIR/findings"
cp -n "$SEEDS"/* "$WORK_DIR/corpus/"
"$FUZZ_DIR/$TARGET" "$WORK_DIR/corpus" \
  -max_total_time="$SECONDS_TO_RUN" -max_len=65536 -timeout=10 \
  -artifact_prefix="$WORK_DIR/findings/" -print_final_stats=1
