#!/bin/sh
# Installs the pinned MIDI file library beside the oracle script into the given folder.
#   install-oracle.sh <work folder>
set -eu
src="$(cd "$(dirname "$0")" && pwd)"
work="$1"
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "The MIDI oracle needs node and npm (scripts/setup-node.sh installs them)." >&2
  exit 1
fi
mkdir -p "$work"
# The script runs beside its packages: modules resolve from the script's own folder.
cp "$src/package.json" "$src/package-lock.json" "$src/midi-oracle.js" "$work/"
cd "$work"
npm ci --prefer-offline --no-audit --no-fund --loglevel=error
