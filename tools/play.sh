#!/usr/bin/env bash
# Sets up and builds the game (tools/setup.sh), then plays it: in a window where there is a
# display, else the headless demo (600 frames on the simulated clock). Arguments go to the game
# (see build/escape --help).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$ROOT/tools/setup.sh"
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
    exec "$ROOT/build/escape" "$@"
fi
exec "$ROOT/build/escape" --headless --frames 600 "$@"
