#!/usr/bin/env bash
# Runs the tests of a build that is already made, under a virtual X display, as many at once as
# there are processors.
#   scripts/run-tests.sh [ctest arguments...]        (OV_BUILD_DIR, default ./build)
set -euo pipefail
cd "$(dirname "$0")/.."
XVFB="$(pwd)/scripts/xvfb.sh"
cd "${OV_BUILD_DIR:-build}"
exec "$XVFB" \
  ctest --output-on-failure --timeout 300 -j "$(nproc)" "$@"
