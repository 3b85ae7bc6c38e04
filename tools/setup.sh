#!/usr/bin/env bash
# Installs the Debian packages the build needs (tools/packages.txt) when some are missing, then
# configures and builds the game. Quick when everything is already there.
#
# usage: tools/setup.sh [--sanitize]
#   --sanitize   build build-asan/ (AddressSanitizer and UBSan) instead of build/
# ESCAPE_JOBS=N sets the number of parallel build jobs (default: the number of processors).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PRESET=default
BUILD_DIR=build
for arg in "$@"; do
    case "$arg" in
        --sanitize) PRESET=asan BUILD_DIR=build-asan ;;
        -h | --help) sed -n '2,8s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"; exit 0 ;;
        *) echo "setup.sh: unknown option '$arg' (try --help)" >&2; exit 2 ;;
    esac
done
JOBS="${ESCAPE_JOBS:-$(nproc)}"

# The listed packages that are not installed, one per line.
missing_packages() {
    local package status
    while read -r package; do
        status="$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)"
        [[ "$status" == *" installed" ]] || echo "$package"
    done < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' "$ROOT/tools/packages.txt")
}

install_packages() {
    if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
        echo "setup.sh: this script installs Debian packages; on this system install the ones in" \
            "tools/packages.txt by hand" >&2
        exit 1
    fi
    local missing
    mapfile -t missing < <(missing_packages)
    ((${#missing[@]} > 0)) || return 0

    local sudo=()
    if ((EUID != 0)); then
        if ! command -v sudo >/dev/null; then
            echo "setup.sh: these packages are missing: ${missing[*]}" >&2
            echo "setup.sh: run this script as root (or install sudo), or install them with:" >&2
            echo "    apt-get install --no-install-recommends ${missing[*]}" >&2
            exit 1
        fi
        sudo=(sudo)
    fi
    echo "setup.sh: installing ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

configure_and_build() {
    cd "$ROOT"
    if [[ ! -f "$BUILD_DIR/build.ninja" ]]; then
        if [[ -f "$BUILD_DIR/CMakeCache.txt" ]]; then
            echo "setup.sh: $BUILD_DIR/ was configured without Ninja; remove it (rm -rf $BUILD_DIR) and run again" >&2
            exit 1
        fi
        cmake --preset "$PRESET"
    fi
    cmake --build "$BUILD_DIR" -j "$JOBS"
}

# Draws the rasters of the content's SVG pictures into the player's raster cache, so the game's
# first run does not have to (nothing to do while the content has no SVG art).
rasterise_pictures() {
    [[ "$PRESET" == default && -x "$ROOT/$BUILD_DIR/escape" ]] || return 0
    [[ -n "$(find "$ROOT/content" -name '*.svg' -print -quit)" ]] || return 0
    "$ROOT/$BUILD_DIR/escape" --rasterise
}

install_packages
configure_and_build
rasterise_pictures
