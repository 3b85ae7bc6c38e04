# Shared by tools/make-sounds.sh, tools/make-voices.sh and tools/make-videos.sh (sourced, not run).
# These tools regenerate the game's sounds and videos; the build and the tests never need them, so
# they are not in tools/packages.txt: each script installs what it lacks with media_require.

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# media_require COMMAND:PACKAGE ...  installs the Debian packages whose command is missing.
media_require() {
    local pair missing=()
    for pair in "$@"; do
        command -v "${pair%%:*}" >/dev/null || missing+=("${pair#*:}")
    done
    ((${#missing[@]} > 0)) || return 0
    if ! command -v apt-get >/dev/null; then
        echo "$(basename "$0"): install ${missing[*]} (Debian package names) first" >&2
        exit 1
    fi
    local sudo=()
    [[ "$(id -u)" == 0 ]] || sudo=(sudo)
    echo "$(basename "$0"): installing ${missing[*]}" >&2
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
}

# clip_length FILE  the length in seconds, from the sample count (exact, six decimals).
clip_length() {
    awk -v s="$(soxi -s "$1")" -v r="$(soxi -r "$1")" 'BEGIN { printf "%.6f", s / r }'
}

# ensure_manifest_lists CONTENT BUNDLE  makes the main bundle's manifest list BUNDLE (no
# dependencies), keeping whatever else it lists.
ensure_manifest_lists() {
    local main="$1/AssetBundles/Android/bundle.json" bundle="$2"
    mkdir -p "$(dirname "$main")"
    if [[ ! -f "$main" ]]; then
        echo '{"assets": [{"name": "AssetBundleManifest", "type": "AssetBundleManifest", "bundles": {}}]}' >"$main"
    fi
    local updated
    updated="$(jq -c --arg b "$bundle" '
        if any(.assets[]; .type == "AssetBundleManifest") | not
        then .assets += [{"name": "AssetBundleManifest", "type": "AssetBundleManifest", "bundles": {}}] else . end
        | (.assets[] | select(.type == "AssetBundleManifest") | .bundles) |= (if has($b) then . else . + {($b): []} end)
    ' "$main")"
    printf '%s\n' "$updated" >"$main"
}

# write_bundle_list DIR ENTRIES_FILE  writes DIR/bundle.json from lines "name<TAB>file<TAB>length",
# or "name<TAB>file<TAB>length<TAB>line" for a voice line, which keeps the text it speaks.
write_bundle_list() {
    local dir="$1" entries="$2"
    jq -R -s '{"assets": [split("\n")[] | select(length > 0) | split("\t")
               | {"name": .[0], "type": "AudioClip", "file": .[1], "length": (.[2] | tonumber)}
                 + (if length > 3 then {"line": .[3]} else {} end)]}' \
        "$entries" >"$dir/bundle.json"
}
