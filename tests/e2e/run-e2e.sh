#!/usr/bin/env bash
# Runs one end-to-end driver against Ostrevin.exe under Wine, in a Wine prefix
# and an Xvfb display of its own, both made here and stopped at the end:
#   run-e2e.sh DRIVER.exe OSTREVIN.exe [driver arguments...]
# The driver gets the program and a work folder as Windows paths, then any
# further arguments. It writes its findings to a log, printed at the end.
# On a Windows machine, run the driver directly: driver.exe Ostrevin.exe FOLDER.
set -uo pipefail
driver=${1:?driver program}
program=${2:?Ostrevin.exe}
shift 2

for tool in wine wineboot wineserver Xvfb; do
  if ! command -v "$tool" >/dev/null; then
    echo "e2e: $tool is not installed; run script/bootstrap first" >&2
    exit 1
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/ostrevin-e2e.XXXXXX")
export WINEPREFIX=$work/prefix WINEARCH=win32 WINEDEBUG=-all
xvfb_pid=

cleanup() {
  wineserver -k 2>/dev/null
  timeout 30 wineserver -w 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  if [ -n "${KEEP_E2E:-}" ]; then echo "e2e: kept $work" >&2; else rm -rf "$work"; fi
}
trap cleanup EXIT

# Xvfb picks a free display itself and names it once it is ready.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "e2e: Xvfb did not start a display" >&2
  exit 1
fi
export DISPLAY=:$(head -n1 "$work/display")

# Wine's services inherit open descriptors; keep them off any pipe.
if ! timeout 60 wineboot -i >/dev/null 2>&1 </dev/null || ! timeout 120 wineserver -w; then
  echo "e2e: could not make a Wine prefix in $WINEPREFIX" >&2
  exit 1
fi
cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null

# Web addresses handed to the shell are recorded instead of browsed.
recorder=$work/browser.sh
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >> "%s"\n' "$work/browser.log" > "$recorder"
chmod +x "$recorder"
cat > "$work/settings.reg" <<REG
REGEDIT4

[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]
"Managed"="N"

[HKEY_CURRENT_USER\\Software\\Wine\\WineBrowser]
"Browsers"="$recorder"
REG
timeout 60 wine regedit /S "$work/settings.reg" >/dev/null 2>&1 </dev/null

windows_path() { printf 'Z:%s' "$(realpath "$1" | tr / '\\')"; }

# A driver ends a run with a hung program within seconds itself; this time-out
# (E2E_TIMEOUT seconds) stops a driver that is stuck on its own.
timeout "${E2E_TIMEOUT:-90}" wine "$driver" "$(windows_path "$program")" "$(windows_path "$work")" "$@" \
  >"$work/driver.log" 2>&1 </dev/null
status=$?
cat "$work/driver.log"
[ $status -eq 124 ] && echo "e2e: the driver did not finish in time" >&2
exit $status
