#!/usr/bin/env bash
# Sources ostrevin-cli's bash completion and completes command lines as bash
# splits them, checking the words offered: every option the tool itself
# lists, the words of the options that take one, and file names after
# --audit.
#   completion_check.sh COMPLETION PROGRAM
set -uo pipefail
completion=${1:?completion file} program=${2:?ostrevin-cli}

# shellcheck source=/dev/null
source "$completion" || exit 1
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT

failed=0
fail() { echo "FAIL: $*"; failed=1; return 1; }

complete -p ostrevin-cli 2>/dev/null | grep -q -- '-F _ostrevin_cli' ||
  fail "the completion is not registered for ostrevin-cli"

# offers "EXPECTED WORDS" WORD...: completing the last WORD offers exactly
# those words (in any order; "" for none).
offers() {
  local expected=$1
  shift
  COMP_WORDS=(ostrevin-cli "$@")
  COMP_CWORD=$#
  COMP_LINE="ostrevin-cli $*"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _ostrevin_cli ostrevin-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | tr '\n' ' ')
  expected=$(printf '%s\n' $expected | LC_ALL=C sort | tr '\n' ' ')
  [ "$got" = "$expected" ] || fail "'ostrevin-cli $*' offers '${got% }', expected '${expected% }'"
}

# The options, as the tool names them when it meets one it does not know.
options=$("$program" --no-such-option 2>&1 >/dev/null | sed -n 's/.*; the options are //p' | tr -d ',')
[ -n "$options" ] || fail "the tool did not list its options"

offers "$options" ''
offers "$options" --
offers "--mode --method" --m
offers "--tick --ticks --threads --trace" --t
offers "--raw" --tick 5 --ra
offers "advanced simple" --mode ''
offers "simple" --mode s
offers "simple" --mode = s
offers "advanced simple" --mode =
offers "lcg bitshift" --method ''
offers "all numbers letters alnum" --keys ''
offers "numbers" --keys n
offers "sensitive insensitive" --case ''
offers "insensitive" --length 8 --case i
offers "" --length ''
offers "" --trace ''

# After --audit, file names of the folder (and none other than those).
mkdir -p "$work/dir/passwords" && touch "$work/dir/passwords.txt" "$work/dir/other.txt"
(cd "$work/dir" && offers "passwords passwords.txt" --audit pa) || failed=1
(cd "$work/dir" && offers "passwords.txt" --audit = passwords.) || failed=1

[ $failed -eq 0 ] && echo "completion: options, their words and --audit's files"
exit $failed
