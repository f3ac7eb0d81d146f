#!/usr/bin/env bash
# Checks script/run on a machine without a display: with DISPLAY unset and
# the programs already built in BUILT, it prints the one batch of the start
# settings (one password of four lower-case letters and digits) and writes a
# PNG picture of the dialog, saying where.
#   check-run-headless.sh SCRIPT-RUN BUILT WORK-FOLDER
set -uo pipefail
run=${1:?script/run}
built=${2:?build folder}
work=${3:?work folder}

mkdir -p "$work"
shot=$work/run-screenshot.png
rm -f "$shot"
env -u DISPLAY "$run" --built "$built" --screenshot "$shot" >"$work/stdout" 2>"$work/stderr"
status=$?

failed=0
fail() { echo "run-headless: $*" >&2; failed=1; }
[ $status -eq 0 ] || fail "script/run exits with status $status"
grep -Eqx '[0-9a-z]{4}' "$work/stdout" && [ "$(wc -l <"$work/stdout")" -eq 1 ] ||
  fail "the output is not one password of four letters and digits: $(od -c "$work/stdout" | head -5)"
grep -qF "$shot" "$work/stderr" || fail "script/run does not say where the picture is"

# A PNG: its signature, then the IHDR chunk with the width and height.
bytes=$(head -c 24 "$shot" 2>/dev/null | od -An -v -tx1 | tr -d ' \n')
if [ "${bytes:0:16}" != 89504e470d0a1a0a ] || [ "${bytes:24:8}" != 49484452 ]; then
  fail "$shot is not a PNG picture (it starts with \"${bytes:0:32}\")"
else
  width=$((16#${bytes:32:8})) height=$((16#${bytes:40:8}))
  # The dialog is 272 x 239 dialog units, several hundred pixels each way.
  [ "$width" -ge 200 ] && [ "$height" -ge 200 ] || fail "the picture is only $width x $height pixels"
fi

if [ $failed -ne 0 ]; then
  echo "--- standard output:" >&2; cat "$work/stdout" >&2
  echo "--- standard error:" >&2; cat "$work/stderr" >&2
fi
[ $failed -eq 0 ] && echo "run-headless: $(cat "$work/stdout"), picture $width x $height"
exit $failed
