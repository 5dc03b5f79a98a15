#!/usr/bin/env bash
# Every relative link of the tree's Markdown pages (the README and doc/)
# leads somewhere: to a file or folder that exists and, where the link names
# a heading (PAGE.md#heading, or #heading on the same page), to a heading of
# that page. Web addresses are left alone: only what this tree holds is
# checked.
#   tests/links.sh SOURCE_DIR
set -euo pipefail
cd "$1"

# The tree's pages: git's list where the tree is a checkout, every page but
# builds, node's modules and git's own otherwise.
pages() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard -- '*.md'
  else
    find . \( -name build -o -name node_modules -o -name .git \) -prune -o -name '*.md' -type f -print0
  fi
}

# A heading's anchor as the web's Markdown renderers make it: lower case,
# punctuation dropped, spaces as hyphens. (Letters beyond ASCII would be
# dropped too; the pages' headings have none.)
anchors() {
  sed -n 's/^#\{1,6\} \(.*\)$/\1/p' "$1" |
    LC_ALL=C tr '[:upper:]' '[:lower:]' | LC_ALL=C sed 's/[^a-z0-9 _-]//g; s/ /-/g'
}

broken=0 checked=0 count=0
while IFS= read -r -d '' page; do
  count=$((count + 1))
  dir=$(dirname "$page")
  # Each link's target, from "](target)": code spans taken out first.
  while IFS= read -r link; do
    checked=$((checked + 1))
    path=${link%%#*} fragment=""
    [[ $link == *'#'* ]] && fragment=${link#*#}
    target=$page
    [ -n "$path" ] && target=$dir/$path
    if [ ! -e "$target" ]; then
      echo "$page: $link: no such file" >&2
      broken=$((broken + 1))
    elif [ -n "$fragment" ] && [[ $target == *.md ]] && ! anchors "$target" | grep -qxF -- "$fragment"; then
      echo "$page: $link: no such heading in $target" >&2
      broken=$((broken + 1))
    fi
  done < <(sed "s/\`[^\`]*\`//g" "$page" | grep -o '](\([^()[:space:]]*\))' | sed 's/^](//; s/)$//' |
    grep -v '^[a-zA-Z][a-zA-Z0-9+.-]*:' || true)
done < <(pages)
[ "$count" -gt 0 ] || { echo "no Markdown page found in $PWD" >&2; exit 1; }
[ "$broken" -eq 0 ] || { echo "$broken of $checked links broken" >&2; exit 1; }
echo "$checked relative links in $count pages lead where they say"
