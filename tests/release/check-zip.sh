#!/usr/bin/env bash
# Checks the Windows zip as a user gets it: packs it from the build tree and
# checks its file list, that both programs are stripped, carry version
# information and a manifest, no compiler identification and the address
# randomisation and no-execute marks, that Ostrevin.exe fits in 64 KiB, and
# that the notes are CRLF text for Notepad; then starts
# Ostrevin.exe alone in an empty folder of a fresh Wine prefix and generates.
#   check-zip.sh BUILD_DIR VERSION LICENSE DRIVER.exe RUN_E2E.sh
set -uo pipefail
build=${1:?build folder} version=${2:?version} license=${3:?LICENSE}
driver=${4:?driver} run_e2e=${5:?run-e2e.sh}
objdump=${OBJDUMP:-i686-w64-mingw32-objdump}

work=$(mktemp -d "${TMPDIR:-/tmp}/ostrevin-zip.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "zip: $*" >&2; failed=1; }

if ! cpack --config "$build/CPackConfig.cmake" -B "$work/pack" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  exit 1
fi
zip=$work/pack/Ostrevin-$version-win32.zip
if [ ! -f "$zip" ]; then
  echo "zip: $(basename "$zip") was not made; made: $(ls "$work/pack")" >&2
  exit 1
fi

expected='LICENSE.txt Ostrevin.exe README.txt ostrevin-cli.exe'
listed=$(unzip -Z1 "$zip" | LC_ALL=C sort | tr '\n' ' ')
[ "${listed% }" = "$expected" ] || fail "holds \"${listed% }\", not \"$expected\""

unzip -q "$zip" -d "$work/folder" || exit 1
cd "$work/folder"
for exe in Ostrevin.exe ostrevin-cli.exe; do
  [ -f "$exe" ] || continue
  symbols=$("$objdump" -t "$exe" | grep -c '^\[')
  [ "$symbols" -eq 0 ] || fail "$exe is not stripped: $symbols symbols"
  # Version information (type 16) and a manifest (type 24), as Windows and
  # wrestool list them; no compiler's identification string.
  resources=$(wrestool -l "$exe" 2>&1)
  for type in 16 24; do
    grep -q -- "--type=$type " <<<"$resources" || fail "$exe has no resource of type $type: $resources"
  done
  ! grep -aq 'GCC: (' "$exe" || fail "$exe holds the compilers' identification strings"
  characteristics=$("$objdump" -p "$exe" | grep -A2 '^DllCharacteristics')
  for flag in DYNAMIC_BASE NX_COMPAT; do
    grep -q "$flag" <<<"$characteristics" || fail "$exe is not marked $flag"
  done
done
if [ -f Ostrevin.exe ]; then
  size=$(stat -c %s Ostrevin.exe)
  [ "$size" -le 65536 ] || fail "Ostrevin.exe takes $size bytes, more than 64 KiB"
fi

# CRLF text: every line ends in CR LF, the last one too, and no CR stands alone.
crlf_text() {
  python3 -c 'import sys
d = open(sys.argv[1], "rb").read()
sys.exit(0 if d.endswith(b"\r\n") and d.count(b"\n") == d.count(b"\r\n") == d.count(b"\r") else 1)' "$1"
}
for text in README.txt LICENSE.txt; do
  [ -f "$text" ] || continue
  crlf_text "$text" || fail "$text does not have CRLF line ends throughout"
done
[ -f LICENSE.txt ] && ! sed 's/$/\r/' "$license" | cmp -s - LICENSE.txt && fail "LICENSE.txt is not the license"
[ -f README.txt ] && grep -n '@[A-Za-z_]*@' README.txt >&2 && fail "README.txt holds unreplaced placeholders"

# Nothing beside the program: it must start and generate on its own.
mkdir "$work/alone"
cp Ostrevin.exe "$work/alone/"
"$run_e2e" "$driver" "$work/alone/Ostrevin.exe" || fail "Ostrevin.exe from the zip did not start and generate on its own"

[ $failed -eq 0 ] && echo "zip: $(basename "$zip"): $expected; Ostrevin.exe $size bytes; starts and generates alone"
exit $failed
