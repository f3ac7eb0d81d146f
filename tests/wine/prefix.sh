#!/usr/bin/env bash
# Makes a fresh 32-bit Wine prefix for one test run (setup), or stops its
# wineserver at the end of the run (cleanup). Only this prefix's server is
# stopped: wineserver -k acts on the prefix in WINEPREFIX.
set -euo pipefail
action=${1:?setup or cleanup}
prefix=${2:?prefix folder}
export WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all

command -v wine >/dev/null || { echo "wine is not installed: run script/bootstrap" >&2; exit 1; }

case $action in
  setup)
    if [ -e "$prefix" ]; then
      wineserver -k 2>/dev/null || true
      rm -rf "$prefix"
    fi
    mkdir -p "$(dirname "$prefix")"
    # Wine's services inherit open descriptors; keep them off any pipe.
    timeout 300 wineboot -i >/dev/null 2>&1 </dev/null
    timeout 120 wineserver -w
    ;;
  cleanup)
    [ -d "$prefix" ] || exit 0
    wineserver -k 2>/dev/null || true
    timeout 60 wineserver -w 2>/dev/null || true
    ;;
  *) echo "usage: $0 setup|cleanup PREFIX" >&2; exit 2 ;;
esac
