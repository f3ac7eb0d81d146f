#!/usr/bin/env bash
# Times an audit of a list of 1,000 twelve-character passwords against one
# exhaustive trace of a twelve-character password, side by side in one run:
# both every tick, every position and every setting that can make the
# password, on every core (and on the thread counts asked for), taking turns
# at going first, run after run; the ratio audit/trace is taken within each
# run, and its median reported (the goal: at most 2). A third audit, of the
# same list without its planted lines (none that Ostrevin made, as in most
# lists), takes its turn too, with its own ratio to the trace.
#
#   bench/audit_benchmark.sh [--runs N] [--threads N]... [--program PATH] [--memory]
#
# --runs N        traces and audits on each thread count (default 1)
# --threads N     a thread count to time on besides one per core; may be
#                 repeated
# --program PATH  the ostrevin-cli to time (default: this tree's, built here
#                 with the native preset, build/native/cli/ostrevin-cli)
# --memory        instead, the peak resident memory of audits of 100, 1,000,
#                 4,000 and 10,000 random lines (the median of --runs runs
#                 each, as GNU time gives it for the process), and its growth
#                 per line, the least-squares slope
#
# The list is made afresh, the same every time: a few lines planted, each the
# last password of a batch that ostrevin-cli makes with settings of its own,
# and the rest lines of the dialog's key set (lower-case letters and digits)
# drawn from a fixed seed. The audit must report every planted line at its
# line number, with the planted batch among its matches, and for the traced
# password exactly the matches of the trace.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
jobs=4
runs=1
threads=("$(nproc)")
program=
memory=0

fail() {
  echo "audit_benchmark.sh: $*" >&2
  exit 1
}
usage() {
  echo "usage: bench/audit_benchmark.sh [--runs N] [--threads N]... [--program PATH] [--memory]" >&2
  exit 2
}
whole_number() { [[ $1 =~ ^[1-9][0-9]*$ ]] || fail "$2 takes a whole number above 0, not '$1'"; }

while [ $# -gt 0 ]; do
  case $1 in
    --runs) [ $# -ge 2 ] || usage; whole_number "$2" --runs; runs=$2; shift 2 ;;
    --threads) [ $# -ge 2 ] || usage; whole_number "$2" --threads; threads+=("$2"); shift 2 ;;
    --program) [ $# -ge 2 ] || usage; program=$2; shift 2 ;;
    --memory) memory=1; shift ;;
    *) usage ;;
  esac
done

work=$(mktemp -d "${TMPDIR:-/tmp}/ostrevin-audit-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

if [ -z "$program" ]; then
  echo "building this tree's ostrevin-cli ..."
  (cd "$here" && cmake --preset native >"$work/build.log" 2>&1 &&
    cmake --build --preset native -j "$jobs" --target ostrevin-cli >>"$work/build.log" 2>&1) ||
    { tail -n 30 "$work/build.log" >&2; fail "the native build failed"; }
  program=$here/build/native/cli/ostrevin-cli
fi
[ -x "$program" ] || fail "no program at $program"
status=0
"$program" --audit /dev/null </dev/null >/dev/null 2>"$work/probe.err" || status=$?
[ "$status" != 2 ] || { cat "$work/probe.err" >&2; fail "$program cannot audit a list"; }

length=12
# random_list LINES PLANTS: lines of the dialog's key set from a Lehmer
# generator (multiplier 16807, modulus 2^31 - 1, exact in any awk) with a
# fixed seed, but for the lines planted (line number, tab, password).
random_list() {
  awk -F '\t' -v lines="$1" -v length_=$length '
    NR == FNR { planted[$1] = $2; next }
    END {
      keys = "abcdefghijklmnopqrstuvwxyz0123456789"
      x = 20260101
      for (i = 1; i <= lines; i++) {
        line = ""
        for (j = 0; j < length_; j++) {
          x = (x * 16807) % 2147483647
          line = line substr(keys, x % 36 + 1, 1)
        }
        print (i in planted) ? planted[i] : line
      }
    }' "$2" /dev/null
}

if [ "$memory" = 1 ]; then
  echo "peak resident memory of audits of random lines ($runs run(s) each, median); program: $program"
  for n in 100 1000 4000 10000; do
    random_list $n /dev/null >"$work/list$n"
    for ((run = 1; run <= runs; run++)); do
      # GNU time, whose own few pages are all the audit's peak shares: a
      # child of a larger program takes that one's peak with it into exec.
      status=0
      /usr/bin/time -f %M -o "$work/peak" "$program" --audit "$work/list$n" >/dev/null 2>&1 || status=$?
      [ "$status" -le 1 ] || fail "the audit of $n lines failed"
      tail -n 1 "$work/peak"
    done | sort -n | awk -v n=$n '{ v[NR] = $1 } END { print n, v[int((NR + 1) / 2)] }'
  done | awk '{ printf "%6d lines: %6d KB\n", $1, $2; x += $1; y += $2 * 1024; xx += $1 * $1; xy += $1 * $2 * 1024; k++ }
    END { printf "growth: %.0f bytes a line\n", (k * xy - x * y) / (k * xx - x * x) }'
  exit 0
fi

# The list: line number | options that plant a batch (its last password).
lines=1000
plants=(
  "1|--tick 4294967295 --quantity 1 --keys all --case sensitive"
  "137|--tick 86400000 --quantity 40 --mode simple --method bitshift"
  "500|--tick 123456789 --quantity 2"
  "642|--tick 0 --quantity 20 --keys numbers --mode simple"
  "999|--tick 3600000 --quantity 7 --keys letters --case sensitive --method bitshift"
  "1000|--tick 2000000000 --quantity 12 --keys alnum --case sensitive --mode simple"
)
traced_line=500  # the dialog's start settings: the password traced alone

# Planted lines, one a line: line number, password, tick, position.
: >"$work/plants"
for plant in "${plants[@]}"; do
  line=${plant%%|*}
  options=${plant#*|}
  # shellcheck disable=SC2086
  password=$("$program" $options --length $length | tail -n 1)
  [ ${#password} = $length ] || fail "ostrevin-cli $options --length $length made '$password'"
  tick=$(sed -E 's/.*--tick ([0-9]+).*/\1/' <<<"$options")
  position=$(sed -E 's/.*--quantity ([0-9]+).*/\1/' <<<"$options")
  printf '%s\t%s\t%s\t%s\n' "$line" "$password" "$tick" "$position" >>"$work/plants"
done

random_list $lines "$work/plants" >"$work/list"
[ "$(wc -l <"$work/list")" = $lines ] || fail "the list has $(wc -l <"$work/list") lines, not $lines"
traced=$(awk -F '\t' -v line=$traced_line '$1 == line { print $2 }' "$work/plants")
random_list $lines /dev/null >"$work/unplanted"

# timed NAME STATUS COMMAND...: runs COMMAND with its output in $work/NAME.out
# and $work/NAME.err, fails unless it exits with STATUS; prints its seconds.
timed() {
  local name=$1 expected=$2 start end status=0
  shift 2
  start=$(date +%s.%N)
  "$@" >"$work/$name.out" 2>"$work/$name.err" || status=$?
  end=$(date +%s.%N)
  [ "$status" = "$expected" ] || { cat "$work/$name.err" >&2; fail "the $name failed with status $status: $*"; }
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f\n", e - s }'
}

# check_trace: the trace is complete and finds the planted batch.
check_trace() {
  local tick position
  read -r tick position < <(awk -F '\t' -v line=$traced_line '$1 == line { print $3, $4 }' "$work/plants")
  grep -q "search complete" "$work/trace.err" ||
    { cat "$work/trace.err" >&2; fail "the trace of $traced says its search is not complete"; }
  grep -q "^$tick	[^	]*	$position	" "$work/trace.out" ||
    fail "the trace of $traced did not find the planted batch (tick $tick, position $position)"
}

# check_audit: every match names a line of the list and that line's
# password; every planted line is reported at its number with its batch; the
# traced line's matches are the trace's.
check_audit() {
  awk -F '\t' '
    NR == FNR { list[FNR] = $0; next }
    !($1 in list) || list[$1] != $2 || NF < 6 {
      printf "audit_benchmark.sh: the audit printed a line that is not line number, password of that line, then the trace'\''s fields:\n%s\n", $0 > "/dev/stderr"
      exit 1
    }' "$work/list" "$work/audit.out" || exit 1
  awk -F '\t' '
    NR == FNR { missing[$0] = 1; next }
    { delete missing[$1 FS $2 FS $3 FS $5] }
    END {
      for (plant in missing) {
        split(plant, f, FS)
        printf "audit_benchmark.sh: the audit did not report line %s, %s, with its planted batch (tick %s, position %s)\n", f[1], f[2], f[3], f[4] > "/dev/stderr"
        failed = 1
      }
      exit failed
    }' "$work/plants" "$work/audit.out" || exit 1
  awk -F '\t' -v line=$traced_line '$1 == line' "$work/audit.out" | cut -f 3- | sort >"$work/audit.traced"
  sort "$work/trace.out" >"$work/trace.sorted"
  if ! cmp -s "$work/audit.traced" "$work/trace.sorted"; then
    echo "trace: $(wc -l <"$work/trace.sorted") matches; audit, line $traced_line: $(wc -l <"$work/audit.traced"); the first differences (< trace, > audit):" >&2
    diff "$work/trace.sorted" "$work/audit.traced" | grep '^[<>]' | head -n 10 >&2 || true
    fail "the audit's matches of line $traced_line, $traced, are not the trace's"
  fi
}

# check_unplanted: the audit of the list without its plants is complete and
# finds none of its random lines.
check_unplanted() {
  grep -q "^ostrevin-cli: $lines lines read: 0 matched, 0 impossible; 0 matches; search complete" \
    "$work/unplanted.err" ||
    { cat "$work/unplanted.err" >&2; fail "the audit of the unplanted list is not complete with no match"; }
}

median() {
  sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
range() {
  sort -g | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "(%.2f-%.2f)", lo, hi }'
}

echo "machine: $(nproc) cores, $(uname -m); program: $program"
echo "list: $lines lines of $length characters, planted at lines" \
  "$(cut -f 1 "$work/plants" | paste -sd ' ')"
echo "trace: line $traced_line, $traced, alone; $runs run(s) on each thread count"
turn=0
summary=()
for n in "${threads[@]}"; do
  : >"$work/trace.times"
  : >"$work/audit.times"
  : >"$work/unplanted.times"
  : >"$work/ratios"
  : >"$work/unplanted.ratios"
  for ((run = 1; run <= runs; run++)); do
    order=(trace audit unplanted)
    case $((turn % 3)) in
      1) order=(audit unplanted trace) ;;
      2) order=(unplanted trace audit) ;;
    esac
    turn=$((turn + 1))
    for which in "${order[@]}"; do
      case $which in
        trace) timed trace 0 "$program" --trace "$traced" --limit 4294967295 --threads "$n" ;;
        audit) timed audit 0 "$program" --audit "$work/list" --limit 4294967295 --threads "$n" ;;
        unplanted) timed unplanted 1 "$program" --audit "$work/unplanted" --threads "$n" ;;
      esac >>"$work/$which.times"
    done
    check_trace
    check_audit
    check_unplanted
    trace_s=$(tail -n 1 "$work/trace.times")
    audit_s=$(tail -n 1 "$work/audit.times")
    unplanted_s=$(tail -n 1 "$work/unplanted.times")
    ratio=$(awk -v a="$audit_s" -v t="$trace_s" 'BEGIN { printf "%.4f\n", a / t }')
    unplanted_ratio=$(awk -v a="$unplanted_s" -v t="$trace_s" 'BEGIN { printf "%.4f\n", a / t }')
    echo "$ratio" >>"$work/ratios"
    echo "$unplanted_ratio" >>"$work/unplanted.ratios"
    printf '  %2s threads, run %d of %d (%s first): trace %.2f s, audit %.2f s, audit/trace %.2f; unplanted %.2f s, unplanted/trace %.2f\n' \
      "$n" "$run" "$runs" "${order[0]}" "$trace_s" "$audit_s" "$ratio" "$unplanted_s" "$unplanted_ratio"
  done
  echo "  audit: $(tail -n 1 "$work/audit.err")"
  echo "  unplanted: $(tail -n 1 "$work/unplanted.err")"
  summary+=("$(printf '%7s %9.2f %9.2f %12.2f %14s %11.2f %16.2f %14s %14s %14s' "$n" \
    "$(median <"$work/trace.times")" "$(median <"$work/audit.times")" "$(median <"$work/ratios")" \
    "$(range <"$work/ratios")" \
    "$(median <"$work/unplanted.times")" "$(median <"$work/unplanted.ratios")" \
    "$(range <"$work/unplanted.ratios")" \
    "$(wc -l <"$work/trace.out")" "$(wc -l <"$work/audit.out")")")
done
echo "medians (goal: audit/trace at most 2):"
printf '%7s %9s %9s %12s %14s %11s %16s %14s %14s %14s\n' threads "trace s" "audit s" "audit/trace" "(range)" \
  "unplanted s" "unplanted/trace" "(range)" "trace matches" "audit matches"
printf '%s\n' "${summary[@]}"
echo "planted (line, password, tick, position):"
sed 's/^/  /' "$work/plants"
