#!/usr/bin/env bash
# Checks that a Windows program runs on a bare 32-bit Windows: a PE32 file for
# the GUI subsystem whose imports are all system DLLs, with no compiler
# runtime (libwinpthread, libstdc++, libgcc) to ship beside it:
#   check-imports.sh PROGRAM.exe
# OBJDUMP names another objdump that reads PE files.
set -uo pipefail
program=${1:?program}
objdump=${OBJDUMP:-i686-w64-mingw32-objdump}
allowed="kernel32.dll user32.dll gdi32.dll comctl32.dll comdlg32.dll shell32.dll msvcrt.dll advapi32.dll"

if ! headers=$("$objdump" -p "$program" 2>&1); then
  echo "imports: cannot read $program: $headers" >&2
  exit 1
fi

failed=0
fail() { echo "imports: $*" >&2; failed=1; }

grep -q 'file format pei-i386' <<<"$headers" || fail "$program is not a 32-bit x86 PE file"
grep -Eq '^Magic[[:space:]]+010b' <<<"$headers" || fail "$program is not PE32"
grep -Eq '^Subsystem[[:space:]]+00000002' <<<"$headers" || fail "$program is not for the GUI subsystem"

dlls=$(sed -n 's/^[[:space:]]*DLL Name:[[:space:]]*//p' <<<"$headers" | tr -d '\r')
[ -n "$dlls" ] || fail "$program imports nothing; its import table was not found"
for dll in $dlls; do
  case " $allowed " in
    *" ${dll,,} "*) ;;
    *) fail "$program imports $dll, which is not a Windows system DLL" ;;
  esac
done

[ $failed -eq 0 ] && echo "imports: $(echo $dlls)"
exit $failed
