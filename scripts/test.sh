#!/usr/bin/env bash
# Installs what is missing, builds, checks that each source compiles on its own, and runs every
# test under a virtual X display.
#   scripts/test.sh [Debug|Release|RelWithDebInfo] [ctest arguments...]
# The build type defaults to Debug (in ./build); any other type builds in ./build-<type>, so the
# two builds never overwrite each other. $OV_BUILD_DIR chooses the folder instead.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_TYPE=Debug
case "${1:-}" in
  Debug|Release|RelWithDebInfo|MinSizeRel) BUILD_TYPE="$1"; shift ;;
esac
if [[ -z "${OV_BUILD_DIR:-}" ]]; then
  if [[ "$BUILD_TYPE" == Debug ]]; then OV_BUILD_DIR=build; else OV_BUILD_DIR="build-${BUILD_TYPE,,}"; fi
fi
# A test build in any type names its hosts privately, so tests that start host processes run in
# parallel; only the kit that ships leaves the switch out.
export OV_BUILD_TYPE="$BUILD_TYPE" OV_BUILD_DIR OV_HOST_NAME_SWITCH=ON
scripts/setup.sh
scripts/build.sh
# A batch compiles a file that forgets a header when an earlier file of the batch brings it; each
# file is then parsed alone. A build of single files (OV_UNITY_BUILD=OFF) has done that already.
if [[ "${OV_UNITY_BUILD:-ON}" == ON ]]; then
  scripts/check-each-file.py "$OV_BUILD_DIR"
fi
cd "$OV_BUILD_DIR"
xvfb-run -a -s "-screen 0 1920x1080x24" \
  ctest --output-on-failure --timeout 300 -j "$(nproc)" "$@"
