#!/bin/sh
# Screenshots of the shared in-game interface (the dialogue box, the choices, the hint panel, the
# bar with the inspection panel, the confirmation box) at 540 x 960 and 1080 x 1920, taken by the
# scripts of tests/flow/content-sceneui/Shots/ in a window (xvfb-run where there is no display):
#
#     tools/ui-screenshots.sh OUTDIR
#
# Needs the build (tools/setup.sh) and xvfb-run (package xvfb).
set -eu
out=${1:?usage: tools/ui-screenshots.sh OUTDIR}
root=$(cd "$(dirname "$0")/.." && pwd)
content="$root/tests/flow/content-sceneui"
mkdir -p "$out"
for size in 540x960 1080x1920; do
    for script in "$content"/Shots/*.play; do
        name=$(basename "$script" .play)
        data=$(mktemp -d)
        xvfb-run -a -s "-screen 0 1200x2000x24" "$root/build/tests/escape_fixture" --script "$script" \
            --content "$content" --window "$size" --data-dir "$data" --seed 1 \
            --snapshot "$out/$name-$size.png" >/dev/null 2>&1 || {
            echo "ui-screenshots: $name at $size failed (data kept in $data)" >&2
            exit 1
        }
        rm -rf "$data" "$data"-*
        echo "$out/$name-$size.png"
    done
done
