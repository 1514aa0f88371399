#!/usr/bin/env bash
# Installs the pinned oracle package into a work folder and writes the oracle table there.
#   make-table.sh <work folder>
set -euo pipefail
src="$(cd "$(dirname "$0")" && pwd)"
work="$1"
sh "$src/../../support/install-npm-oracle.sh" "$work" "$src/package.json" "$src/package-lock.json" "$src/oracle.mjs"
cd "$work"
node oracle.mjs oracle.json
echo "oracle table written to $work/oracle.json"
