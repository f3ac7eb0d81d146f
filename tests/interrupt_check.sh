#!/usr/bin/env bash
# Ctrl-C during a search: the tool stops at once, keeps every whole line it
# found, says that it was interrupted, and exits with 130.
#
#   interrupt_check.sh [--json] -- PROGRAM [ARGUMENT...]
#
# PROGRAM and its arguments make a search with far more lines than a pipe
# holds. Its output goes into a pipe that is read no further than the first
# line until the interrupt is sent: the interrupt comes while lines are
# still to be written, whether they come as the search goes (a window of
# ticks) or all at its end (over start states). The summary is the one line
# on standard error, or with --json the last line of the output.
set -uo pipefail
json=
[ "${1:-}" = "--json" ] && { json=1; shift; }
[ "${1:-}" = "--" ] && shift
[ $# -gt 0 ] || { echo "interrupt_check.sh: needs -- PROGRAM" >&2; exit 2; }

work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
mkfifo "$work/pipe" || exit 1

# Waits at most 30 s for the process `$1` to end; false if it has not.
ends() {
  local waited=0
  while kill -0 "$1" 2>/dev/null && [ "$waited" -lt 600 ]; do
    sleep 0.05
    waited=$((waited + 1))
  done
  ! kill -0 "$1" 2>/dev/null
}

# With job control on, the job is not started with interrupts ignored, as it
# would be in the background of a script.
set -m
"$@" </dev/null >"$work/pipe" 2>"$work/err" &
pid=$!
set +m
exec 3<"$work/pipe"
first=
IFS= read -r -t 30 first <&3 && printf '%s\n' "$first" >"$work/out"
kill -INT "$pid" 2>/dev/null
# The rest drained; the pipe ends when every process that holds it has
# ended (under Wine, its services too).
cat <&3 >>"$work/out" &
drain=$!
exec 3<&-
if ! ends "$pid"; then
  kill -KILL "$pid" "$drain" 2>/dev/null
  echo "FAIL: still running 30 s after the interrupt"
  exit 1
fi
wait "$pid"
status=$?
if ! ends "$drain"; then
  kill -KILL "$drain" 2>/dev/null
  echo "FAIL: the output was still open 30 s after the end"
  exit 1
fi

failed=0
fail() { echo "FAIL: $*"; failed=1; }
touch "$work/out"
tr -d '\r' <"$work/out" >"$work/out.lf"
tr -d '\r' <"$work/err" >"$work/err.lf"
[ "$status" = 130 ] || fail "exit status $status, expected 130"
[ -n "$first" ] || fail "no line before the interrupt"
[ -z "$(tail -c 1 "$work/out.lf")" ] || fail "the output ends inside a line"
if [ -n "$json" ]; then
  matches=$(($(wc -l <"$work/out.lf") - 1))
  awk -v n="$matches" 'NR <= n && !/^\{"type":"match",.*\}$/ { bad = 1 } END { exit bad }' \
    "$work/out.lf" || fail "a line is not a whole match"
  last=$(tail -n 1 "$work/out.lf")
  [[ $last == "{\"type\":\"summary\",\"matches\":$matches,\"complete\":false,\"interrupted\":true,"* ]] ||
    fail "the last line is not a summary of the $matches matches that says the search was interrupted"
  [ -s "$work/err.lf" ] && fail "standard error is not empty"
else
  awk -F'\t' 'NF != 4 { bad = 1 } END { exit bad }' "$work/out.lf" || fail "a line is not whole"
  [ "$(wc -l <"$work/err.lf")" = 1 ] || fail "standard error is not one line"
  grep -q '^ostrevin-cli: [0-9]* match[es]*, interrupted; search not complete; ' "$work/err.lf" ||
    fail "the summary does not say that the search was interrupted"
  lines=$(wc -l <"$work/out.lf")
  grep -q "^ostrevin-cli: $lines match" "$work/err.lf" || fail "the summary does not count the $lines lines"
fi
if [ "$failed" != 0 ]; then
  echo "command: $*"
  echo "standard error:"; cat -A "$work/err"; echo "(end)"
  echo "last lines:"; tail -n 3 "$work/out" | cat -A
fi
exit "$failed"
