#!/usr/bin/env bash
# Configures and builds everything into ./build (or $OV_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${OV_BUILD_DIR:-build}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(pwd)/..}"
export CCACHE_NOHASHDIR=1
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="${OV_BUILD_TYPE:-Debug}" >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)" "$@"
