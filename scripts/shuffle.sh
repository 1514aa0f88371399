#!/usr/bin/env bash
# Runs each test binary of a build once, all its tests in one process in a shuffled order, under a
# virtual X display: a test that leaves state behind (desktop windows, a held mouse button,
# singletons) fails a later one here, where ctest's one process per test hides it.
#   scripts/shuffle.sh [area...]        (default: every test binary; OV_BUILD_DIR, OV_SHUFFLE_SEED)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${OV_BUILD_DIR:-build}"
SEED="${OV_SHUFFLE_SEED:-2026}"

binaries=()
if (($#)); then
  for area in "$@"; do binaries+=("$BUILD_DIR/tests/tests_$area"); done
else
  for binary in "$BUILD_DIR"/tests/tests_*; do
    [[ -x $binary ]] && binaries+=("$binary")
  done
fi

failed=()
for binary in "${binaries[@]}"; do
  name="$(basename "$binary")"
  path="$(realpath "$binary")"
  echo "shuffle: $name (seed $SEED)"
  # From the area's build folder (where its discovered-tests file lies), as ctest runs it.
  include="$(find "$BUILD_DIR/tests" -name "${name}\[1\]_include.cmake" -print -quit)"
  if [[ -z $include ]] || ! (cd "$(dirname "$include")" && xvfb-run -a -s "-screen 0 1920x1080x24" \
      "$path" --gtest_shuffle --gtest_random_seed="$SEED" --gtest_brief=1); then
    failed+=("$name")
  fi
done

if ((${#failed[@]})); then
  echo "shuffle: failed: ${failed[*]}" >&2
  exit 1
fi
