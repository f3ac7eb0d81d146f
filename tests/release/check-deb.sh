#!/usr/bin/env bash
# Checks the Debian package of ostrevin-cli: packs it from the build tree and
# checks its name, file list and control fields, runs the program and its
# bash completion from the package's contents, renders its manual page without a warning, and has
# lintian find no error in it, and no tag of a program built unhardened.
#   check-deb.sh BUILD_DIR VERSION LICENSE
set -uo pipefail
build=${1:?build folder} version=${2:?version} license=${3:?LICENSE}

work=$(mktemp -d "${TMPDIR:-/tmp}/ostrevin-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "deb: $*" >&2; failed=1; }

if ! cpack --config "$build/CPackConfig.cmake" -B "$work/pack" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  exit 1
fi
arch=$(dpkg --print-architecture)
deb=$work/pack/ostrevin-cli_${version}_$arch.deb
if [ ! -f "$deb" ]; then
  echo "deb: $(basename "$deb") was not made; made: $(ls "$work/pack")" >&2
  exit 1
fi

expected="./usr/ ./usr/bin/ ./usr/bin/ostrevin-cli ./usr/share/ ./usr/share/bash-completion/
./usr/share/bash-completion/completions/ ./usr/share/bash-completion/completions/ostrevin-cli
./usr/share/doc/ ./usr/share/doc/ostrevin-cli/ ./usr/share/doc/ostrevin-cli/changelog.gz
./usr/share/doc/ostrevin-cli/copyright ./usr/share/man/ ./usr/share/man/man1/
./usr/share/man/man1/ostrevin-cli.1.gz"
expected=$(echo $expected)
listed=$(dpkg-deb -c "$deb" | awk '{print $6}' | LC_ALL=C sort | tr '\n' ' ')
[ "${listed% }" = "$expected" ] || fail "holds \"${listed% }\", not \"$expected\""
owners=$(dpkg-deb -c "$deb" | awk '{print $2}' | sort -u | tr '\n' ' ')
[ "$owners" = "root/root " ] || fail "its files belong to $owners, not root/root"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = ostrevin-cli ] || fail "Package is \"$(field Package)\""
[ "$(field Version)" = "$version" ] || fail "Version is \"$(field Version)\", not $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is \"$(field Architecture)\", not $arch"
[ "$(field Section)" = utils ] || fail "Section is \"$(field Section)\", not utils"
description=$(field Description)
summary=$(head -n1 <<<"$description")
long_lines=$(tail -n +2 <<<"$description" | grep -c .)
{ [ -n "$summary" ] && [ "${#summary}" -le 80 ]; } || fail "the short description \"$summary\" is empty or too long"
[ "$long_lines" -ge 2 ] || fail "the long description has $long_lines lines"

dpkg-deb -x "$deb" "$work/root" || exit 1
cli=$work/root/usr/bin/ostrevin-cli
if [ -x "$cli" ]; then
  batch=$("$cli" --tick 1000 --raw | od -An -c | tr -s ' \n' ' ')
  [ "$batch" = " 2 9 m 7 " ] || fail "the packaged ostrevin-cli printed \"$batch\" for --tick 1000 --raw"
  readelf -S "$cli" | grep -Eq '\.symtab|\.debug' && fail "usr/bin/ostrevin-cli is not stripped"
  # Depends is computed from the program: a versioned entry for the package
  # of every shared library it needs, and nothing else.
  depends=$(field Depends)
  needed=$(for lib in $(readelf -d "$cli" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p'); do
    path=$(ldconfig -p | awk -v l="$lib" '$1 == l && /x86-64|64bit|,/ {print $NF; exit}')
    [ -n "$path" ] && { dpkg -S "$path" || dpkg -S "$(realpath "$path")"; } 2>/dev/null | head -n1 | cut -d: -f1
  done | sort -u)
  [ -n "$needed" ] || fail "no package found for the libraries usr/bin/ostrevin-cli needs"
  for package in $needed; do
    [[ ", $depends," == *", $package (>= "[0-9]*")"* ]] || fail "Depends is \"$depends\", without a versioned $package"
  done
  entries=$(tr ',' '\n' <<<"$depends" | grep -c .)
  [ "$entries" -eq "$(wc -w <<<"$needed")" ] || fail "Depends is \"$depends\", not the packages of $(echo $needed)"
else
  fail "usr/bin/ostrevin-cli is not an executable in the package"
fi
cmp -s "$license" "$work/root/usr/share/doc/ostrevin-cli/copyright" || fail "the copyright file is not the license"
completion=$work/root/usr/share/bash-completion/completions/ostrevin-cli
if [ -f "$completion" ] && [ -x "$cli" ]; then
  "$(dirname "$0")/../completion_check.sh" "$completion" "$cli" >&2 || fail "the packaged bash completion does not complete as it should"
fi

page=$work/root/usr/share/man/man1/ostrevin-cli.1.gz
if [ -f "$page" ]; then
  warnings=$(zcat "$page" | groff -man -ww -z 2>&1)
  [ -z "$warnings" ] || fail "groff warns about the manual page: $warnings"
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >"$work/page.txt")
  [ -z "$warnings" ] || fail "man warns about the manual page: $warnings"
  grep -q 'EXIT STATUS' "$work/page.txt" || fail "the manual page did not render"
fi

# Down to its informational and pedantic tags: none about hardening (the
# program is built with the distribution's flags) or unneeded sections.
if lintian --fail-on error --display-info --pedantic "$deb" >"$work/lintian.txt" 2>&1; then
  grep -v 'running with root privileges' "$work/lintian.txt"
  grep -E 'hardening-|binary-has-unneeded-section' "$work/lintian.txt" >&2 &&
    fail "lintian finds the program not built as shipped programs are"
else
  cat "$work/lintian.txt" >&2
  fail "lintian reports an error"
fi

[ $failed -eq 0 ] && echo "deb: $(basename "$deb"): $(echo $listed | wc -w) entries, runs from its contents"
exit $failed
