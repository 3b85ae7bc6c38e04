#!/bin/sh
# Puts every picture of a folder (SVG and PNG, its subfolders too) on one page, each with its name
# under it, so a reviewer sees a chapter's or the interface's art at a glance:
#
#     tools/contact-sheet.sh content/Resources/UI ui-sheet.png
#
# Uses Debian's rsvg-convert (librsvg2-bin) and montage (imagemagick), installing them when missing.
set -eu

if [ $# -ne 2 ]; then
    echo "usage: tools/contact-sheet.sh DIR OUT.png" >&2
    exit 2
fi
dir=$1
out=$2
if [ ! -d "$dir" ]; then
    echo "contact-sheet: no folder '$dir'" >&2
    exit 2
fi

need=""
command -v rsvg-convert >/dev/null 2>&1 || need="$need librsvg2-bin"
[ -x /usr/bin/montage ] || need="$need imagemagick"
if [ -n "$need" ]; then
    echo "contact-sheet: installing$need"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get install -y --no-install-recommends $need >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each picture fitted into a 256 x 256 tile, keeping its shape; the label is its path in the folder.
count=0
find "$dir" -type f \( -name '*.svg' -o -name '*.png' \) | LC_ALL=C sort > "$work/list"
while IFS= read -r file; do
    name=${file#"$dir"/}
    tile="$work/$(printf '%04d' "$count").png"
    case "$file" in
    *.svg) rsvg-convert --keep-aspect-ratio -w 256 -h 256 -o "$tile" "$file" ;;
    *) cp "$file" "$tile" ;;
    esac
    printf '%s\t%s\n' "$tile" "$name" >> "$work/tiles"
    count=$((count + 1))
done < "$work/list"

if [ "$count" -eq 0 ]; then
    echo "contact-sheet: no SVG or PNG picture under '$dir'" >&2
    exit 1
fi

set --
while IFS="$(printf '\t')" read -r tile name; do
    set -- "$@" -label "$name" "$tile"
done < "$work/tiles"

# A font that exists on the machine (ImageMagick's default name may not).
font=$(fc-match -f '%{file}' sans 2>/dev/null || true)
[ -n "$font" ] && set -- -font "$font" "$@"

/usr/bin/montage "$@" -geometry 256x256+16+16 -tile 6x -background '#3E4A3D' -fill '#F3E6C8' \
    -pointsize 14 -title "$dir ($count pictures)" "$out"
echo "contact-sheet: $count pictures of $dir in $out"
