#!/usr/bin/env bash
# Installs the pinned oracle package into a work folder and writes the oracle table there.
#   make-table.sh <work folder>
set -euo pipefail
src="$(cd "$(dirname "$0")" && pwd)"
work="$1"
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "The music oracle needs node and npm (scripts/setup-node.sh installs them)." >&2
  exit 1
fi
mkdir -p "$work"
# The script runs beside its packages: modules resolve from the script's own folder.
cp "$src/package.json" "$src/package-lock.json" "$src/oracle.mjs" "$work/"
cd "$work"
npm ci --prefer-offline --no-audit --no-fund --loglevel=error
node oracle.mjs oracle.json
echo "oracle table written to $work/oracle.json"
