#!/usr/bin/env bash
# Installs what is missing, builds, and starts the host stand-in on the demo score, the AI service
# stand-in with its demo script, and the kit pointed at that stand-in (under Xvfb when there is no
# display). With --no-host, or while a host already runs, only the kit and the AI service stand-in.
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
PIDS=()
trap 'for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done' EXIT
if [[ $WITH_HOST == 0 ]]; then
  scripts/build.sh --target ov_app aisim
else
  scripts/build.sh --target ov_app hostsim aisim
  "$BUILD/bin/hostsim" --control --score "$(pwd)/hostsim/demo/demo-score.json" &
  PIDS+=($!)
  # The kit installs its host plug-ins only when it sees the host running.
  for _ in $(seq 50); do pgrep -x Sibelius.exe >/dev/null && break; sleep 0.1; done
fi
# The assistant's service stand-in on a free port, which it names in its first line.
AISIM_OUT="$(mktemp)"
"$BUILD/bin/aisim" --script "$(pwd)/aisim/demo-script.json" >"$AISIM_OUT" &
PIDS+=($!)
for _ in $(seq 100); do grep -q "listening on" "$AISIM_OUT" && break; sleep 0.1; done
AI_SERVICE="http://$(sed -n 's/^aisim listening on //p' "$AISIM_OUT" | head -n 1)"
rm -f "$AISIM_OUT"
if [[ "$AI_SERVICE" == "http://" ]]; then
  echo "the AI service stand-in did not start" >&2
  exit 1
fi
if [[ -z "${DISPLAY:-}" ]]; then
  scripts/xvfb.sh "$APP" --ai-service "$AI_SERVICE" "$@"
else
  "$APP" --ai-service "$AI_SERVICE" "$@"
fi
