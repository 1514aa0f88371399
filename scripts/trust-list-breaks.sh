#!/usr/bin/env bash
# Takes each entry off a kit plug-in's trust list in turn and runs that plug-in's tests and the
# trust-list checks: every entry must fail some named test when it is missing. Prints one line an
# entry: the entry and every test that did not pass, each with how ctest saw it end (Failed,
# SEGFAULT, Timeout, ...: a crash or a hang catches the entry too), or "NOT CAUGHT". Restores each
# list as it goes.
# Run it through the private network namespace, with the build made:
#   /work/tools/netns-run scripts/trust-list-breaks.sh AREA [ENTRY...]   (all the area's entries
#   without ENTRY arguments; OV_BUILD_DIR as for scripts/run-tests.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
area="$1"
shift
list="tests/$area/assumed-host-members.txt"
[[ -f "$list" ]] || { echo "no list $list" >&2; exit 2; }
if (($# > 0)); then entries=("$@"); else mapfile -t entries < <(grep -v '^#' "$list" | grep -v '^$'); fi
saved="$(mktemp)"
cp "$list" "$saved"
trap 'cp "$saved" "$list"; rm -f "$saved"' EXIT
for entry in "${entries[@]}"; do
  grep -vxF "$entry" "$saved" > "$list"
  # The summary after "The following tests FAILED:" lists each as "  12 - area.Test (Failed)".
  failed="$(scripts/run-tests.sh -j 3 -R "^($area\.|hostsim\.KitPluginTrust\.)" 2>&1 \
    | sed -n '/^The following tests FAILED:/,$ s/^[[:space:]]*[0-9]* - \([^ ]*\) (\(.*\))[[:space:]]*$/\1 (\2)/p' \
    | paste -sd ' ' || true)"
  echo "$entry	${failed:-NOT CAUGHT}"
  cp "$saved" "$list"
done
