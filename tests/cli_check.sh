#!/usr/bin/env bash
# Runs ostrevin-cli as a script would and checks its exit status, its one line
# on standard error and, where asked, its standard output exactly.
#
#   cli_check.sh [--sink file|full|closed|broken-pipe] [--stdin TEXT] --status N
#                [--stderr LINE... | --stderr-prefix TEXT] [--stdout TEXT | --no-stdout]
#                -- PROGRAM [ARGUMENT...]
#
# --stderr may come more than once: standard error is those lines, in order.
# Standard input is TEXT, or empty.
# The sink is what standard output is: a file (kept for --stdout), /dev/full,
# a closed descriptor, or a pipe whose reader has gone. A status named as a
# signal (--status SIGPIPE) means that the process must end by that signal,
# not by exiting with the number a shell shows for it. Without --stderr or
# --stderr-prefix, standard error must stay empty. A Windows program's
# runtime ends lines with CR LF; the CRs are dropped before comparing.
set -uo pipefail

sink=file status= stderr_lines=() stderr_prefix= stdout_text= check_stdout= stdin_text=
while [ $# -gt 0 ]; do
  case $1 in
    --sink) sink=$2; shift 2 ;;
    --stdin) stdin_text=$2; shift 2 ;;
    --status) status=$2; shift 2 ;;
    --stderr) stderr_lines+=("$2"); shift 2 ;;
    --stderr-prefix) stderr_prefix=$2; shift 2 ;;
    --stdout) stdout_text=$2; check_stdout=1; shift 2 ;;
    --no-stdout) stdout_text=; check_stdout=1; shift ;;
    --) shift; break ;;
    *) echo "cli_check.sh: unknown argument '$1'" >&2; exit 2 ;;
  esac
done
[ -n "$status" ] && [ $# -gt 0 ] || { echo "cli_check.sh: needs --status and -- PROGRAM" >&2; exit 2; }
[ -z "$check_stdout" ] || [ "$sink" = file ] || { echo "cli_check.sh: --stdout needs the file sink" >&2; exit 2; }

work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
printf '%s' "$stdin_text" >"$work/in"

# How the process ended, "exit N" or "signal NAME", into $work/ended: a shell
# shows death by a signal as the status 128 + its number.
ended() {
  python3 -c 'import signal, subprocess, sys
code = subprocess.call(sys.argv[2:])
with open(sys.argv[1], "w") as ended:
    ended.write("signal %s" % signal.Signals(-code).name if code < 0 else "exit %d" % code)' \
    "$work/ended" "$@"
}

# Standard error is redirected before standard output is closed, so that the
# error file cannot take the closed descriptor's number.
run() { ended timeout 120 "$@" <"$work/in" 2>"$work/err"; }
case $sink in
  file) run "$@" >"$work/out" ;;
  full) run "$@" >/dev/full ;;
  closed) ended timeout 120 "$@" <"$work/in" 2>"$work/err" >&- ;;
  broken-pipe)
    # A FIFO opened for reading and writing needs no partner; once that only
    # reader is closed, every write to the other end fails.
    mkfifo "$work/fifo" || exit 1
    exec 3<>"$work/fifo" 4>"$work/fifo"
    exec 3<&-
    run "$@" >&4
    ;;
  *) echo "cli_check.sh: unknown sink '$sink'" >&2; exit 2 ;;
esac
[ "$sink" = broken-pipe ] && exec 4>&-

failed=0
fail() { echo "FAIL: $*"; failed=1; }

case $status in
  SIG*) expected="signal $status" ;;
  *) expected="exit $status" ;;
esac
got=$(cat "$work/ended" 2>/dev/null)
[ "$got" = "$expected" ] || fail "ended by ${got:-nothing known}, expected $expected"

tr -d '\r' <"$work/err" >"$work/err.lf"
if [ ${#stderr_lines[@]} -gt 0 ]; then
  printf '%s\n' "${stderr_lines[@]}" >"$work/err.expected"
  cmp -s "$work/err.expected" "$work/err.lf" ||
    fail "standard error differs: expected the lines $(printf "'%s' " "${stderr_lines[@]}")"
elif [ -n "$stderr_prefix" ]; then
  lines=$(wc -l <"$work/err.lf")
  if [ "$lines" != 1 ] || [ "$(tail -c 1 "$work/err.lf" | od -An -c | tr -d ' ')" != '\n' ]; then
    fail "standard error is not exactly one line"
  fi
  line=$(head -n 1 "$work/err.lf")
  if [ "${line#"$stderr_prefix"}" = "$line" ]; then
    fail "standard error does not start with '$stderr_prefix'"
  fi
elif [ -s "$work/err" ]; then
  fail "standard error is not empty"
fi

if [ -n "$check_stdout" ]; then
  printf '%s' "$stdout_text" >"$work/expected"
  tr -d '\r' <"$work/out" >"$work/out.lf"
  cmp -s "$work/expected" "$work/out.lf" || fail "standard output differs from the expected text"
fi

if [ "$failed" != 0 ]; then
  echo "command: $*"
  echo "standard error:"; cat -A "$work/err"; echo "(end)"
  [ -f "$work/out" ] && { echo "standard output:"; cat -A "$work/out"; echo "(end)"; }
fi
exit "$failed"
