#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer into ./build-sanitize
# (or $OV_SANITIZE_BUILD_DIR), or with ThreadSanitizer into ./build-tsan, and runs them under a
# virtual X display; the first fault found stops the test that met it.
#   scripts/sanitize.sh [area...]            (default: every test area)
#   scripts/sanitize.sh --thread [area...]   (ThreadSanitizer)
#   OV_JOBS=3 scripts/sanitize.sh ui widgets
# The sources are batched as scripts/build.sh batches them (OV_UNITY_BUILD=OFF compiles each on its
# own). Debug information is line tables only: a sanitizer's report needs no more, and it compiles
# faster than full information.
set -euo pipefail
cd "$(dirname "$0")/.."
# clang's sanitizer runtimes and the symbolizer that puts file and line into a report.
scripts/setup.sh libclang-rt-dev llvm
OV_BUILD_TYPE=Debug
source scripts/compiler.sh
if [[ "${1:-}" == "--thread" ]]; then
  shift
  BUILD_DIR="${OV_SANITIZE_BUILD_DIR:-build-tsan}"
  CHECKS="thread"
else
  BUILD_DIR="${OV_SANITIZE_BUILD_DIR:-build-sanitize}"
  CHECKS="address,undefined"
  # Array bounds recover only so that scripts/ubsan.supp can pass over the framework's own fault;
  # halt_on_error still ends the run at any other.
  RECOVER="-fsanitize-recover=bounds"
fi
JOBS="${OV_JOBS:-$(nproc)}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(pwd)/..}"
export CCACHE_NOHASHDIR=1
SAN="-fsanitize=$CHECKS -fno-sanitize-recover=all ${RECOVER:-} -fno-omit-frame-pointer"
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_UNITY_BUILD="${OV_UNITY_BUILD:-ON}" \
  -DCMAKE_C_FLAGS="$SAN" -DCMAKE_CXX_FLAGS="$SAN" \
  -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=$CHECKS" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=$CHECKS" \
  -DOV_BUILD_BENCH=OFF >/dev/null

targets=()
filter="."
if (($#)); then
  for area in "$@"; do targets+=(--target "tests_$area"); done
  filter="^($(IFS='|'; echo "$*"))\\."
fi
cmake --build "$BUILD_DIR" -j "$JOBS" "${targets[@]}"

export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$(pwd)/scripts/ubsan.supp${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$(pwd)/scripts/tsan.supp${TSAN_OPTIONS:+:$TSAN_OPTIONS}"
XVFB="$(pwd)/scripts/xvfb.sh"
cd "$BUILD_DIR"
"$XVFB" \
  ctest --output-on-failure --timeout 600 -j "$JOBS" -R "$filter"
