#!/usr/bin/env bash
# Checks that the README's picture of the dialog is the size the program
# shows today: script/screenshot, on the programs built in BUILT, takes the
# picture again, and its width and height must be those of the committed one.
# Regenerate the committed picture with script/screenshot.
#   check-picture.sh SCRIPT-SCREENSHOT BUILT COMMITTED.png
set -uo pipefail
screenshot=${1:?script/screenshot} built=${2:?build folder} committed=${3:?committed picture}

work=$(mktemp -d "${TMPDIR:-/tmp}/ostrevin-picture.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT

# WIDTHxHEIGHT of a PNG, from its IHDR chunk; empty when it is none.
size_of() {
  local bytes
  bytes=$(head -c 24 "$1" 2>/dev/null | od -An -v -tx1 | tr -d ' \n')
  [ "${bytes:0:16}" = 89504e470d0a1a0a ] && [ "${bytes:24:8}" = 49484452 ] &&
    echo "$((16#${bytes:32:8}))x$((16#${bytes:40:8}))"
}

if ! "$screenshot" --built "$built" "$work/now.png" >"$work/batch.txt" 2>"$work/log"; then
  cat "$work/log" >&2
  echo "picture: script/screenshot failed" >&2
  exit 1
fi
now=$(size_of "$work/now.png") committed_size=$(size_of "$committed")
[ -n "$now" ] || { echo "picture: script/screenshot made no PNG" >&2; exit 1; }
if [ "$now" != "$committed_size" ]; then
  echo "picture: $committed is ${committed_size:-no PNG}, but the dialog is now $now;" \
    "take it again with script/screenshot" >&2
  exit 1
fi
echo "picture: $committed is $now, as the dialog is"
