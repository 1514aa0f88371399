#!/usr/bin/env bash
# Installs what is missing, builds, checks that each source compiles on its own, and runs every
# test under a virtual X display.
#   scripts/test.sh [Debug|Release|RelWithDebInfo] [ctest arguments...]
# The build type defaults to Debug (in ./build); any other type builds in ./build-<type>
# (scripts/build-type.sh); $OV_BUILD_DIR chooses the folder instead.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-type.sh
scripts/setup.sh
scripts/build.sh
# A batch compiles a file that forgets a header when an earlier file of the batch brings it; each
# file is then parsed alone. A build of single files (OV_UNITY_BUILD=OFF) has done that already.
if [[ "${OV_UNITY_BUILD:-ON}" == ON ]]; then
  scripts/check-each-file.py "$OV_BUILD_DIR"
fi
scripts/run-tests.sh "$@"
