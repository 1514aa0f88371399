#!/usr/bin/env bash
# Runs the test suite while every processor is kept busy by another load, as on a contributor's
# laptop that builds something else or a two-core CI machine: a test that races, or that waits for
# a time instead of for its condition, fails here. Not part of CI.
#   scripts/test-under-load.sh [Debug|Release|RelWithDebInfo] [ctest arguments...]
# The build (as scripts/test.sh makes it) runs first without the load; then three stress-ng workers
# per processor spin for as long as the tests run, as a laptop building beside the tests keeps them.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-type.sh
scripts/setup.sh stress-ng
scripts/build.sh

workers=$((3 * $(nproc)))
stress-ng --cpu "$workers" --cpu-method all --quiet &
load=$!
trap 'kill "$load" 2>/dev/null || true; wait "$load" 2>/dev/null || true' EXIT
echo "test-under-load: $workers stress-ng workers (process $load), three per processor, keep every processor busy"
start=$SECONDS
rc=0
scripts/run-tests.sh "$@" || rc=$?
echo "test-under-load: the tests took $((SECONDS - start)) s under load (exit code $rc)"
exit "$rc"
