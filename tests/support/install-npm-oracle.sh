#!/bin/sh
# Installs a test oracle's pinned npm packages into a work folder, beside its own files.
#   install-npm-oracle.sh <work folder> <oracle file>...   (package.json and package-lock.json among them)
set -eu
work="$1"
shift
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "The test oracles need node and npm (scripts/setup-node.sh installs them)." >&2
  exit 1
fi
mkdir -p "$work"
# The oracle's scripts run beside their packages: modules resolve from the script's own folder.
cp "$@" "$work/"
cd "$work"
npm ci --prefer-offline --no-audit --no-fund --loglevel=error
