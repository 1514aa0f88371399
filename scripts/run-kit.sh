#!/usr/bin/env bash
# Installs what is missing, builds, and starts the host stand-in on the demo score and the kit
# (under Xvfb when there is no display). With --no-host, or while a host already runs, only the kit.
# Then scripts/host-menu-click.py clicks "Lumivar Studio 2026.10.15" in the stand-in's menu.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
BUILD="${OV_BUILD_DIR:-build}"
APP="$BUILD/bin/Orvanta Tools"
WITH_HOST=1
if [[ "${1:-}" == "--no-host" ]]; then
  WITH_HOST=0
  shift
fi
if [[ $WITH_HOST == 1 ]] && pgrep -x Sibelius.exe >/dev/null; then
  WITH_HOST=0
fi
if [[ $WITH_HOST == 0 ]]; then
  scripts/build.sh --target ov_app
else
  scripts/build.sh --target ov_app hostsim
  "$BUILD/bin/hostsim" --control --score "$(pwd)/hostsim/demo/demo-score.json" &
  HOST_PID=$!
  trap 'kill "$HOST_PID" 2>/dev/null || true' EXIT
  # The kit installs its host plug-ins only when it sees the host running.
  for _ in $(seq 50); do pgrep -x Sibelius.exe >/dev/null && break; sleep 0.1; done
fi
if [[ -z "${DISPLAY:-}" ]]; then
  xvfb-run -a -s "-screen 0 1920x1080x24" "$APP" "$@"
else
  "$APP" "$@"
fi
