#!/usr/bin/env bash
# Voices the dialogue table with espeak-ng's Mandarin voice: every row of
# Resources/Json/DialogueData.json whose text has something to say gets the voice line that the
# dialogue player plays for it, AssetBundles/diaaudio/<DialogID>.ogg, listed in that bundle's
# bundle.json (with its length and, as "line", the text it speaks, so a test can tell a voice line
# left behind by a changed row) and in the main bundle's manifest. A row of punctuation only
# ("……") is left silent. Each speaker (the row's Name) keeps one voice of their own, chosen from
# the name, or set in VOICES below; rows without a name are the narrator's.
# The folder's .ogg files are this script's: they are replaced on every run, so a line whose text
# changed is voiced anew and a removed row loses its clip. The same table gives the same files.
#
# usage: tools/make-voices.sh [CONTENT_DIR]     (default: the repository's content/)
# Needs espeak-ng, sox (with libsox-fmt-base) and jq; installs them when missing.
set -euo pipefail
export LC_ALL=C.UTF-8
source "$(dirname "${BASH_SOURCE[0]}")/media-common.sh"

CONTENT="${1:-$ROOT/content}"
TABLE="$CONTENT/Resources/Json/DialogueData.json"
[[ -f "$TABLE" ]] || { echo "make-voices.sh: no dialogue table at $TABLE" >&2; exit 1; }
media_require espeak-ng:espeak-ng sox:sox soxi:sox jq:jq
OUT="$CONTENT/AssetBundles/diaaudio"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

# Speakers whose voice is chosen by hand: "variant pitch speed" (espeak-ng's cmn voice with that
# variant, pitch 0-99, words a minute), as VOICES[名字]="f3 60 160". Everyone else gets one of
# CAST, picked by their name.
NARRATOR="m3 38 215"
declare -A VOICES=(
    [柳子霁]="m1 56 225" [顾教授]="m2 28 200"
    [柳成舟]="m6 40 190" [那位大人]="m6 40 190"
    [苏少言]="m4 50 205" [路人]="m4 50 205"
    [苏一凡]="f5 82 220" [年糕]="f4 72 230" [猫]="f4 72 230"
    [左石像]="m2 20 170" [右石像]="m6 24 170" [守坛石像]="m2 14 160"
    [左灯笼]="f1 64 225" [右灯笼]="f3 58 225"
    [祂]="m7 10 150" [？？？]="m7 10 150" [程序]="m3 38 200"
)
CAST=("f2 62 215" "m1 45 205" "f4 55 220" "m2 35 200" "f1 70 225" "m6 50 210")

voice_of() {
    if [[ -z "$1" ]]; then
        echo "$NARRATOR"
    elif [[ -n "${VOICES[$1]+set}" ]]; then
        echo "${VOICES[$1]}"
    else
        local sum
        sum=$(printf '%s' "$1" | cksum | cut -d' ' -f1)
        echo "${CAST[sum % ${#CAST[@]}]}"
    fi
}

# Whether a line has anything to say: letters or digits once punctuation and spaces are gone.
speakable() {
    local text
    text="$(printf '%s' "$1" | sed -e 's/[[:punct:][:space:]]//g' -e 's/[…—，。！？、：；“”‘’（）《》·～]//g')"
    [[ -n "$text" ]]
}

mkdir -p "$OUT"
rm -f "$OUT"/*.ogg
LIST="$WORK/voices.tsv"
: >"$LIST"
rows=0
silent=0
# Fields are split on the unit separator: a tab would fold an empty name into the next field.
while IFS=$'\x1f' read -r id name info; do
    rows=$((rows + 1))
    if ! speakable "$info"; then
        silent=$((silent + 1))
        continue
    fi
    read -r variant pitch speed <<<"$(voice_of "$name")"
    espeak-ng -v "cmn+$variant" -p "$pitch" -s "$speed" -w "$WORK/line.wav" -- "$info"
    # A little air before and after, and the same loudness for every line.
    sox -R -V1 "$WORK/line.wav" -C -1 "$OUT/$id.ogg" highpass 90 rate 16000 pad 0.05 0.12 gain -n -3
    printf '%s\t%s\t%s\t%s\n' "$id" "$id.ogg" "$(clip_length "$OUT/$id.ogg")" "$info" >>"$LIST"
done < <(jq -r '.[] | [(.DialogID | tostring), (.Name // ""), (.Info // "" | gsub("[\n\r\u001f]"; " "))] | join("\u001f")' "$TABLE")

sort -n "$LIST" -o "$LIST"
write_bundle_list "$OUT" "$LIST"
ensure_manifest_lists "$CONTENT" diaaudio
voiced=$(wc -l <"$LIST")
size=0
((voiced == 0)) || size=$(du -cb "$OUT"/*.ogg | tail -1 | cut -f1)
echo "make-voices.sh: $voiced of $rows lines voiced ($silent without words), $((size / 1024)) KiB"
