#!/usr/bin/env bash
# Times exhaustive traces: every tick, every position and every setting that
# can make the password, for 20-character passwords planted in batches made
# by ostrevin-cli itself, on every core and on 2 threads, one after the other
# in one run. Each run must find the planted batch among its matches.
#
#   bench/trace_benchmark.sh [PROGRAM] [THREADS...]
#
# PROGRAM defaults to build/native/cli/ostrevin-cli; THREADS to "$(nproc) 2".
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$here/build/native/cli/ostrevin-cli}
shift || true
threads=("$@")
[ ${#threads[@]} -gt 0 ] || threads=("$(nproc)" 2)
[ -x "$program" ] || { echo "trace_benchmark.sh: no program at $program; build the native preset" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name | options that plant the batch (the password is its last one)
plants=(
  "dialog's key set, walk|--tick 123456789 --quantity 2 --length 20"
  "every key, both cases, walk|--tick 86400000 --quantity 13 --length 20 --keys all --case sensitive --method bitshift"
  "dialog's key set, draw|--tick 28800000 --quantity 26 --length 20 --mode simple"
)

echo "machine: $(nproc) cores, $(uname -m); program: $program"
printf '%-32s %-22s %8s %9s %8s  %s\n' "password" "planted" "threads" "seconds" "matches" "settings"
for plant in "${plants[@]}"; do
  name=${plant%%|*}
  options=${plant#*|}
  # shellcheck disable=SC2086
  password=$("$program" $options | tail -n 1)
  tick=$(sed -E 's/.*--tick ([0-9]+).*/\1/' <<<"$options")
  position=$(sed -E 's/.*--quantity ([0-9]+).*/\1/' <<<"$options")
  for n in "${threads[@]}"; do
    start=$(date +%s.%N)
    status=0
    "$program" --trace "$password" --threads "$n" --limit 4294967295 >"$work/out" 2>"$work/err" || status=$?
    end=$(date +%s.%N)
    [ "$status" = 0 ] || { echo "trace of $password failed with status $status" >&2; cat "$work/err" >&2; exit 1; }
    grep -q "^$tick	[^	]*	$position	" "$work/out" ||
      { echo "the planted batch (tick $tick, position $position) of $password was not found" >&2; exit 1; }
    grep -q "search complete" "$work/err" || { echo "trace of $password not complete" >&2; exit 1; }
    settings=$(sed -E 's/.*positions 1\.\.40, ([0-9]+) settings?;.*/\1/' "$work/err")
    printf '%-32s %-22s %8s %9.1f %8s  %s\n' "$name" "$tick/$position" "$n" \
      "$(echo "$end - $start" | bc -l)" "$(wc -l <"$work/out")" "$settings"
    echo "  $password" >>"$work/passwords"
  done
done
echo "passwords:"; sort -u "$work/passwords"
