#!/usr/bin/env bash
# Sets up and builds the game (tools/setup.sh), then plays it: in a window where there is a
# display, else the headless demo (600 frames on the simulated clock), saying so. Arguments go to
# the game (see build/escape --help).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$ROOT/tools/setup.sh"
# A display: DISPLAY or WAYLAND_DISPLAY is set and SDL can open a window there, or SDL finds
# another screen (a console's KMS/DRM).
if "$ROOT/build/escape" --display-check 2>/dev/null; then
    exec "$ROOT/build/escape" "$@"
fi
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
    echo "play: a display is set (${DISPLAY:-}${WAYLAND_DISPLAY:-}) but no window opens there" >&2
else
    echo "play: no display here" >&2
fi
echo "play: running the headless demo instead (600 frames on the simulated clock)" >&2
exec "$ROOT/build/escape" --headless --frames 600 "$@"
