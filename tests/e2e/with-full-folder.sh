#!/usr/bin/env bash
# Runs an end-to-end driver with one more argument: the Windows path of a file
# in a folder where no new file can be made, a tiny tmpfs whose every inode is
# taken. Mounting needs root; without it, or when the mount is refused, the
# driver does not run and the script exits with code 77, which ctest reports
# as a skipped test.
#   with-full-folder.sh RUN-E2E.sh DRIVER.exe OSTREVIN.exe [driver arguments...]
# The file holds "old batch" and "kept whole", each followed by six spaces,
# the bytes the driver expects to find there before it saves.
set -uo pipefail
run=${1:?run-e2e.sh}
shift

skip() {
  echo "e2e: $1; the save into a full folder is skipped" >&2
  exit 77
}

[ "$(id -u)" -eq 0 ] || skip "not root, so no full folder can be mounted"

folder=$(mktemp -d "${TMPDIR:-/tmp}/ostrevin-full.XXXXXX")
mounted=
cleanup() {
  if [ -n "$mounted" ]; then umount "$folder" 2>/dev/null || umount -l "$folder"; fi
  rmdir "$folder"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

mount -t tmpfs -o size=64k,nr_inodes=4,mode=0755 tmpfs "$folder" || skip "a tmpfs cannot be mounted here"
mounted=1
printf 'old batch      kept whole      ' > "$folder/old.txt"
# The folder itself takes one inode and old.txt another; fill the rest.
for n in $(seq 10); do touch "$folder/filler$n" 2>/dev/null || break; done
if touch "$folder/one-more" 2>/dev/null; then
  echo "e2e: the folder $folder still takes new files" >&2
  exit 1
fi

"$run" "$@" "Z:$(realpath "$folder/old.txt" | tr / '\\')"
