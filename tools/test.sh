#!/usr/bin/env bash
# Sets up and builds the game (tools/setup.sh), checks the formatting of the sources, then runs
# every test with CTest. Exits non-zero when anything fails.
#
# usage: tools/test.sh [--sanitize] [ctest options...]
#   --sanitize   build and test in build-asan/ with AddressSanitizer and UBSan
#   other options go to ctest, e.g. tools/test.sh -R Prefs
# ESCAPE_JOBS=N sets the number of parallel jobs (default: the number of processors).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SOURCE_DIRS=(engine app bots check flow persistence items dialogue services media chapters puzzles util tests bench tools)
BUILD_DIR=build
SETUP_ARGS=()
CTEST_ARGS=()
for arg in "$@"; do
    case "$arg" in
        --sanitize) BUILD_DIR=build-asan SETUP_ARGS=(--sanitize) ;;
        -h | --help) sed -n '2,9s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"; exit 0 ;;
        *) CTEST_ARGS+=("$arg") ;;
    esac
done
JOBS="${ESCAPE_JOBS:-$(nproc)}"

# Lists the sources that clang-format would change; fails when there is any.
check_formatting() {
    local dirs=() dir
    for dir in "${SOURCE_DIRS[@]}"; do [[ -d "$ROOT/$dir" ]] && dirs+=("$dir"); done
    ((${#dirs[@]} > 0)) || return 0
    local files
    mapfile -t files < <(cd "$ROOT" && find "${dirs[@]}" -type f \
        \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) | sort)
    ((${#files[@]} > 0)) || return 0
    local output
    if output="$(cd "$ROOT" && clang-format --dry-run --Werror "${files[@]}" 2>&1)"; then
        echo "test.sh: formatting checked (${#files[@]} files)"
        return 0
    fi
    local unformatted
    unformatted="$(sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' <<<"$output" |
        sort -u)"
    if [[ -z "$unformatted" ]]; then
        echo "test.sh: clang-format failed:" >&2
        echo "$output" >&2
    else
        echo "test.sh: these files are not formatted (fix with: clang-format -i FILE...):" >&2
        sed 's/^/    /' <<<"$unformatted" >&2
    fi
    return 1
}

"$ROOT/tools/setup.sh" "${SETUP_ARGS[@]}"
status=0
check_formatting || status=1
ctest --test-dir "$ROOT/$BUILD_DIR" --output-on-failure -j "$JOBS" "${CTEST_ARGS[@]}" || status=1
exit "$status"
