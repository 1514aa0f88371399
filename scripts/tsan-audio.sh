#!/usr/bin/env bash
# Builds the audio tests with ThreadSanitizer into ./build-tsan and runs the playback engine's
# stress test (the message thread republishing graphs while the audio thread renders).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${OV_TSAN_BUILD_DIR:-build-tsan}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(pwd)/..}"
export CCACHE_NOHASHDIR=1
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOV_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread" -DCMAKE_C_FLAGS="-fsanitize=thread" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
cmake --build "$BUILD_DIR" -j "${OV_JOBS:-3}" --target tests_audio
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$(pwd)/scripts/tsan.supp ${TSAN_OPTIONS:-}" \
  "$BUILD_DIR/tests/tests_audio" --gtest_filter='*Stress*:*PlayHeadSync*' "$@"
