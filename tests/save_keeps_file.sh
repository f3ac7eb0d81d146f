#!/usr/bin/env bash
# Saves with save_into.exe (the program's file writing, run under Wine in the
# prefix in WINEPREFIX) into files that only Linux can make or look at, and
# checks them from Linux:
#   save_keeps_file.sh links SAVE_INTO.exe
#     a chmod 600 file stays 600; a symbolic link stays a link and the file it
#     names gets the batch; both names of a hard link show it; a 255-character
#     path at a drive root saves, as a new file and over an old one.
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

# save WINDOWS-PATH [TEXT]: the tool's exit status, saving TEXT (the batch
# when not given); its report is in $work/report.
save() {
  timeout 60 wine "$tool" "$1" "${2:-$BATCH}" "$(windows_path "$temporary")\\" >"$work/report" 2>&1 </dev/null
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
  full) full ;;
  *) echo "usage: $0 links|full SAVE_INTO.exe" >&2; exit 2 ;;
esac
[ "$failures" -eq 0 ] || { echo "$failures checks failed"; exit 1; }
echo "all checks passed"
