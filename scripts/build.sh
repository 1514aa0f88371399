#!/usr/bin/env bash
# Configures and builds everything into ./build (or $OV_BUILD_DIR), each target's sources in batches
# (32 files in Debug, 8 otherwise: CMakeLists.txt), which parses the framework headers once per batch
# instead of once per file; OV_UNITY_BUILD=OFF compiles each source on its own.
# OV_HOST_NAME_SWITCH=ON|OFF sets the CMake option of that name. The compiler: scripts/compiler.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/compiler.sh
BUILD_DIR="${OV_BUILD_DIR:-build}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(pwd)/..}"
export CCACHE_NOHASHDIR=1
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="${OV_BUILD_TYPE:-Debug}" \
  -DCMAKE_UNITY_BUILD="${OV_UNITY_BUILD:-ON}" ${OV_HOST_NAME_SWITCH:+-DOV_HOST_NAME_SWITCH=$OV_HOST_NAME_SWITCH} >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)" "$@"
