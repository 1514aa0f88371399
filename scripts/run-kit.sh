#!/usr/bin/env bash
# Installs what is missing, builds, and starts the kit (under Xvfb when there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh --target ov_app
APP="${OV_BUILD_DIR:-build}/bin/Orvanta Tools"
if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$APP" "$@"
fi
exec "$APP" "$@"
