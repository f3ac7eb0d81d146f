#!/usr/bin/env bash
# Ctrl-C during a search: the tool stops at once, keeps every whole line it
# found, says on standard error that it was interrupted, and exits with 130.
#
#   interrupt_check.sh -- PROGRAM [ARGUMENT...]
#
# PROGRAM and its arguments make a search whose lines come as it goes (a
# window of ticks); the interrupt is sent once the first lines are out.
set -uo pipefail
[ "${1:-}" = "--" ] && shift
[ $# -gt 0 ] || { echo "interrupt_check.sh: needs -- PROGRAM" >&2; exit 2; }

work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT

# With job control on, the job is not started with interrupts ignored, as it
# would be in the background of a script.
set -m
"$@" </dev/null >"$work/out" 2>"$work/err" &
pid=$!
set +m
waited=0
until [ -s "$work/out" ] || ! kill -0 "$pid" 2>/dev/null || [ "$waited" -ge 600 ]; do
  sleep 0.05
  waited=$((waited + 1))
done
kill -INT "$pid" 2>/dev/null
# At most 30 s more: a search that ignores the interrupt fails here.
waited=0
while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt 600 ]; do
  sleep 0.05
  waited=$((waited + 1))
done
if kill -0 "$pid" 2>/dev/null; then
  kill -KILL "$pid"
  echo "FAIL: still running 30 s after the interrupt"
  exit 1
fi
wait "$pid"
status=$?

failed=0
fail() { echo "FAIL: $*"; failed=1; }
tr -d '\r' <"$work/out" >"$work/out.lf"
tr -d '\r' <"$work/err" >"$work/err.lf"
[ "$status" = 130 ] || fail "exit status $status, expected 130"
[ -s "$work/out.lf" ] || fail "no line before the interrupt"
[ -z "$(tail -c 1 "$work/out.lf")" ] || fail "the output ends inside a line"
awk -F'\t' 'NF != 4 { bad = 1 } END { exit bad }' "$work/out.lf" || fail "a line is not whole"
[ "$(wc -l <"$work/err.lf")" = 1 ] || fail "standard error is not one line"
grep -q '^ostrevin-cli: [0-9]* match[es]*, interrupted; search not complete; ' "$work/err.lf" ||
  fail "the summary does not say that the search was interrupted"
lines=$(wc -l <"$work/out.lf")
grep -q "^ostrevin-cli: $lines match" "$work/err.lf" || fail "the summary does not count the $lines lines"
if [ "$failed" != 0 ]; then
  echo "command: $*"
  echo "standard error:"; cat -A "$work/err"; echo "(end)"
  echo "last lines:"; tail -n 3 "$work/out" | cat -A
fi
exit "$failed"
