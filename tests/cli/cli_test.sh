#!/usr/bin/env bash
# The command-line tool end to end: exit codes, JSON, byte-exact round trips.
# Usage: cli_test.sh LORVANE_CLI SOURCE_DIR
set -u
cli=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() {  # check DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failures=$((failures + 1)); fi
}
json() { python3 -c "import json,sys; d=json.load(open('$1')); sys.exit(0 if ($2) else 1)"; }

python3 "$src/scripts/gen_archive" "$work/base" --articles 40 --seed 7 --no-pages >/dev/null

"$cli" tree dump "$work/base/tree.info" >"$work/dump.json"
check "tree dump of a good file exits 0" test $? -eq 0
check "the dump says loaded and lists the roots" json "$work/dump.json" 'd["loaded"] and len(d["roots"]) > 0'
"$cli" tree from-json "$work/dump.json" "$work/again.info"
check "tree from-json exits 0" test $? -eq 0
check "dump and from-json give the file back byte for byte" cmp -s "$work/base/tree.info" "$work/again.info"

head -c 300 "$work/base/tree.info" >"$work/cut.info"
"$cli" tree dump "$work/cut.info" >"$work/cut.json"
check "a damaged file exits 1" test $? -eq 1
check "its dump says not loaded" json "$work/cut.json" 'not d["loaded"]'

printf '{"roots":[{"values":["\\u65e5"]}]}' >"$work/bad.json"
"$cli" tree from-json "$work/bad.json" "$work/x.info" 2>"$work/err"
check "a text without a Windows-1251 form is a usage error" test $? -eq 2
check "and writes no file" test ! -e "$work/x.info"
check "the error is one line" test "$(wc -l <"$work/err")" -eq 1

"$cli" outline "$src/sample/base" >"$work/outline.json"
check "outline of the sample exits 0" test $? -eq 0
check "the sample imports without problems" json "$work/outline.json" \
  'not d["problems"] and len(d["roots"]) >= 8 and d["missing"] == [] and d["no_name"] == []'
check "outline wrote nothing" test -z "$(cd "$src/sample/base" && git status --porcelain . 2>/dev/null)"

cp "$work/base/tree.info" "$work/base/tree.first"
cp "$work/base/tree.info" "$work/base/tree_20050131.day"
cp "$work/base/tree.info" "$work/base/mine.tree"
"$cli" backups "$work/base" >"$work/backups.json"
check "backups exits 0" test $? -eq 0
check "backups lists the restore window's entries in order" json "$work/backups.json" \
  '[e["label"] for e in d] == ["Первоначальный вид дерева", "Копия за 31.01.2005", "Файл mine.tree"] and [e["file"] for e in d] == ["tree.first", "tree_20050131.day", "mine.tree"]'

"$cli" tree dump 2>/dev/null
check "a missing argument is a usage error" test $? -eq 2

# A tree file must be an existing regular file, not a folder that reads as
# an empty, damaged catalogue.
for name in "" . .. "$work" "$work/none.info"; do
  "$cli" tree dump "$name" >"$work/out" 2>"$work/err"
  check "tree dump of '$name' fails" test $? -eq 1
  check "and says a tree file is missing" grep -q "no such tree file" "$work/err"
  check "and prints no dump" test ! -s "$work/out"
  "$cli" search "$work/base" --query x --tree "$name" >/dev/null 2>"$work/err"
  check "search --tree '$name' fails saying so" grep -q "no such tree file" "$work/err"
done

check "words splits a query at spaces and drops stop words and single letters" \
  test "$("$cli" words '  Паскаль,  Модула и Z+ ')" = "$(printf 'Паскаль\nМодула')"
check "words of a query of stop words prints nothing" test -z "$("$cli" words 'и в или')"
check "stem prints one stem a line, an empty one too" \
  test "$("$cli" stem программирование aeiou 'базы данных' Ёлка | tr '\n' '|')" = "грамм||базы д|ёлк|"
check "contains: only the first occurrence is judged with --whole" \
  test "$("$cli" contains data 'metadata data' --whole)" = no
check "contains: case-free by default" test "$("$cli" contains tform.create TForm.Create)" = yes
check "contains: --case compares unchanged" test "$("$cli" contains --case tform.create TForm.Create)" = no
check "contains: a needle after -- may start with --" test "$("$cli" contains -- --x a--x)" = yes
"$cli" stem 日 >/dev/null 2>&1
check "a word without a Windows-1251 form is a usage error" test $? -eq 2
"$cli" contains needle 2>/dev/null
check "contains without a text is a usage error" test $? -eq 2

page="$src/sample/base/alpha_blending.html"
"$cli" highlight "$src/sample/base" alpha_blending.html --word Lorvane архив --out "$work/hl.html"
check "highlight exits 0" test $? -eq 0
iconv -f cp1251 -t utf-8 "$work/hl.html" >"$work/hl.txt"
check "a found word is marked" \
  grep -q '<span style="background-color: Yellow"><font color=maroon>Lorvane</font></span> 6 Pro\.' "$work/hl.txt"
check "a Russian word given in UTF-8 is marked" grep -q 'из <span style="background-color: Yellow"><font color=maroon>архив</font></span>а ' "$work/hl.txt"
check "the banner, title bar and footer mail lines are unchanged" \
  test "$(grep -a -e '^<!-- {' -e 'mailto:' -e 'bg_title' "$page")" = "$(grep -a -e '^<!-- {' -e 'mailto:' -e 'bg_title' "$work/hl.html")"
check "the copy keeps CR LF line ends" test "$(grep -c $'\r$' "$work/hl.html")" -eq "$(wc -l <"$work/hl.html")"
"$cli" highlight "$src/sample/base" alpha_blending.html --word color --whole --case --out "$work/attr.html"
check "an attribute name is never marked: the copy equals the page" cmp -s "$page" "$work/attr.html"
"$cli" highlight "$src/sample/base" no_such_page.html --word Lorvane --out "$work/none.html" 2>/dev/null
check "a missing page exits 1" test $? -eq 1
check "and writes nothing" test ! -e "$work/none.html"
"$cli" highlight "$src/sample/base" alpha_blending.html --word Lorvane 2>/dev/null
check "highlight without --out is a usage error" test $? -eq 2
check "highlight wrote nothing into the sample" test -z "$(cd "$src/sample/base" && git status --porcelain . 2>/dev/null)"


# The search pass and the filtered views on a generated archive with pages.
python3 "$src/scripts/gen_archive" "$work/pages" --articles 60 --seed 5 >/dev/null
"$cli" search "$work/pages" --query 'очереди' --kind exact --text >"$work/found.txt"
check "search exits 0" test $? -eq 0
# The same question answered line by line in Python, for every article page.
"$cli" view "$work/pages" index | cut -f1 >"$work/all.txt"
check "view index lists every article" test "$(wc -l <"$work/all.txt")" -eq 60
python3 - "$work/pages" "$work/all.txt" >"$work/expected.txt" <<'PY'
import sys
base, names = sys.argv[1], open(sys.argv[2], encoding="utf-8").read().split()
for name in names:
    lines = open(f"{base}/{name}", "rb").read().decode("cp1251").replace("\r\n", "\n").split("\n")
    if any("очереди" in line.lower() for line in lines):
        print(name)
PY
check "a text search finds the pages whose lines hold the phrase, in catalogue order" \
  test "$(cut -f1 "$work/found.txt")" = "$(cat "$work/expected.txt")"
check "it finds some but not all" test "$(wc -l <"$work/found.txt")" -gt 0 -a "$(wc -l <"$work/found.txt")" -lt 60
check "each line is a file name, a tab and the title" \
  test "$(grep -c -P '^[a-z_0-9]+\.html\t.+$' "$work/found.txt")" -eq "$(wc -l <"$work/found.txt")"
check "--case finds no lower-case windows in titles" test -z "$("$cli" search "$work/pages" --query windows --case)"
check "a title search without --case ignores case" \
  test "$("$cli" search "$work/pages" --query windows | wc -l)" -eq "$("$cli" search "$work/pages" --query Windows | wc -l)"
check "--state read finds nothing in an archive of unread articles" \
  test -z "$("$cli" search "$work/pages" --query Windows --state read)"
check "view unread of that archive is the index" test "$("$cli" view "$work/pages" unread)" = "$("$cli" view "$work/pages" index)"
check "view favourite of it is empty" test -z "$("$cli" view "$work/pages" favourite)"
"$cli" search "$work/pages" --query x --kind some 2>/dev/null
check "an unknown kind is a usage error" test $? -eq 2

# The page-text index: built in the cache folder; a search finds the same
# rows with it as without it, also after a page changed.
export XDG_CACHE_HOME="$work/cache"
touch -d '1 hour ago' "$work/pages"/*.html
"$cli" index "$work/pages" >"$work/index.json"
check "index exits 0" test $? -eq 0
check "index prints its figures" json "$work/index.json" \
  'd["pages"] == 60 and d["bytes"] > 0 and d["index_bytes"] > 0 and d["seconds"] >= 0'
check "the index lies in the cache folder" compgen -G "$work/cache/lorvane/pages-*.idx"
same_rows() {  # same_rows QUERY KIND [OPTIONS...]
  local q=$1 kind=$2
  shift 2
  test "$("$cli" search "$work/pages" --query "$q" --kind "$kind" --text "$@")" = \
    "$("$cli" search "$work/pages" --query "$q" --kind "$kind" --text "$@" --no-index)"
}
for q in 'очереди' 'открывает файл' 'нет такого слова'; do
  check "search --text '$q' finds the same rows with the index" same_rows "$q" exact
done
check "all words with folding, the same rows" same_rows 'компоненты очереди' all --stem
check "whole words, the same rows" same_rows 'очереди' exact --whole
changed=$(head -1 "$work/all.txt")
printf '<p>\xf7\xe5\xf0\xe5\xef\xe0\xf5\xe0</p>\r\n' >>"$work/pages/$changed"   # «черепаха»
check "a page changed since the index was built is read" \
  test "$("$cli" search "$work/pages" --query 'черепаха' --text | cut -f1)" = "$changed"
printf 'garbage' >"$(compgen -G "$work/cache/lorvane/pages-*.idx")"
check "a damaged index is not trusted" same_rows 'очереди' exact
"$cli" index "$work/pages" >"$work/index.json"
check "index builds a damaged index again" json "$work/index.json" 'd["pages"] == 60 and d["index_bytes"] > 1000'
unset XDG_CACHE_HOME

"$cli" view "$work/pages" favorite 2>/dev/null
check "an unknown view is a usage error" test $? -eq 2

# Generated pages of the sample archive: the same bytes as the golden files
# of the page tests (written with BaseDir "base/" from sample/).
golden="$src/tests/fixtures/pages"
"$cli" outline "$src/sample/base" >"$work/sample.json" && "$cli" tree from-json "$work/sample.json" "$work/sample.info"
page() {  # page GOLDEN EXPECTED_FILE ARGS...: run in sample/, compare
  local name=$1 file=$2
  shift 2
  local printed
  printed=$(cd "$src/sample" && "$cli" "$@" --tree "$work/sample.info" --out "$work/$name")
  check "$* exits 0 and names $file" test $? -eq 0 -a "$printed" = "$file"
  check "$* writes $name byte for byte" cmp -s "$work/$name" "$golden/$name"
}
page all_articles.html _all_articles_.html page index base/
page category_db.html _db_.html page index base/ 'Базы данных'
page subcategory_graphics.html _graphic_.html page index base/ --subcategory 'Растровая графика'
page category_not_in_table.html _temp_.html page index base/ 'Алгоритмы'
page authors.html _authors_.html page authors base/
page authors_rating.html _authors_.html page authors base/ --rating
(cd "$src/sample" && "$cli" page index base/ --prefix 'http://mirror/base/' --tree "$work/sample.info" --out "$work/prefix.html" >/dev/null)
check "--prefix replaces BaseDir in the links" \
  test "$(grep -c 'href="http://mirror/base/' "$work/prefix.html")" -eq 90 -a "$(grep -c 'href="base/' "$work/prefix.html")" -eq 0
check "page commands wrote nothing into the sample" test -z "$(cd "$src/sample/base" && git status --porcelain . 2>/dev/null)"

mkdir -p "$work/bare"
"$cli" page index "$work/bare/" --tree "$work/sample.info" --out "$work/none.html" 2>/dev/null
check "page index without a template exits 1" test $? -eq 1
"$cli" page authors "$work/bare/" --tree "$work/sample.info" --out "$work/none.html" 2>/dev/null
check "page authors without a template exits 1" test $? -eq 1
printf '{"roots":[]}' >"$work/empty.json" && "$cli" tree from-json "$work/empty.json" "$work/empty.info"
"$cli" page index "$src/sample/base/" --tree "$work/empty.info" --out "$work/none.html" 2>/dev/null
check "page index of an empty catalogue exits 1" test $? -eq 1
check "and none of them wrote a page" test ! -e "$work/none.html"
"$cli" page index "$src/sample/base/" 'Базы данных' --subcategory 'Сокеты' --tree "$work/sample.info" --out "$work/x.html" 2>/dev/null
check "CATEGORY together with --subcategory is a usage error" test $? -eq 2
"$cli" page index "$src/sample/base/" --subcategory 'Нет такой' --tree "$work/sample.info" --out "$work/x.html" 2>/dev/null
check "an unknown subcategory exits 1" test $? -eq 1
"$cli" page authors "$src/sample/base/" --tree "$work/sample.info" 2>/dev/null
check "page authors without --out is a usage error" test $? -eq 2

# Statistics against the filtered views of the same archive, with notes
# (one in another letter case, a folder that is no note).
mkdir -p "$work/pages/notes/x.txt"
first=$(head -1 "$work/all.txt") second=$(sed -n 2p "$work/all.txt")
echo n >"$work/pages/notes/${first%.html}.txt"
echo n >"$work/pages/notes/$(echo "${second%.html}" | tr a-z A-Z).TXT"
"$cli" stats "$work/pages" >"$work/stats.json"
check "stats exits 0" test $? -eq 0
count() { "$cli" view "$work/pages" "$1" | wc -l; }
check "stats counts as the filtered views do" json "$work/stats.json" \
  "d['articles'] == 60 and d['with_note'] == 2 == $(count with-note) and d['without_note'] == $(count without-note) and d['unread'] == $(count unread) and d['favourite'] == 0 and d['not_viewed'] == $(count not-viewed)"
check "the distribution adds up in catalogue order" json "$work/stats.json" \
  "sum(r['count'] for r in d['distribution']['categories']) == 60 == sum(r['count'] for r in d['distribution']['subcategories']) and len(d['distribution']['categories']) == d['categories'] and len(d['distribution']['subcategories']) == d['subcategories']"
"$cli" stats "$work/pages" --depth 2 2>/dev/null
check "an unknown stats option is a usage error" test $? -eq 2

echo "$failures failed"
[ "$failures" -eq 0 ]
