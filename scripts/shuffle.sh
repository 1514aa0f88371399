#!/usr/bin/env bash
# Runs each test binary of a build once, all its tests in one process in a shuffled order, under a
# virtual X display: a test that leaves state behind (desktop windows, a held mouse button,
# singletons) fails a later one here, where ctest's one process per test hides it. Binaries run
# side by side on one display, one per processor, as ctest runs its tests; those with tests on the
# host's fixed port one at a time, as ctest runs those tests.
#   scripts/shuffle.sh [area...]        (default: every test binary; OV_BUILD_DIR, OV_SHUFFLE_SEED)
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -z "${OV_SHUFFLE_DISPLAY:-}" ]]; then
  OV_SHUFFLE_DISPLAY=1 exec scripts/xvfb.sh "$0" "$@"
fi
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

logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT

# From the area's build folder (where its discovered-tests file lies), as ctest runs it.
run_one() {
  local name path include
  name="$(basename "$1")"
  path="$(realpath "$1")"
  include="$(find "$BUILD_DIR/tests" -name "${name}\[1\]_include.cmake" -print -quit)"
  [[ -n $include ]] || { echo "shuffle: $name has no discovered tests"; return 1; }
  (cd "$(dirname "$include")" && "$path" --gtest_shuffle --gtest_random_seed="$SEED" --gtest_brief=1)
}

# Whether some of the binary's tests use the host's fixed port (ctest runs them in turns).
holds_host_port() {
  grep -qs "host_port" "$BUILD_DIR"/tests/*/"$(basename "$1")"\[*\]_include.cmake
}

# Binaries run as slots free up; of those holding the host's port, one at a time.
pending=("${binaries[@]}")
port_job=""
while ((${#pending[@]})); do
  while (($(jobs -rp | wc -l) >= $(nproc))); do wait -n || true; done
  port_busy=0
  [[ -n $port_job ]] && kill -0 "$port_job" 2>/dev/null && port_busy=1
  pick=-1
  for i in "${!pending[@]}"; do
    if ((port_busy)) && holds_host_port "${pending[$i]}"; then continue; fi
    pick=$i
    break
  done
  if ((pick < 0)); then
    wait -n || true
    continue
  fi
  binary="${pending[$pick]}"
  pending=("${pending[@]:0:pick}" "${pending[@]:pick+1}")
  name="$(basename "$binary")"
  { rc=0; run_one "$binary" >"$logs/$name.log" 2>&1 || rc=$?; echo "$rc" >"$logs/$name.rc"; } &
  if holds_host_port "$binary"; then port_job=$!; fi
done
wait

failed=()
for binary in "${binaries[@]}"; do
  name="$(basename "$binary")"
  echo "shuffle: $name (seed $SEED)"
  cat "$logs/$name.log"
  [[ "$(cat "$logs/$name.rc" 2>/dev/null)" == 0 ]] || failed+=("$name")
done

if ((${#failed[@]})); then
  echo "shuffle: failed: ${failed[*]}" >&2
  exit 1
fi
