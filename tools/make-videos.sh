#!/usr/bin/env bash
# Makes the game's cut-scenes from its own pictures (the SVG illustrations in tools/videos/),
# with slow pans and zooms, fades and Chinese captions over a passage of the game's music (what
# each shows follows content/STORY.md):
#   StreamingAssets/Video/Intro.mp4   the boot scene's intro
#   StreamingAssets/Video/Start.mp4   the guide chapter's opening
#   StreamingAssets/Video/1.mp4       the guide chapter's close, on the way to chapter 1
# H.264 (yuv420p) and AAC in MP4, 540x960 at 24 frames a second: what the desktop player decodes
# and what a phone plays. The music comes from Resources/BGM (tools/make-sounds.sh), the caption
# font is the one the game draws its texts with. The same inputs give the same files.
#
# usage: tools/make-videos.sh [CONTENT_DIR]     (default: the repository's content/)
# Needs ffmpeg, rsvg-convert (librsvg2-bin), fontconfig and sox; installs them when missing.
set -euo pipefail
export LC_ALL=C.UTF-8
source "$(dirname "${BASH_SOURCE[0]}")/media-common.sh"

CONTENT="${1:-$ROOT/content}"
ART="$ROOT/tools/videos"
media_require ffmpeg:ffmpeg rsvg-convert:librsvg2-bin fc-match:fontconfig sox:sox
OUT="$CONTENT/StreamingAssets/Video"
mkdir -p "$OUT"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
SOX=(sox -R -V1)

# The texts' font: the content's own first, else the system's CJK font, as the game chooses.
FONT=""
if [[ -d "$CONTENT/Fonts" ]]; then
    FONT="$(find "$CONTENT/Fonts" -maxdepth 1 -type f \( -iname '*.ttf' -o -iname '*.otf' -o -iname '*.ttc' \) |
        sort | head -1)"
fi
[[ -n "$FONT" ]] || FONT="$(fc-match -f '%{file}' 'WenQuanYi Micro Hei')"
[[ -f "$FONT" ]] || { echo "make-videos.sh: no CJK font (install fonts-wqy-microhei)" >&2; exit 1; }

FPS=24
W=540
H=960
FADE=0.8  # the cross-fade between two shots

# Pictures are rasterised at four times the video's size, so slow pans move by fractions of a
# video pixel instead of jumping a whole one.
raster() {
    [[ -f "$WORK/$1.png" ]] || rsvg-convert -w $((W * 4)) -h $((H * 4)) "$ART/$1.svg" -o "$WORK/$1.png"
    echo "$WORK/$1.png"
}

# shot PICTURE SECONDS ZOOM_FROM ZOOM_TO CX_FROM CX_TO CY_FROM CY_TO: a zoompan filter that moves
# the view's centre (fractions of the picture) and its zoom with an ease-in-out.
shot() {
    local frames
    frames=$(awk -v s="$2" -v f="$FPS" 'BEGIN { printf "%d", s * f + 0.5 }')
    local p="(0.5-0.5*cos(PI*on/$frames))"
    local z="($3+($4-$3)*$p)"
    local cx="($5+($6-$5)*$p)" cy="($7+($8-$7)*$p)"
    printf "zoompan=z='%s':x='max(0,min(iw-iw/zoom,%s*iw-iw/zoom/2))':y='max(0,min(ih-ih/zoom,%s*ih-ih/zoom/2))':d=%d:s=%dx%d:fps=%d" \
        "$z" "$cx" "$cy" "$frames" "$W" "$H" "$FPS"
}

# caption TEXT FROM TO: a drawtext filter that fades the text in and out in the interface's frame
# style (dark translucent box, light paper-coloured text).
# A caption of two lines is written with "\n" between them; a line holds about 14 characters.
caption() {
    local file
    file="$WORK/caption-$(printf '%s' "$1" | md5sum | cut -c1-16).txt"
    printf '%b' "$1" >"$file"
    local a="if(lt(t,$2),0,if(lt(t,$2+0.5),(t-$2)/0.5,if(lt(t,$3-0.5),1,if(lt(t,$3),($3-t)/0.5,0))))"
    printf "drawtext=fontfile='%s':textfile='%s':fontsize=30:fontcolor=0xF3E6C8:box=1:boxcolor=0x141821@0.78:boxborderw=18:line_spacing=10:x=(w-text_w)/2:y=h*0.8:alpha='%s'" \
        "$FONT" "$file" "$a"
}

# A sound laid over a video's music (SOUND=FILE@SECONDS) and the colour it ends on (END_COLOUR).
SOUND=""
END_COLOUR=black

# video NAME MUSIC MUSIC_FROM SHOTS...  where each shot is "PICTURE|SECONDS|ZOOM..|filters"; shots
# after the first cross-fade in over the last FADE seconds of the one before.
video() {
    local name="$1" music="$2" music_from="$3"
    shift 3
    local inputs=() graph="" i=0 total=0 spec picture seconds moves captions
    for spec in "$@"; do
        IFS='|' read -r picture seconds moves captions <<<"$spec"
        inputs+=(-i "$(raster "$picture")")
        # shellcheck disable=SC2086
        graph+="[$i:v]$(shot "$picture" "$seconds" $moves),setsar=1,format=yuv420p${captions:+,$captions}[s$i];"
        if ((i == 0)); then
            graph+="[s0]null[v0];"
            total=$seconds
        else
            local offset
            offset=$(awk -v t="$total" -v f="$FADE" 'BEGIN { print t - f }')
            graph+="[v$((i - 1))][s$i]xfade=transition=fade:duration=$FADE:offset=$offset[v$i];"
            total=$(awk -v t="$total" -v s="$seconds" -v f="$FADE" 'BEGIN { print t + s - f }')
        fi
        i=$((i + 1))
    done
    local end
    end=$(awk -v t="$total" 'BEGIN { print t - 1 }')
    graph+="[v$((i - 1))]fade=t=in:st=0:d=0.8,fade=t=out:st=$end:d=1:color=$END_COLOUR[v];"
    graph+="[$i:a]atrim=$music_from:$(awk -v a="$music_from" -v t="$total" 'BEGIN { print a + t }'),asetpts=PTS-STARTPTS,"
    graph+="afade=t=in:d=1.2,afade=t=out:st=$(awk -v t="$total" 'BEGIN { print t - 2 }'):d=2,volume=0.8"
    local extra=()
    if [[ -n "$SOUND" ]]; then
        extra=(-i "${SOUND%@*}")
        local delay
        delay=$(awk -v s="${SOUND#*@}" 'BEGIN { printf "%d", s * 1000 }')
        graph+="[music];[$((i + 1)):a]adelay=$delay,volume=0.9[sound];[music][sound]amix=inputs=2:duration=first:normalize=0[a]"
    else
        graph+="[a]"
    fi
    ffmpeg -hide_banner -loglevel error -y "${inputs[@]}" -i "$CONTENT/Resources/BGM/$music" "${extra[@]}" \
        -filter_complex "$graph" -map '[v]' -map '[a]' -t "$total" \
        -c:v libx264 -preset slow -tune stillimage -crf 29 -pix_fmt yuv420p -g 48 -threads 4 \
        -c:a aac -b:a 48k -ac 1 -ar 22050 \
        -fflags +bitexact -flags:v +bitexact -flags:a +bitexact -map_metadata -1 -movflags +faststart \
        "$OUT/$name.mp4"
    echo "make-videos.sh: $name.mp4, ${total} s, $(($(stat -c %s "$OUT/$name.mp4") / 1024)) KiB"
}

# The intro: a lamp still burning in the professor's study at night.
video Intro title_chimes.ogg 0 \
    "night_study|10|1.0 1.35 0.5 0.7 0.5 0.62|$(caption "夜深了。" 1.0 4.2),$(caption "旧书房里，还亮着一盏灯。" 4.8 9.2)"

# The guide's opening: the professor's letter on Ziji's desk, then the study door shutting behind.
video Start guide_study.ogg 2 \
    "night_study|4|1.25 1.45 0.4 0.4 0.72 0.7|$(caption "深夜，桌上多了一封信。" 0.8 3.6)" \
    "old_letter|5|1.5 1.2 0.5 0.5 0.3 0.45|$(caption "子霁：今晚九点，来我书房。\\n有些事，我欠你十年。" 0.6 4.6)" \
    "study_door|5|1.05 1.3 0.5 0.55 0.55 0.6|$(caption "书房的门，在身后关上了。" 0.9 4.4)"

# The guide's close: the stair behind the bookshelf, the certificate's three names, a bird's cry
# from far below, and white.
"${SOX[@]}" -n -r 22050 -c 1 "$WORK/cry.wav" synth 1.4 sine 1500-900 sine mix 3000-1800 tremolo 7 45 \
    fade h 0.08 1.4 0.9 reverb 80 50 100 gain -n -6 pad 0 0.6
SOUND="$WORK/cry.wav@6.2" END_COLOUR=white
video 1 chapter1_clock.ogg 0 \
    "stone_stair|5.5|1.7 1.5 0.5 0.5 0.2 0.22|$(caption "证书上的三个名字，在灯下发亮。" 0.8 4.9)" \
    "stone_stair|6.3|1.15 1.6 0.5 0.5 0.55 0.75|$(caption "书架后面，一道石阶通向地下。" 0.6 3.4),$(caption "……很深的地方，传来一声鸟鸣。" 3.8 6.0)"
SOUND="" END_COLOUR=black

du -cb "$OUT"/Intro.mp4 "$OUT"/Start.mp4 "$OUT"/1.mp4 | tail -1 | awk '{ printf "make-videos.sh: %d KiB in all\n", $1 / 1024 }'
