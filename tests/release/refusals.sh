#!/usr/bin/env bash
# script/release refuses, before it sets up or builds anything, a tree whose
# packages it cannot date or reproduce, and lets the others through. Each
# case runs on a copy of the tree's files whose script/bootstrap only reports
# the date it is given, so a release let through stops there.
#   refusals.sh SOURCE_DIR
set -uo pipefail
source=$(realpath "${1:?source folder}")
. "$(dirname "$0")/tree.sh"
work=$(realpath "$(mktemp -d "${TMPDIR:-/tmp}/ostrevin-refusals.XXXXXX")")
trap 'rm -rf "$work"' EXIT
# A repository around the temporary folder must not count.
export GIT_CEILING_DIRECTORIES=$work
failed=0
commit_time=1700000000

# tree DIR: a copy of the tree's files in DIR whose bootstrap stops the release.
tree() {
  copy_tree "$source" "$1" || exit 1
  printf '#!/bin/sh\necho "bootstrap: SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH" >&2\nexit 3\n' \
    >"$1/script/bootstrap"
}
# checkout DIR: such a copy as the top of a repository of its own.
checkout() { tree "$1" && commit_tree "$1" "$commit_time" || exit 1; }

# expect WHAT DIR SOURCE_DATE_EPOCH STATUS STDERR: script/release of DIR,
# given that date (none if empty), exits with STATUS, writes exactly STDERR
# and nothing else, and makes no output folder.
expect() {
  local what=$1 dir=$2 epoch=$3 status=$4 stderr=$5 got=0
  rm -rf "$work/out"
  if [ -n "$epoch" ]; then
    env SOURCE_DATE_EPOCH="$epoch" "$dir/script/release" "$work/out" >"$work/stdout" 2>"$work/stderr" || got=$?
  else
    env -u SOURCE_DATE_EPOCH "$dir/script/release" "$work/out" >"$work/stdout" 2>"$work/stderr" || got=$?
  fi
  if [ "$got" != "$status" ] || [ "$(cat "$work/stderr")" != "$stderr" ] || [ -s "$work/stdout" ] ||
     [ -e "$work/out" ]; then
    echo "refusals: $what: expected status $status and on standard error:" >&2
    echo "$stderr" >&2
    echo "got status $got, standard output:" >&2
    cat "$work/stdout" >&2
    echo "standard error:" >&2
    cat "$work/stderr" >&2
    [ ! -e "$work/out" ] || echo "and $work/out was made" >&2
    failed=1
  fi
}
passes() { echo "bootstrap: SOURCE_DATE_EPOCH=$1"; }

checkout "$work/clean"
expect "a clean checkout, dated by its commit" "$work/clean" "" 3 "$(passes $commit_time)"

# Changes staged or not, and new files, are named; what git ignores is not.
checkout "$work/changed"
echo "a line more" >>"$work/changed/README.md"
git -C "$work/changed" rm -q LICENSE
mkdir "$work/changed/build" && touch "$work/changed/notes.txt" "$work/changed/build/CMakeCache.txt"
changed="script/release: $work/changed has changes that are not committed: its packages would carry the commit's date and version but other bytes. Commit or stash them first:
D  LICENSE
 M README.md
?? notes.txt"
expect "a checkout with changes" "$work/changed" "" 1 "$changed"
expect "a checkout with changes, given a date" "$work/changed" 1234 1 "$changed"

checkout "$work/many"
touch "$work/many/notes-"{01..12}.txt
expect "a checkout with many changes" "$work/many" "" 1 \
  "script/release: $work/many has changes that are not committed: its packages would carry the commit's date and version but other bytes. Commit or stash them first:
$(printf '?? notes-%02d.txt\n' {1..9})
... and 3 more"

# An export unpacked inside another repository, whose commit would date it.
mkdir "$work/outer" && echo "another project" >"$work/outer/README"
commit_tree "$work/outer" 1600000000 || exit 1
tree "$work/outer/exports/ostrevin"
expect "an export inside another repository" "$work/outer/exports/ostrevin" "" 1 \
  "script/release: $work/outer/exports/ostrevin is not the top of a git checkout but lies inside $work/outer, whose commit is not its own; set SOURCE_DATE_EPOCH to the release's time"
expect "an export inside another repository, given a date" "$work/outer/exports/ostrevin" 1234 3 "$(passes 1234)"

tree "$work/alone/ostrevin"
expect "a tree outside any repository" "$work/alone/ostrevin" "" 1 \
  "script/release: not a git checkout; set SOURCE_DATE_EPOCH to the release's time"
expect "a tree outside any repository, given a date" "$work/alone/ostrevin" 1234 3 "$(passes 1234)"

exit $failed
