#!/usr/bin/env bash
# Saves with save_into.exe (the program's file writing, run under Wine in the
# prefix in WINEPREFIX) into files that only Linux can make or look at, and
# checks them from Linux:
#   save_keeps_file.sh links SAVE_INTO.exe
#     a chmod 600 file stays 600; a symbolic link stays a link and the file it
#     names gets the batch; both names of a hard link show it; a 255-character
#     path at a drive root saves, as a new file and over an old one.
#   save_keeps_file.sh targets SAVE_INTO.exe
#     a name outside the ANSI code page gets the batch and its look-alike
#     does not; a copy aside kept after a failure is named after the file and
#     no other user can read it; a save through a dangling symbolic link that
#     fails leaves no file behind; devices and pipes are written as they are;
#     a save over a 5 GiB file is as quick as any and its failure puts the
#     old bytes and length back.
#   save_keeps_file.sh full SAVE_INTO.exe
#     needs root (a tmpfs is mounted; exit 77, skipped, without): where the
#     folder has no inode or no block to spare for a copy, a save over a file
#     still works; a write that finds no room fails, and the file keeps its
#     old bytes. Nothing of the program's is left in the folder or in the
#     temporary folder.
set -uo pipefail
mode=${1:?links or full}
tool=${2:?save_into.exe}
: "${WINEPREFIX:?the Wine prefix to run in}"
# Wine reads the arguments' bytes and makes file names in the locale's
# character set: UTF-8, so that a name outside ASCII is the name it is.
export LC_ALL=C.UTF-8

work=$(mktemp -d "${TMPDIR:-/tmp}/ostrevin-save.XXXXXX")
temporary=$work/temp
mkdir "$temporary"
mounts=()
drive=
cleanup() {
  for folder in "${mounts[@]}"; do umount "$folder" 2>/dev/null || umount -l "$folder"; done
  [ -n "$drive" ] && rm -f "$drive"
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

BATCH='abcd      efgh      '
OLD='old batch      kept whole      '
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

windows_path() { printf 'Z:%s' "$(realpath -m "$1" | tr / '\\')"; }

# save [--fail STEPS] WINDOWS-PATH [TEXT]: the tool's exit status, saving
# TEXT (the batch when not given), with STEPS made to fail; its report is in
# $work/report.
save() {
  local fail=()
  if [ "$1" = --fail ]; then fail=(--fail "$2"); shift 2; fi
  timeout 60 wine "$tool" "${fail[@]}" "$1" "${2:-$BATCH}" "$(windows_path "$temporary")\\" \
    >"$work/report" 2>&1 </dev/null
}

# holds FILE BYTES WHAT
holds() {
  printf %s "$2" | cmp -s - "$1" || fail "$3: $1 holds '$(cat "$1" 2>/dev/null)', expected '$2'"
}

# only FOLDER NAMES... WHAT: the folder holds these names, the temporary
# folder nothing.
only() {
  local folder=$1 what=${*: -1} expected actual
  expected=$(printf '%s\n' "${@:2:$#-2}" | sort)
  actual=$(ls -A "$folder" | sort)
  [ "$actual" = "$expected" ] || fail "$what: $folder holds ${actual//$'\n'/ }, expected ${expected//$'\n'/ }"
  [ -z "$(ls -A "$temporary")" ] || fail "$what: left in the temporary folder: $(ls -A "$temporary")"
}

saves() { save "$1" || fail "$2: not saved: $(cat "$work/report")"; }

# fails_to_save [--fail STEPS] WINDOWS-PATH WHAT: the save must fail, and its
# report must not speak of a kept copy.
fails_to_save() {
  local fail=()
  if [ "$1" = --fail ]; then fail=(--fail "$2"); shift 2; fi
  if save "${fail[@]}" "$1"; then
    fail "$2: the save is said to have worked"
  elif grep -q 'kept in' "$work/report"; then
    fail "$2: the report speaks of a kept copy: $(cat "$work/report")"
  fi
}

links() {
  local files=$work/files
  mkdir "$files"
  printf %s "$OLD" >"$files/private.txt"
  chmod 600 "$files/private.txt"
  saves "$(windows_path "$files/private.txt")" "chmod 600"
  holds "$files/private.txt" "$BATCH" "chmod 600"
  [ "$(stat -c %a "$files/private.txt")" = 600 ] ||
    fail "chmod 600: the file is $(stat -c %a "$files/private.txt") after the save"

  printf %s "$OLD" >"$files/real.txt"
  ln -s real.txt "$files/link.txt"
  saves "$(windows_path "$files")\\link.txt" "symbolic link"
  [ -L "$files/link.txt" ] && [ "$(readlink "$files/link.txt")" = real.txt ] ||
    fail "symbolic link: link.txt is no longer a link to real.txt"
  holds "$files/real.txt" "$BATCH" "symbolic link"

  printf %s "$OLD" >"$files/one.txt"
  ln "$files/one.txt" "$files/two.txt"
  saves "$(windows_path "$files/one.txt")" "hard link"
  holds "$files/one.txt" "$BATCH" "hard link"
  holds "$files/two.txt" "$BATCH" "hard link"
  [ "$(stat -c %i "$files/one.txt")" = "$(stat -c %i "$files/two.txt")" ] ||
    fail "hard link: one.txt and two.txt are two files now"
  only "$files" link.txt one.txt private.txt real.txt two.txt "links"

  # A drive letter for a folder of its own: the name is 252 characters, the
  # path with "Y:\" 255, the most the save dialog returns.
  local root=$work/root letter
  mkdir "$root"
  for letter in y x w v u; do
    if [ ! -e "$WINEPREFIX/dosdevices/$letter:" ] && [ ! -L "$WINEPREFIX/dosdevices/$letter:" ]; then
      drive=$WINEPREFIX/dosdevices/$letter:
      break
    fi
  done
  [ -n "$drive" ] || { fail "no free drive letter in $WINEPREFIX/dosdevices"; return; }
  ln -s "$root" "$drive"
  local name
  name=$(printf 'n%.0s' $(seq 248)).txt
  local path="${letter^^}:\\$name"
  [ ${#path} -eq 255 ] || fail "the root path has ${#path} characters, not 255"
  saves "$path" "255 characters at a drive root, new"
  holds "$root/$name" "$BATCH" "255 characters at a drive root, new"
  printf %s "$OLD" >"$root/$name"
  saves "$path" "255 characters at a drive root, over an old file"
  holds "$root/$name" "$BATCH" "255 characters at a drive root, over an old file"
  only "$root" "$name" "drive root"
}

targets() {
  local names=$work/names typed
  mkdir "$names"
  # Each typed name and the look-alike the ANSI forms would make of it.
  local -A look_alike=([Ωmega.txt]=Omega.txt [Ａlpha.txt]=Alpha.txt [Łodz.txt]=Lodz.txt)
  for typed in "${!look_alike[@]}"; do printf %s "$OLD" >"$names/${look_alike[$typed]}"; done
  for typed in "${!look_alike[@]}" "${!look_alike[@]}"; do
    saves "$(windows_path "$names")\\$typed" "$typed"
    holds "$names/$typed" "$BATCH" "$typed"
    holds "$names/${look_alike[$typed]}" "$OLD" "$typed: its look-alike ${look_alike[$typed]}"
  done
  only "$names" "${!look_alike[@]}" "${look_alike[@]}" "names outside the ANSI code page"

  # Writing and putting back fail: the copy of the old bytes the batch was
  # written over is kept beside the file, named after it, and the report
  # names both. No other user may read it: its mode, while it exists.
  printf %s "$OLD" >"$names/Ωmega.txt"
  local copy mode
  if save --fail write,put-back "$(windows_path "$names")\\Ωmega.txt"; then
    fail "kept copy: the save is said to have worked"
  fi
  grep -q 'saved to$' "$work/report" && grep -qF 'Ωmega.txt' "$work/report" ||
    fail "kept copy: the report does not name Ωmega.txt: $(cat "$work/report")"
  copy=$(cd "$names" && ls -A | grep -x 'Ωmega\.txt\.ostrevin-old-[0-9A-F]\{4\}\.tmp')
  if [ -z "$copy" ]; then
    fail "kept copy: none named after Ωmega.txt beside it: $(ls -A "$names")"
  else
    grep -qF "kept in" "$work/report" && [ "$(tail -n 1 "$work/report")" = "$(windows_path "$names/$copy")" ] ||
      fail "kept copy: the report does not say where it is: $(cat "$work/report")"
    mode=$(stat -c %a "$names/$copy")
    [ "$(stat -c %u "$names/$copy")" = "$(id -u)" ] && (( (8#$mode & 8#047) == 0 )) ||
      fail "kept copy: others may read it: mode $mode, owner $(stat -c %U "$names/$copy")"
    chmod u+r "$names/$copy"
    holds "$names/$copy" "${OLD:0:${#BATCH}}" "kept copy: the old bytes the batch covered"
    rm -f "$names/$copy"
  fi

  # A symbolic link to a missing file: a failed save makes no file; one that
  # works makes the file the link names.
  local links=$work/dangling
  mkdir "$links"
  ln -s missing.txt "$links/link.txt"
  for step in write flush; do
    fails_to_save --fail "$step" "$(windows_path "$links")\\link.txt" "dangling link, $step fails"
    [ ! -e "$links/missing.txt" ] || fail "dangling link, $step fails: missing.txt is made"
  done
  saves "$(windows_path "$links")\\link.txt" "dangling link"
  holds "$links/missing.txt" "$BATCH" "dangling link"
  [ "$(readlink "$links/link.txt")" = missing.txt ] || fail "dangling link: link.txt is no longer the link"
  only "$links" link.txt missing.txt "dangling link"

  # Devices and pipes are written as they are: no copy, no cut, nothing
  # left, and an endless one is no endless copy.
  local devices=$work/devices target
  mkdir "$devices"
  for target in NUL 'Z:\dev\null' 'Z:\dev\zero' 'Z:\dev\zero.' "$(windows_path "$devices")\\NUL.txt"; do
    saves "$target" "device $target"
  done
  fails_to_save 'Z:\dev\full' "a full device"
  grep -q '(error 112)' "$work/report" || fail "a full device: the report gives no disk-full error: $(cat "$work/report")"
  mkfifo "$devices/pipe"
  timeout 60 cat "$devices/pipe" >"$work/from-pipe" &
  local reader=$!
  saves "$(windows_path "$devices")\\pipe" "a pipe"
  wait "$reader"
  holds "$work/from-pipe" "$BATCH" "a pipe: its reader"
  only "$devices" pipe "devices"

  # A 5 GiB file (sparse): the save takes what one over a small file takes,
  # with a copy of the batch's length, and a failed one puts it all back.
  local big=$work/big started
  mkdir "$big"
  printf %s "$OLD" >"$big/big.txt"
  truncate -s 5G "$big/big.txt"
  fails_to_save --fail cut "$(windows_path "$big/big.txt")" "5 GiB, the cut fails"
  [ "$(stat -c %s "$big/big.txt")" = $((5 << 30)) ] && head -c ${#OLD} "$big/big.txt" | cmp -s - <(printf %s "$OLD") ||
    fail "5 GiB, the cut fails: the old bytes and length are not back"
  started=$(date +%s%N)
  saves "$(windows_path "$big/big.txt")" "5 GiB"
  local took=$(( ($(date +%s%N) - started) / 1000000 ))
  holds "$big/big.txt" "$BATCH" "5 GiB"
  [ "$took" -lt 10000 ] || fail "5 GiB: the save took $took ms"
  only "$big" big.txt "5 GiB"
}

# mount_tmpfs FOLDER OPTIONS: false when the system refuses.
mount_tmpfs() {
  mkdir "$1"
  mount -t tmpfs -o "$2" tmpfs "$1" || return 1
  mounts+=("$1")
}

full() {
  if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: mounting a full folder needs root"
    exit 77
  fi
  local inodes=$work/no-inode blocks=$work/no-block
  if ! mount_tmpfs "$inodes" size=64k,nr_inodes=4,mode=0755 || ! mount_tmpfs "$blocks" size=64k,mode=0755; then
    echo "skipped: a tmpfs cannot be mounted here"
    exit 77
  fi

  # The folder itself takes one inode and old.txt another; fill the rest.
  printf %s "$OLD" >"$inodes/old.txt"
  for n in $(seq 10); do touch "$inodes/filler$n" 2>/dev/null || break; done
  local fillers
  fillers=$(cd "$inodes" && ls filler*)
  if touch "$inodes/one-more" 2>/dev/null; then fail "the folder $inodes still takes new files"; fi
  saves "$(windows_path "$inodes/old.txt")" "no inode to spare"
  holds "$inodes/old.txt" "$BATCH" "no inode to spare"
  only "$inodes" old.txt $fillers "no inode to spare"

  # Two files of one full block each, then no block to spare: no copy fits
  # beside them. A batch fits in the block it replaces; a longer text does
  # not, fails half-way, and the old bytes must be put back.
  local page
  page=$(printf 'o%.0s' $(seq 4096))
  printf %s "$page" >"$blocks/first.txt"
  printf %s "$page" >"$blocks/second.txt"
  dd if=/dev/zero of="$blocks/filler" bs=4k 2>/dev/null
  saves "$(windows_path "$blocks/first.txt")" "no block to spare, a batch"
  holds "$blocks/first.txt" "$BATCH" "no block to spare, a batch"
  local what text
  text=$(printf 'p%.0s' $(seq 8192))
  for what in "more than there is room for" "a new file"; do
    local target=$blocks/second.txt
    [ "$what" = "a new file" ] && target=$blocks/new.txt
    if save "$(windows_path "$target")" "$text"; then
      fail "no block to spare, $what: the save is said to have worked"
    elif ! grep -q '(error 112)' "$work/report"; then
      fail "no block to spare, $what: the report gives no disk-full error: $(cat "$work/report")"
    fi
  done
  holds "$blocks/second.txt" "$page" "no block to spare, more than there is room for"
  only "$blocks" filler first.txt second.txt "no block to spare"
}

case $mode in
  links) links ;;
  targets) targets ;;
  full) full ;;
  *) echo "usage: $0 links|targets|full SAVE_INTO.exe" >&2; exit 2 ;;
esac
[ "$failures" -eq 0 ] || { echo "$failures checks failed"; exit 1; }
echo "all checks passed"
