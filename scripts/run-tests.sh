#!/usr/bin/env bash
# Runs the tests of a build that is already made, under a virtual X display, as many at once as
# there are processors.
#   scripts/run-tests.sh [ctest arguments...]        (OV_BUILD_DIR, default ./build)
set -euo pipefail
cd "$(dirname "$0")/.."
cd "${OV_BUILD_DIR:-build}"
exec xvfb-run -a -s "-screen 0 1920x1080x24" \
  ctest --output-on-failure --timeout 300 -j "$(nproc)" "$@"
