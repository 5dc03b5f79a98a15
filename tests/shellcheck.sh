#!/usr/bin/env bash
# Every shell script in the tree passes shellcheck, with the settings of
# .shellcheckrc: each file named *.sh and each whose first line runs it
# under sh, bash or dash. The scripts are looked for at every run, so a new
# one is checked as soon as it is in the tree.
#   tests/shellcheck.sh SOURCE_DIR
set -euo pipefail
cd "$1"

# The tree's files: git's list where the tree is a checkout (which leaves
# out what .gitignore names, builds among them), every file but builds,
# node's modules and git's own otherwise.
files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard
  else
    find . \( -name build -o -name node_modules -o -name .git \) -prune -o -type f -print0
  fi
}

scripts=()
while IFS= read -r -d '' f; do
  [ -f "$f" ] || continue
  first=""
  IFS= read -r first <"$f" || true
  if [[ $f == *.sh || $first =~ ^'#!'.*[/\ ](ba|da)?sh([[:space:]]|$) ]]; then
    scripts+=("$f")
  fi
done < <(files)
[ ${#scripts[@]} -gt 0 ] || { echo "no shell script found in $PWD" >&2; exit 1; }
shellcheck -x "${scripts[@]}"
echo "shellcheck passes on ${#scripts[@]} scripts: ${scripts[*]}"
