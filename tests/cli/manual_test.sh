#!/usr/bin/env bash
# Every command that `lorvane-cli --help` lists is described in its manual
# page, so a new command cannot ship undocumented.
#   manual_test.sh LORVANE_CLI MANUAL_PAGE
set -euo pipefail
cli=$1 manual=$2
# The tag lines of the manual's lists (the line after ".TP") as plain
# text: without the font macro, quotes and roff's escaped hyphens.
heads=$(awk 'previous == ".TP" { print } { previous = $0 }' "$manual" |
  sed -e 's/\\-/-/g' -e 's/^\.[A-Z]* *//' -e 's/"//g' -e 's/\\f[A-Z]//g')
missing=0
count=0
while read -r command; do
  [[ -z $command ]] && continue
  count=$((count + 1))
  grep -qE -- "^${command}( |$)" <<<"$heads" || { echo "not in $manual: $command" >&2; missing=1; }
done < <("$cli" --help | awk '/^  [a-z-]/ {
  line = substr($0, 3)
  gap = index(line, "  ")
  if (gap > 0) line = substr(line, 1, gap - 1)
  n = split(line, word, " ")
  c = ""
  for (i = 1; i <= n && word[i] ~ /^[a-z-]+$/; i++) c = c (c == "" ? "" : " ") word[i]
  print c
}')
[[ $count -gt 5 ]] || { echo "the command list of --help was not found" >&2; exit 1; }
exit $missing
