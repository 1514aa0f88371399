#!/usr/bin/env bash
# The tests whose inputs or code differ by compiler, in a GCC Release build: the random-input tests
# (one seed draws other values where a compiler takes a call's arguments in another order) and the
# fuzz targets' seed replays (the optimiser's code). Only their targets are built, into
# ./build-release (or $OV_BUILD_DIR), so CI runs them beside its Debug suite within its time.
#   scripts/test-release-areas.sh [ctest arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-type.sh Release
scripts/setup.sh
mapfile -t fuzzTargets < <(grep -rhoP 'ov_add_fuzz_target\(\K[a-z_0-9]+' --include=CMakeLists.txt tests | sort -u)
scripts/build.sh --target tests_nvk tests_codec tests_music tests_hostsim tests_audio "${fuzzTargets[@]}"
scripts/run-tests.sh -R 'RandomInput|RandomProgressions|RandomlyDamaged|Mutated|DamagedFrame|GeneratedFrame|HostileInput|^fuzz\.' "$@"
