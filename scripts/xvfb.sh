#!/usr/bin/env bash
# Runs a command under its own virtual X display.
#   scripts/xvfb.sh command [arguments...]
# -noreset: by default the server resets when its last client disconnects and drops a client that
# connected meanwhile, so one of many test processes starting and ending side by side dies writing
# to a closed display (SIGPIPE).
exec xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" "$@"
