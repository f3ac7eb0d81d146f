#!/usr/bin/env bash
# Times exhaustive traces side by side: this tree's ostrevin-cli against an
# older commit's, for 20-character passwords planted in batches made by the
# tool itself, every tick, every position and every setting that can make
# the password, on every core and on 2 threads, in one run.
#
#   bench/trace_benchmark.sh [--old COMMIT | --windows | --no-old] [--runs N] [--threads N]...
#
# --old COMMIT  the older program's commit (default 715a9e3), exported with
#               git archive into a temporary folder and built there
# --windows     in the older program's place, this tree's Windows build,
#               build/windows/cli/ostrevin-cli.exe (built here with the
#               windows preset), run under Wine in a fresh 32-bit prefix of
#               its own whose wineserver is kept running; both programs'
#               times are then the search's own, from their summaries, so
#               that no trace pays for Wine's start of a process; its
#               "old/new" is Windows/native
# --runs N      traces of each password and thread count by each program
#               (default 1); the times and the ratio are medians over them
# --threads N   a thread count to trace on; may be repeated (default: one
#               per core, then 2)
# --no-old      this tree's program alone
#
# For each password and thread count the two programs trace back to back,
# on the same threads, taking turns at going first, and the ratio old/new is
# taken within each such pair. Every trace must be complete and find the
# planted batch, and the two programs must print the same set of match lines
# (in any order). This tree's program is build/native/cli/ostrevin-cli,
# built here with the native preset.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
jobs=4
old=715a9e3
runs=1
threads=()
with_old=1
windows=0

fail() {
  echo "trace_benchmark.sh: $*" >&2
  exit 1
}
usage() {
  echo "usage: bench/trace_benchmark.sh [--old COMMIT | --windows | --no-old] [--runs N] [--threads N]..." >&2
  exit 2
}
whole_number() { [[ $1 =~ ^[1-9][0-9]*$ ]] || fail "$2 takes a whole number above 0, not '$1'"; }

while [ $# -gt 0 ]; do
  case $1 in
    --old) [ $# -ge 2 ] || usage; old=$2; shift 2 ;;
    --runs) [ $# -ge 2 ] || usage; whole_number "$2" --runs; runs=$2; shift 2 ;;
    --threads) [ $# -ge 2 ] || usage; whole_number "$2" --threads; threads+=("$2"); shift 2 ;;
    --no-old) with_old=0; windows=0; shift ;;
    --windows) windows=1; with_old=1; shift ;;
    *) usage ;;
  esac
done
[ ${#threads[@]} -gt 0 ] || threads=("$(nproc)" 2)

work=$(mktemp -d "${TMPDIR:-/tmp}/ostrevin-trace-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
if [ $windows = 1 ]; then
  trap '"$here/tests/wine/prefix.sh" cleanup "$work/prefix" || true; rm -rf "$work"' EXIT
fi

# quiet LOG COMMAND...: runs COMMAND with its output in LOG, shown on failure.
quiet() {
  local log=$1
  shift
  "$@" >"$log" 2>&1 || { tail -n 30 "$log" >&2; fail "failed: $*"; }
}

if [ $windows = 1 ]; then
  echo "building this tree's ostrevin-cli and ostrevin-cli.exe ..."
elif [ $with_old = 1 ]; then
  commit=$(git -C "$here" rev-parse --verify --quiet "$old^{commit}") ||
    fail "no commit '$old' in $here's repository"
  echo "building this tree's ostrevin-cli and $old's ..."
else
  echo "building this tree's ostrevin-cli ..."
fi
(cd "$here" && quiet "$work/new.log" cmake --preset native &&
  quiet "$work/new.log" cmake --build --preset native -j "$jobs" --target ostrevin-cli)
new_program=$here/build/native/cli/ostrevin-cli
[ -x "$new_program" ] || fail "the native build made no $new_program"

programs=(new)
if [ $windows = 1 ]; then
  (cd "$here" && quiet "$work/old.log" cmake --preset windows &&
    quiet "$work/old.log" cmake --build --preset windows -j "$jobs" --target ostrevin-cli)
  windows_program=$here/build/windows/cli/ostrevin-cli.exe
  [ -f "$windows_program" ] || fail "the windows build made no $windows_program"
  quiet "$work/old.log" "$here/tests/wine/prefix.sh" setup "$work/prefix"
  export WINEPREFIX=$work/prefix WINEARCH=win32 WINEDEBUG=-all
  wineserver -p
  # Wine's C runtime writes CR LF; the lines are compared without the CR.
  cat >"$work/windows" <<EOF_WINDOWS
#!/usr/bin/env bash
set -o pipefail
wine "$windows_program" "\$@" | tr -d '\r'
EOF_WINDOWS
  chmod +x "$work/windows"
  old_program=$work/windows
  programs=(old new)
elif [ $with_old = 1 ]; then
  mkdir "$work/old"
  git -C "$here" archive "$commit" | tar -x -C "$work/old" || fail "cannot export $old"
  quiet "$work/old.log" env SOURCE_DATE_EPOCH=0 cmake -S "$work/old" -B "$work/old/build" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
  quiet "$work/old.log" cmake --build "$work/old/build" -j "$jobs" --target ostrevin-cli
  old_program=$work/old/build/cli/ostrevin-cli
  [ -x "$old_program" ] || fail "$old's build made no cli/ostrevin-cli"
  programs=(old new)
fi
program() { if [ "$1" = old ]; then echo "$old_program"; else echo "$new_program"; fi; }

# median: the median of the numbers on standard input, one a line.
median() {
  sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# trace WHICH PASSWORD THREADS TICK POSITION: one exhaustive trace by the old
# or new program, its sorted match lines in $work/WHICH.out; prints seconds.
trace() {
  local which=$1 password=$2 n=$3 tick=$4 position=$5 status=0 start end
  start=$(date +%s.%N)
  "$(program "$which")" --trace "$password" --threads "$n" --limit 4294967295 \
    >"$work/$which.raw" 2>"$work/$which.err" || status=$?
  end=$(date +%s.%N)
  [ "$status" = 0 ] || { cat "$work/$which.err" >&2; fail "the $which trace of $password on $n threads failed with status $status"; }
  grep -q "search complete" "$work/$which.err" ||
    { cat "$work/$which.err" >&2; fail "the $which trace of $password on $n threads says its search is not complete"; }
  grep -q "^$tick	[^	]*	$position	" "$work/$which.raw" ||
    fail "the $which trace of $password on $n threads did not find the planted batch (tick $tick, position $position)"
  sort "$work/$which.raw" >"$work/$which.out"
  if [ $windows = 1 ]; then
    # The search's own time, from its summary: Wine's start of a process
    # (about a tenth of a second here) is not the trace's.
    sed -nE 's/.*; ([0-9.]+) s on [0-9]+ threads?.*/\1/p' "$work/$which.err" | tail -n 1
  else
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f\n", e - s }'
  fi
}

# name | options that plant the batch (the password is its last one)
plants=(
  "dialog's key set, walk|--tick 123456789 --quantity 2 --length 20"
  "every key, both cases, walk|--tick 86400000 --quantity 13 --length 20 --keys all --case sensitive --method bitshift"
  "dialog's key set, draw|--tick 28800000 --quantity 26 --length 20 --mode simple"
)

echo "machine: $(nproc) cores, $(uname -m); $runs run(s) of each trace, medians"
echo "new: this tree, $new_program"
if [ $windows = 1 ]; then
  echo "old: this tree's Windows build under Wine, $windows_program"
elif [ $with_old = 1 ]; then
  echo "old: $old ($commit), built from a temporary export"
fi
if [ $with_old = 1 ]; then
  printf '%-28s %-12s %7s %9s %9s %8s %-14s %7s %s\n' \
    "password" "planted" "threads" "old s" "new s" "old/new" "(range)" "matches" "settings"
else
  printf '%-28s %-12s %7s %9s %7s %s\n' "password" "planted" "threads" "new s" "matches" "settings"
fi
turn=0
for plant in "${plants[@]}"; do
  name=${plant%%|*}
  options=${plant#*|}
  # shellcheck disable=SC2086
  password=$("$new_program" $options | tail -n 1)
  if [ $with_old = 1 ]; then
    # shellcheck disable=SC2086
    [ "$("$old_program" $options | tail -n 1)" = "$password" ] ||
      fail "the two programs make different batches for $options"
  fi
  tick=$(sed -E 's/.*--tick ([0-9]+).*/\1/' <<<"$options")
  position=$(sed -E 's/.*--quantity ([0-9]+).*/\1/' <<<"$options")
  for n in "${threads[@]}"; do
    : >"$work/old.times"
    : >"$work/new.times"
    : >"$work/ratios"
    for ((run = 0; run < runs; run++)); do
      order=("${programs[@]}")
      if [ $with_old = 1 ] && [ $((turn % 2)) = 1 ]; then order=(new old); fi
      turn=$((turn + 1))
      for which in "${order[@]}"; do
        trace "$which" "$password" "$n" "$tick" "$position" >>"$work/$which.times"
      done
      if [ $with_old = 1 ]; then
        if ! cmp -s "$work/old.out" "$work/new.out"; then
          echo "old: $(wc -l <"$work/old.out") match lines, new: $(wc -l <"$work/new.out"); the first differences (< old, > new):" >&2
          diff "$work/old.out" "$work/new.out" | grep '^[<>]' | head -n 10 >&2 || true
          fail "the old and new traces of $password on $n threads found different matches"
        fi
        paste "$work/old.times" "$work/new.times" | tail -n 1 |
          awk '{ printf "%.4f\n", $1 / $2 }' >>"$work/ratios"
      fi
    done
    matches=$(wc -l <"$work/new.out")
    settings=$(sed -nE 's/.*positions 1\.\.40, ([0-9]+) settings?;.*/\1/p' "$work/new.err")
    if [ $with_old = 1 ]; then
      range=$(sort -g "$work/ratios" | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "(%.2f-%.2f)", lo, hi }')
      printf '%-28s %-12s %7s %9.2f %9.2f %8.2f %-14s %7s %s\n' "$name" "$tick/$position" "$n" \
        "$(median <"$work/old.times")" "$(median <"$work/new.times")" "$(median <"$work/ratios")" \
        "$range" "$matches" "${settings:-?}"
    else
      printf '%-28s %-12s %7s %9.2f %7s %s\n' "$name" "$tick/$position" "$n" \
        "$(median <"$work/new.times")" "$matches" "${settings:-?}"
    fi
    echo "  $password" >>"$work/passwords"
  done
done
echo "passwords:"
sort -u "$work/passwords"
