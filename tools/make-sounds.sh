#!/usr/bin/env bash
# Synthesises the game's music loops and interface sounds with sox and writes them into the
# content folder with their descriptors:
#   Resources/BGM/<name>.asset.json + .ogg        the title's and each chapter's music loop
#   AssetBundles/effectaudio/bundle.json + .ogg   the effect sounds, by the names the game plays
#   Resources/Audio/Intro.asset.json + .ogg       the boot scene's intro sound
# The output is the same on every run (sox's repeatable mode, fixed seeds), so regenerating
# changes nothing unless a recipe below changed. Never edit the files by hand: change a recipe and
# run this again.
#
# usage: tools/make-sounds.sh [CONTENT_DIR]     (default: the repository's content/)
# Needs sox (with its Ogg Vorbis writer, libsox-fmt-base) and jq; installs them when missing.
set -euo pipefail
export LC_ALL=C.UTF-8
source "$(dirname "${BASH_SOURCE[0]}")/media-common.sh"

CONTENT="${1:-$ROOT/content}"
media_require sox:sox soxi:sox jq:jq
sox -h | grep -q 'AUDIO FILE FORMATS:.* vorbis' || media_require __no_vorbis__:libsox-fmt-base

RATE=22050
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
SOX=(sox -R -V1)
FLOAT=(-r "$RATE" -c 1 -b 32 -e floating-point)

# ---- notes ----

# hz NOTE  the frequency of a note name such as A4, C#3 or Bb5 (A4 = 440 Hz).
hz() {
    awk -v n="$1" 'BEGIN {
        split("C D E F G A B", names, " "); split("0 2 4 5 7 9 11", steps, " ")
        letter = substr(n, 1, 1); rest = substr(n, 2); shift = 0
        if (substr(rest, 1, 1) == "#") { shift = 1; rest = substr(rest, 2) }
        else if (substr(rest, 1, 1) == "b") { shift = -1; rest = substr(rest, 2) }
        for (i = 1; i <= 7; ++i) if (names[i] == letter) step = steps[i]
        semis = (rest + 1) * 12 + step + shift - 69
        printf "%.4f", 440 * 2 ^ (semis / 12)
    }'
}

# A small deterministic random source (a linear congruential generator), so that "random" parts
# of a piece come out the same on every machine: rnd N sets R to 0..N-1.
SEED=1
rnd() {
    SEED=$(((SEED * 1103515245 + 12345) % 2147483648))
    R=$(((SEED / 65536) % $1))
}

# ---- a piece: events on a beat grid, rendered, mixed and wrapped into a seamless loop ----

EVENTS=()
BPM=60
# ev INSTRUMENT NOTES START_BEAT BEATS GAIN_DB   (NOTES: one name, or several joined by '+')
ev() { EVENTS+=("$1 $2 $3 $4 $5"); }

seconds_of() { awk -v b="$1" -v bpm="$BPM" 'BEGIN { printf "%.6f", b * 60 / bpm }'; }

# instrument_effects INSTRUMENT FREQS... LEN  prints the sox synth and shaping of one note.
render_note() {
    local out="$1" inst="$2" notes="$3" len="$4" gain="$5"
    local freqs=() name
    for name in ${notes//+/ }; do freqs+=("$(hz "$name")"); done
    local f="${freqs[0]}" ring
    case "$inst" in
        pluck)  # a plucked string, warm
            ring=$(awk -v l="$len" 'BEGIN { print l + 1.6 }')
            "${SOX[@]}" -n "${FLOAT[@]}" "$out" synth "$ring" pluck "$f" lowpass 2600 fade l 0.004 "$ring" 1.2 gain "$gain" ;;
        pizz)  # a short pluck, dry
            "${SOX[@]}" -n "${FLOAT[@]}" "$out" synth 0.7 pluck "$f" lowpass 1400 fade l 0.003 0.7 0.6 gain "$gain" ;;
        bell)  # a soft struck bell: a fundamental and a bright partial, dying away
            ring=$(awk -v l="$len" 'BEGIN { print l + 3 }')
            local up; up=$(awk -v f="$f" 'BEGIN { printf "%.3f", f * 2.76 }')
            "${SOX[@]}" -n "${FLOAT[@]}" "$out" synth "$ring" sine "$f" sine mix "$up" \
                fade l 0.003 "$ring" "$(awk -v r="$ring" 'BEGIN { print r - 0.01 }')" gain "$gain" ;;
        chime)  # a thin wind chime, long and ringing
            local up; up=$(awk -v f="$f" 'BEGIN { printf "%.3f", f * 3.93 }')
            "${SOX[@]}" -n "${FLOAT[@]}" "$out" synth 4.5 sine "$f" sine mix "$up" fade l 0.002 4.5 4.49 gain "$gain" ;;
        box)  # a music-box tine: bright, quick to fade
            local up; up=$(awk -v f="$f" 'BEGIN { printf "%.3f", f * 4 }')
            "${SOX[@]}" -n "${FLOAT[@]}" "$out" synth 1.6 sine "$f" sine mix "$up" highpass 300 lowpass 2600 fade l 0.002 1.6 1.59 gain "$gain" ;;
        flute)  # a breathy held tone with vibrato
            ring=$(awk -v l="$len" 'BEGIN { print l + 0.2 }')
            "${SOX[@]}" -n "${FLOAT[@]}" "$out" synth "$ring" sine "$f" sine mix "$(awk -v f="$f" 'BEGIN { print f * 2 }')" \
                tremolo 5.2 18 lowpass 2200 fade h 0.12 "$ring" 0.3 gain "$gain" ;;
        pad | strings)  # a held chord; strings are brighter and swell slower
            ring=$(awk -v l="$len" 'BEGIN { print l + 1 }')
            local synth=(synth "$ring") wave=triangle cut=1100 swell=0.8 i
            [[ "$inst" == strings ]] && wave=sawtooth cut=1500 swell=1.6
            for i in "${!freqs[@]}"; do
                if ((i == 0)); then synth+=("$wave" "${freqs[i]}"); else synth+=("$wave" mix "${freqs[i]}"); fi
            done
            "${SOX[@]}" -n "${FLOAT[@]}" "$out" "${synth[@]}" lowpass "$cut" tremolo 0.3 12 \
                fade h "$swell" "$ring" 1 gain "$gain" ;;
        drone)  # a low held fifth that beats slowly
            ring=$(awk -v l="$len" 'BEGIN { print l + 1 }')
            local fifth beat; fifth=$(awk -v f="$f" 'BEGIN { printf "%.3f", f * 1.5 }')
            beat=$(awk -v f="$f" 'BEGIN { printf "%.3f", f * 1.006 }')
            "${SOX[@]}" -n "${FLOAT[@]}" "$out" synth "$ring" sine "$f" sine mix "$beat" sine mix "$fifth" \
                lowpass 600 fade h 2 "$ring" 2 gain "$gain" ;;
        wind)  # night air
            ring=$(awk -v l="$len" 'BEGIN { print l + 1 }')
            "${SOX[@]}" -n "${FLOAT[@]}" "$out" synth "$ring" pinknoise lowpass 450 tremolo 0.13 70 \
                fade h 2 "$ring" 2 gain "$gain" ;;
        tick)  # a clock's tick (high) or tock (low); the note sets the pitch of the wood
            "${SOX[@]}" -n "${FLOAT[@]}" "$out" synth 0.09 whitenoise sine mix "$f" bandpass "$f" 300h \
                fade l 0 0.09 0.085 gain "$gain" ;;
        brush)  # a soft brushed offbeat
            "${SOX[@]}" -n "${FLOAT[@]}" "$out" synth 0.14 whitenoise highpass 3500 fade l 0.01 0.14 0.12 gain "$gain" ;;
        cricket)  # a far insect at dusk
            "${SOX[@]}" -n "${FLOAT[@]}" "$out" synth 0.35 sine "$f" tremolo 28 90 fade h 0.05 0.35 0.1 gain "$gain" ;;
        *) echo "make-sounds.sh: unknown instrument $inst" >&2; exit 1 ;;
    esac
}

# render_piece OUT.ogg BEATS REVERBERANCE  renders EVENTS into a loop of BEATS beats and empties EVENTS.
render_piece() {
    local out="$1" beats="$2" reverb="$3"
    local loop_s samples tail=6 dir="$WORK/piece" inputs=() i=0 event
    loop_s=$(seconds_of "$beats")
    samples=$(awk -v s="$loop_s" -v r="$RATE" 'BEGIN { printf "%d", s * r + 0.5 }')
    rm -rf "$dir" && mkdir -p "$dir"
    for event in "${EVENTS[@]}"; do
        read -r inst notes start len gain <<<"$event"
        local at len_s note="$dir/n$i.wav" placed="$dir/p$i.wav"
        at=$(awk -v b="$start" -v bpm="$BPM" -v r="$RATE" 'BEGIN { printf "%d", b * 60 / bpm * r + 0.5 }')
        len_s=$(seconds_of "$len")
        render_note "$note" "$inst" "$notes" "$len_s" "$gain"
        "${SOX[@]}" "$note" "$placed" pad "${at}s"
        inputs+=(-v 1 "$placed")
        i=$((i + 1))
    done
    # Everything mixed over the loop and a tail, with the room's echo.
    # (A null input counts samples at its own rate, so its length is given in seconds.)
    "${SOX[@]}" -n "${FLOAT[@]}" "$dir/silence.wav" trim 0 "$(awk -v s="$loop_s" -v t="$tail" 'BEGIN { print s + t + 1 }')"
    "${SOX[@]}" -m -v 1 "$dir/silence.wav" "${inputs[@]}" "$dir/mix.wav" trim 0 "$((samples + tail * RATE))s"
    "${SOX[@]}" "$dir/mix.wav" "$dir/wet.wav" reverb "$reverb" 50 90 trim 0 "$((samples + tail * RATE))s"
    # What rings past the loop's end is laid over its start, so the loop joins without a seam.
    "${SOX[@]}" "$dir/wet.wav" "$dir/body.wav" trim 0 "${samples}s"
    "${SOX[@]}" "$dir/wet.wav" "$dir/tail.wav" trim "${samples}s"
    "${SOX[@]}" -m -v 1 "$dir/body.wav" -v 1 "$dir/tail.wav" "$dir/loop.wav" trim 0 "${samples}s"
    "${SOX[@]}" "$dir/loop.wav" -C 0 "$out" gain -n -4
    EVENTS=()
}

# arpeggio INSTRUMENT START_BEAT STEP_BEATS GAIN "PATTERN" NOTES...  one note of the chord per step.
arpeggio() {
    local inst="$1" beat="$2" step="$3" gain="$4" pattern="$5"
    shift 5
    local notes=("$@") k
    for k in $pattern; do
        ev "$inst" "${notes[k]}" "$beat" "$step" "$gain"
        beat=$(awk -v b="$beat" -v s="$step" 'BEGIN { print b + s }')
    done
}

# ---- the music: one loop for the title and each chapter ----

BGM_DIR="$CONTENT/Resources/BGM"
mkdir -p "$BGM_DIR"
BGM_LIST="$WORK/bgm.tsv"
: >"$BGM_LIST"
music() {  # music NAME FILE BEATS REVERBERANCE: renders EVENTS as Resources/BGM/NAME
    render_piece "$BGM_DIR/$2" "$3" "$4"
    printf '%s\t%s\t%s\n' "$1" "$2" "$(clip_length "$BGM_DIR/$2")" >>"$BGM_LIST"
}

# Title: eerie wind chimes over a low drone and night wind (cool). 32 s.
BPM=60 SEED=20261
ev drone D2 0 34 -20
ev drone A1 16 18 -24
ev wind C4 0 34 -14
CHIMES=(D5 Eb5 F5 A5 Bb5 D6 Eb6 A6)
for ((t = 0; t < 29; t += 0)); do
    rnd 8
    ev chime "${CHIMES[R]}" "$t" 1 -16
    rnd 3
    t=$((t + 1 + R))
done
music 诡异风铃_mix2 title_chimes.ogg 32 80

# Guide: a warm lamp-lit study; plucked arpeggios over soft chords in C major. 72 bpm, 32 beats.
BPM=72
CHORDS=("C3 G3 E4 B4" "A2 E3 C4 G4" "F2 C3 A3 E4" "G2 D3 B3 E4" "C3 G3 E4 B4" "E2 B2 G3 D4" "F2 C3 A3 E4" "G2 D3 C4 F4")
for bar in "${!CHORDS[@]}"; do
    read -r -a c <<<"${CHORDS[bar]}"
    ev pad "${c[0]}+${c[1]}+${c[2]}" $((bar * 4)) 4 -22
    arpeggio pluck $((bar * 4)) 0.5 -12 "0 1 2 3 2 1 2 3" "${c[@]}"
done
GUIDE_MELODY=("E5 0 2" "G5 2 2" "C6 6 1" "B5 7 1" "A5 8 3" "G5 12 2" "E5 14 2" "D5 16 2" "E5 18 2" "G5 22 1"
    "A5 23 1" "G5 24 3" "F5 28 2" "D5 30 2")
for m in "${GUIDE_MELODY[@]}"; do
    read -r n b l <<<"$m"
    ev bell "$n" "$b" "$l" -17
done
music 书房暖灯_mix1 guide_study.ogg 32 45

# Chapter 1: the old house's study; a pendulum clock keeps time under an A minor tune (warm). 60 bpm, 32 beats.
BPM=60
CHORDS=("A2 E3 A3 C4" "F2 C3 A3 C4" "D2 A2 F3 A3" "E2 B2 G#3 B3" "A2 E3 A3 C4" "F2 C3 A3 C4" "D2 A2 F3 A3" "E2 B2 E3 G#3")
for bar in "${!CHORDS[@]}"; do
    read -r -a c <<<"${CHORDS[bar]}"
    ev pad "${c[0]}+${c[1]}+${c[3]}" $((bar * 4)) 4 -23
    arpeggio pluck $((bar * 4)) 1 -13 "0 2 1 3" "${c[@]}"
done
for ((b = 0; b < 32; ++b)); do
    if ((b % 2 == 0)); then ev tick C6 "$b" 1 -14; else ev tick G5 "$b" 1 -17; fi
done
CH1_MELODY=("E5 0 2" "C5 2 2" "A4 4 3" "C5 7 1" "D5 8 2" "F5 10 2" "E5 12 4" "E5 16 2" "A5 18 2"
    "G5 20 2" "F5 22 2" "E5 24 2" "D5 26 2" "B4 28 4")
for m in "${CH1_MELODY[@]}"; do
    read -r n b l <<<"$m"
    ev bell "$n" "$b" "$l" -18
done
music 旧宅钟摆_mix1 chapter1_clock.ogg 32 40

# Chapter 2: a house at night and a cat's soft steps; pizzicato bass, brushes and celesta in D dorian (cool). 90 bpm, 48 beats.
BPM=90 SEED=4242
BASS=(D2 F2 A2 C3 G2 B2 D3 F3 D2 F2 A2 B2 A2 C3 E3 G3 D2 F2 A2 C3 G2 B2 D3 E3 F2 A2 C3 E3 A2 G2 E2 C#2)
for i in "${!BASS[@]}"; do
    ev pizz "${BASS[i]}" $((i * 3 / 2)) 1 -8
done
for ((b = 0; b < 48; ++b)); do ev brush C4 "$b.5" 0.5 -26; done
for bar in 0 1 2 3 4 5 6 7 8 9 10 11; do
    case $((bar % 4)) in 0) ch="D3+F3+A3+C4" ;; 1) ch="G3+B3+D4+F4" ;; 2) ch="D3+F3+A3+C4" ;; 3) ch="A2+C3+E3+G3" ;; esac
    ev pad "$ch" $((bar * 4)) 4 -27
done
CELESTA=(D5 E5 F5 A5 C6 A5 G5 E5)
for ((b = 1; b < 46; b += 0)); do
    rnd 8
    ev box "${CELESTA[R]}" "$b" 1 -19
    rnd 2
    b=$((b + 2 + R))
done
music 夜屋猫步_mix1 chapter2_night_house.ogg 48 55

# Chapter 3: a peach grove at dusk with lanterns; rolling plucked strings, a flute and far insects (G pentatonic). 80 bpm, 40 beats.
BPM=80 SEED=777
CHORDS=("G2 D3 G3 B3 D4" "E2 B2 E3 G3 B3" "C3 G3 C4 E4 G4" "D3 A3 D4 E4 A4" "G2 D3 G3 B3 D4" "E2 B2 E3 G3 B3" "A2 E3 A3 D4 E4" "D3 A3 D4 G4 A4" "G2 D3 G3 B3 D4" "D3 A3 D4 E4 A4")
for bar in "${!CHORDS[@]}"; do
    read -r -a c <<<"${CHORDS[bar]}"
    arpeggio pluck $((bar * 4)) 0.5 -13 "0 1 2 3 4 3 2 1" "${c[@]}"
    ev pad "${c[0]}+${c[1]}+${c[3]}" $((bar * 4)) 4 -27
done
FLUTE=("D5 0 3" "E5 3 1" "G5 4 4" "A5 8 2" "G5 10 2" "E5 12 4" "D5 16 3" "B4 19 1" "D5 20 4" "E5 24 2" "G5 26 2"
    "A5 28 3" "B5 31 1" "A5 32 2" "G5 34 2" "D5 36 3")
for m in "${FLUTE[@]}"; do
    read -r n b l <<<"$m"
    ev flute "$n" "$b" "$l" -17
done
for ((b = 2; b < 38; b += 0)); do
    ev cricket E7 "$b" 1 -30
    rnd 4
    b=$((b + 3 + R))
done
music 桃林灯笼_mix1 chapter3_peach_grove.ogg 40 50

# Chapter 4: the stage tent's music box, a slow waltz in E minor (cool). 108 bpm, 16 bars of 3.
BPM=108
WALTZ_BASS=(E3 C3 A2 B2 E3 C3 D3 B2 E3 C3 A2 B2 G2 A2 B2 E3)
WALTZ_TUNE=(
    "B5 0 1" "G5 1 1" "E5 2 1" "F#5 3 1.5" "G5 4.5 0.5" "A5 5 1" "G5 6 2" "E5 8 1" "C6 9 1.5" "B5 10.5 0.5"
    "A5 11 1" "B5 12 1" "G5 13 1" "E5 14 1" "D5 15 1.5" "E5 16.5 0.5" "F#5 17 1" "E5 18 3" "B5 21 2" "A5 23 1"
    "G5 24 1" "A5 25 1" "B5 26 1" "E6 27 2" "D6 29 1" "C6 30 1" "B5 31 1" "A5 32 1" "G5 33 1" "F#5 34 1"
    "G5 35 1" "A5 36 2" "G5 38 1" "F#5 39 1" "E5 40 1" "D#5 41 1" "E5 42 3" "B4 45 3")
for bar in "${!WALTZ_BASS[@]}"; do
    ev box "${WALTZ_BASS[bar]}" $((bar * 3)) 1 -16
done
for m in "${WALTZ_TUNE[@]}"; do
    read -r n b l <<<"$m"
    ev box "$n" "$b" "$l" -13
done
music 八音盒_mix1 chapter4_music_box.ogg 48 60

# Chapter 5: moonlight over the swords; a drone, slow tolls and a string pad in C minor (cool, solemn). 56 bpm, 28 beats.
BPM=56 SEED=5150
CHORDS=("C3 G3 C4 Eb4" "Ab2 Eb3 Ab3 C4" "Eb3 Bb3 Eb4 G4" "G2 D3 G3 B3" "C3 G3 C4 Eb4" "F2 C3 F3 Ab3" "G2 D3 G3 B3")
ev drone C2 0 28 -20
for bar in "${!CHORDS[@]}"; do
    read -r -a c <<<"${CHORDS[bar]}"
    ev strings "${c[0]}+${c[1]}+${c[2]}+${c[3]}" $((bar * 4)) 4 -26
    ev bell "${c[0]%?}$((${c[0]: -1} + 1))" $((bar * 4)) 3 -14
done
GLINTS=(G5 C6 Eb6 G6 Bb5 D6)
for ((b = 1; b < 26; b += 0)); do
    rnd 6
    ev chime "${GLINTS[R]}" "$b" 1 -22
    rnd 3
    b=$((b + 3 + R))
done
music 月下剑影_mix1 chapter5_moonlit_swords.ogg 28 70

# Each loop's descriptor beside it (a resource "BGM/<name>").
while IFS=$'\t' read -r name file length; do
    printf '{"type": "AudioClip", "file": "%s", "length": %s}\n' "$file" "$length" >"$BGM_DIR/$name.asset.json"
done <"$BGM_LIST"

# ---- the effect sounds ----

EFFECTS_DIR="$CONTENT/AssetBundles/effectaudio"
mkdir -p "$EFFECTS_DIR"
EFFECT_LIST="$WORK/effects.tsv"
: >"$EFFECT_LIST"
# effect NAME FILE SOX-ARGS...  synthesises one effect (sox -n OUT SOX-ARGS), normalised.
effect() {
    local name="$1" file="$2"
    shift 2
    "${SOX[@]}" -n "${FLOAT[@]}" "$WORK/effect.wav" "$@"
    "${SOX[@]}" "$WORK/effect.wav" -C 2 "$EFFECTS_DIR/$file" gain -n -3
    printf '%s\t%s\t%s\n' "$name" "$file" "$(clip_length "$EFFECTS_DIR/$file")" >>"$EFFECT_LIST"
}
# layered NAME FILE LAYER-FILES...  mixes prepared layers into one effect.
layered() {
    local name="$1" file="$2" mix=()
    shift 2
    for layer in "$@"; do mix+=(-v 1 "$layer"); done
    "${SOX[@]}" -m "${mix[@]}" "$WORK/effect.wav"
    "${SOX[@]}" "$WORK/effect.wav" -C 2 "$EFFECTS_DIR/$file" gain -n -3
    printf '%s\t%s\t%s\n' "$name" "$file" "$(clip_length "$EFFECTS_DIR/$file")" >>"$EFFECT_LIST"
}
L() { echo "$WORK/layer-$1.wav"; }  # a layer's file
layer() {  # layer NAME SOX-ARGS...
    local name="$1"
    shift
    "${SOX[@]}" -n "${FLOAT[@]}" "$(L "$name")" "$@"
}

# The interface: tap, open, close, wrong, success.
effect c_点击 c_tap.ogg synth 0.07 sine 1760 sine mix 2640 fade l 0.001 0.07 0.065 gain -6
layer open-a synth 0.12 sine 660 fade l 0.002 0.12 0.11
layer open-b synth 0.28 sine 990 fade l 0.002 0.28 0.27 pad 0.08
layer open-air synth 0.3 pinknoise highpass 1500 fade q 0.15 0.3 0.15 gain -20
layered c_打开 c_open.ogg "$(L open-a)" "$(L open-b)" "$(L open-air)"
layer close-a synth 0.12 sine 880 fade l 0.002 0.12 0.11
layer close-b synth 0.25 sine 587 fade l 0.002 0.25 0.24 pad 0.07
layered c_关闭 c_close.ogg "$(L close-a)" "$(L close-b)"
layer wrong-a synth 0.16 square 196 lowpass 900 fade l 0.005 0.16 0.1 gain -8
layer wrong-b synth 0.3 square 165 lowpass 900 fade l 0.005 0.3 0.25 gain -8 pad 0.17
layered c_错误 c_wrong.ogg "$(L wrong-a)" "$(L wrong-b)"
layer win-1 synth 0.9 pluck 523.25 fade l 0 0.9 0.85
layer win-2 synth 0.9 pluck 659.26 fade l 0 0.9 0.85 pad 0.1
layer win-3 synth 0.9 pluck 783.99 fade l 0 0.9 0.85 pad 0.2
layer win-4 synth 1.2 sine 1046.5 sine mix 2093 fade l 0.002 1.2 1.19 gain -4 pad 0.3
layered c_成功 c_success.ogg "$(L win-1)" "$(L win-2)" "$(L win-3)" "$(L win-4)"

# Items and paper: obtained, the two page turns.
layer get-1 synth 0.5 sine 1174.7 sine mix 2349 fade l 0.002 0.5 0.49
layer get-2 synth 0.6 sine 1568 sine mix 3136 fade l 0.002 0.6 0.59 pad 0.09
layer get-air synth 0.4 pinknoise highpass 3000 fade q 0.2 0.4 0.2 gain -22
layered c_huoqu c_item_obtained.ogg "$(L get-1)" "$(L get-2)" "$(L get-air)"
effect c_纸张翻页 c_page_paper.ogg synth 0.42 pinknoise bandpass 2600 1800 fade q 0.12 0.42 0.3 tremolo 18 40
layer flip-swish synth 0.45 pinknoise bandpass 1400 1200 fade q 0.18 0.45 0.27
layer flip-thump synth 0.12 sine 110 fade l 0.002 0.12 0.11 gain -6 pad 0.38
layered c_书本翻页 c_page_book.ogg "$(L flip-swish)" "$(L flip-thump)"

# Doors and the guide's rooms.
layer door-creak synth 0.7 sawtooth 150:95 lowpass 1200 tremolo 24 60 fade h 0.1 0.7 0.3 gain -10
layer door-latch synth 0.06 whitenoise bandpass 2500 600 fade l 0 0.06 0.055 gain -4
layer door-thud synth 0.25 sine 80 fade l 0.002 0.25 0.24 gain -4 pad 0.75
layered c_开门 c_door_open.ogg "$(L door-latch)" "$(L door-creak)" "$(L door-thud)"
effect s0_dengbh s0_switch.ogg synth 0.08 whitenoise sine mix 2200 bandpass 2200 800 fade l 0 0.08 0.075
layer link-hum synth 0.5 sawtooth 100 lowpass 400 fade h 0.05 0.5 0.3 gain -12
layer link-ding synth 0.8 sine 1318.5 sine mix 2637 fade l 0.002 0.8 0.79 pad 0.12
layered s0_lianjiecz s0_connected.ogg "$(L link-hum)" "$(L link-ding)"
# The chair's scrape plays looping while it is dragged: a steady texture with whole cycles of its wobble.
effect s0_拖动椅子 s0_chair_drag.ogg synth 1.2 brownnoise bandpass 700 500 tremolo 5 40 gain -2
layer box-latch synth 0.07 whitenoise bandpass 3000 800 fade l 0 0.07 0.065
layer box-swing synth 0.45 sawtooth 240:180 lowpass 1500 fade h 0.05 0.45 0.3 gain -14 pad 0.06
layered s0_电表箱 s0_meter_box.ogg "$(L box-latch)" "$(L box-swing)"
effect s0_撕开 s0_tear.ogg synth 0.5 whitenoise bandpass 3200 2500 tremolo 35 80 fade l 0.01 0.5 0.35
layer lock-1 synth 0.05 whitenoise bandpass 4000 1000 fade l 0 0.05 0.045
layer lock-2 synth 0.09 whitenoise sine mix 1500 bandpass 1500 700 fade l 0 0.09 0.085 pad 0.18
layered s0_开锁 s0_unlock.ogg "$(L lock-1)" "$(L lock-2)"
effect s0_书架滑动 s0_bookshelf_slide.ogg synth 1.0 brownnoise bandpass 300 250 tremolo 9 30 fade h 0.15 1.0 0.25

ensure_manifest_lists "$CONTENT" effectaudio
sort "$EFFECT_LIST" -o "$EFFECT_LIST"
write_bundle_list "$EFFECTS_DIR" "$EFFECT_LIST"

# ---- the boot scene's intro sound: a rising chime and a low swell ----
INTRO_DIR="$CONTENT/Resources/Audio"
mkdir -p "$INTRO_DIR"
layer intro-swell synth 3 sine 130.81 sine mix 196 lowpass 500 fade h 1.2 3 1.4 gain -10
layer intro-1 synth 2.2 sine 523.25 sine mix 1444 fade l 0.002 2.2 2.19 gain -6 pad 0.2
layer intro-2 synth 2.2 sine 783.99 sine mix 2164 fade l 0.002 2.2 2.19 gain -6 pad 0.6
layer intro-3 synth 2.4 sine 1046.5 sine mix 2888 fade l 0.002 2.4 2.39 gain -6 pad 1.0
"${SOX[@]}" -m -v 1 "$(L intro-swell)" -v 1 "$(L intro-1)" -v 1 "$(L intro-2)" -v 1 "$(L intro-3)" "$WORK/intro.wav"
"${SOX[@]}" "$WORK/intro.wav" -C 2 "$INTRO_DIR/intro.ogg" reverb 60 gain -n -3
printf '{"type": "AudioClip", "file": "intro.ogg", "length": %s}\n' "$(clip_length "$INTRO_DIR/intro.ogg")" \
    >"$INTRO_DIR/Intro.asset.json"

total=$(du -cb "$BGM_DIR"/*.ogg "$EFFECTS_DIR"/*.ogg "$INTRO_DIR/intro.ogg" | tail -1 | cut -f1)
echo "make-sounds.sh: $(wc -l <"$BGM_LIST") music loops, $(wc -l <"$EFFECT_LIST") effects and the intro sound," \
    "$((total / 1024)) KiB in all"
