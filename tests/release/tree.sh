# What the release checks share: the tree's files copied as a fresh clone or
# an export would hold them (tracked and new files, nothing git ignores), and
# such a copy made a repository of its own with one commit. Sourced.

# copy_tree SOURCE DEST
copy_tree() {
  mkdir -p "$2" &&
    git -C "$1" ls-files -z --cached --others --exclude-standard |
    (cd "$1" && tar --null --ignore-failed-read -T - -cf -) | tar -xf - -C "$2"
}

# commit_tree DIR TIME: DIR becomes a repository whose one commit, made at
# TIME (seconds since 1970), holds its files.
commit_tree() {
  git -C "$1" init -q &&
    git -C "$1" add -A &&
    GIT_COMMITTER_DATE="@$2 +0000" GIT_AUTHOR_DATE="@$2 +0000" \
      git -C "$1" -c user.name=Ostrevin -c user.email=ostrevin@example.org commit -q -m tree
}
