#!/usr/bin/env bash
# Builds the release twice and compares the results byte for byte, each time
# from a copy of the tree's files as they stand (so that changes not yet
# committed are built too): once as a repository of its own, dated by its
# one commit made at the time of the tree's, and once, later, unpacked inside
# another repository, in another folder, with that time given, another time
# zone, another umask and the output folder named from where it is run. The
# programs, the packages and SHA256SUMS must match.
#   reproducible.sh SOURCE_DIR
set -uo pipefail
source=$(realpath "${1:?source folder}")
. "$(dirname "$0")/tree.sh"
work=$(realpath "$(mktemp -d "${TMPDIR:-/tmp}/ostrevin-repro.XXXXXX")")
trap 'rm -rf "$work"' EXIT
# A repository around the temporary folder must not count.
export GIT_CEILING_DIRECTORIES=$work

if ! epoch=$(git -C "$source" log -1 --format=%ct); then
  echo "reproducible: $source is not a git checkout" >&2
  exit 1
fi

checkout=$work/checkout
copy_tree "$source" "$checkout" && commit_tree "$checkout" "$epoch" || exit 1
if ! env -u SOURCE_DATE_EPOCH "$checkout/script/release" "$work/first" >"$work/first.txt" 2>"$work/first.err"; then
  cat "$work/first.txt" "$work/first.err" >&2
  exit 1
fi

mkdir -p "$work/elsewhere" && git -C "$work/elsewhere" init -q || exit 1
copy=$work/elsewhere/exports/ostrevin-copy
copy_tree "$source" "$copy" || exit 1
# OUT given relative to the folder it is run from.
if ! (cd "$work" && umask 077 && SOURCE_DATE_EPOCH=$epoch TZ=Pacific/Chatham "$copy/script/release" second) \
    >"$work/second.txt" 2>"$work/second.err"; then
  cat "$work/second.txt" "$work/second.err" >&2
  exit 1
fi

failed=0
(cd "$work/first/packages" && sha256sum --quiet -c SHA256SUMS) || { echo "reproducible: SHA256SUMS does not match the packages" >&2; failed=1; }
files=$(cd "$work/first" && ls packages/* native/cli/ostrevin-cli windows/ui/Ostrevin.exe windows/cli/ostrevin-cli.exe)
for file in $files; do
  if ! cmp "$work/first/$file" "$work/second/$file"; then
    echo "reproducible: $file differs between the two builds" >&2
    failed=1
  fi
done
hashes() { awk '{print $1}' "$1"; }
if [ "$(hashes "$work/first.txt")" != "$(hashes "$work/second.txt")" ]; then
  echo "reproducible: the two runs printed different hashes:" >&2
  cat "$work/first.txt" "$work/second.txt" >&2
  failed=1
fi
[ $failed -eq 0 ] && echo "reproducible:" $files
exit $failed
