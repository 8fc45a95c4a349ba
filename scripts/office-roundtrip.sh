#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# LibreOffice and quillsafe-cli read each other's documents. LibreOffice makes
# an RTF document of its own (a heading, nested lists, a table, a PNG picture,
# a link, non-ASCII text); quillsafe-cli imports it and exports it as RTF, HTML
# and PDF; LibreOffice converts that RTF back to text and HTML. Both sides must
# show the text, the list items, the table cells, the link's address and the
# picture (pdfimages lists it in the PDF).
#
# Usage: scripts/office-roundtrip.sh [QUILLSAFE_CLI]; the program defaults to
# build/bin/quillsafe-cli. Needs soffice (libreoffice-writer-nogui) and pdfimages.
set -euo pipefail

cli=${1:-${QUILLSAFE_CLI:-$(dirname "$0")/../build/bin/quillsafe-cli}}

Fail()
{
    echo "office-roundtrip: $*" >&2
    exit 1
}

command -v soffice >/dev/null || Fail "soffice is not installed (Debian package libreoffice-writer-nogui)"
command -v pdfimages >/dev/null || Fail "pdfimages is not installed (Debian package poppler-utils)"
[ -x "$cli" ] || Fail "no quillsafe-cli at $cli (build first, or name it as argument or QUILLSAFE_CLI)"
cli=$(cd "$(dirname "$cli")" && pwd)/$(basename "$cli")

work=$(mktemp -d "${TMPDIR:-/tmp}/office-roundtrip.XXXXXX")
trap 'rm -rf "$work"' EXIT
# Neither program may touch the real home: LibreOffice's profile, quillsafe-cli's history.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_STATE_HOME=$work/home/.local/state XDG_CACHE_HOME=$work/home/.cache
mkdir -p "$HOME"
cd "$work"

# Converts the file into the named format in the folder; LibreOffice reads HTML as a Writer document.
Office()
{
    local filter=$1 file=$2 folder=$3
    soffice --headless --infilter="${4:-}" --convert-to "$filter" --outdir "$folder" "$file" >/dev/null 2>&1 \
        || Fail "LibreOffice could not convert $file to $filter"
}

# A 16 x 12 PNG of one colour.
picture=$(python3 - <<'EOF'
import base64, struct, zlib
def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
rows = b''.join(b'\x00' + b'\x20\x80\x20' * 16 for _ in range(12))
png = (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 16, 12, 8, 2, 0, 0, 0))
       + chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b''))
print(base64.b64encode(png).decode())
EOF
)

texts=("Reise nach Zürich" "Grüße aus Köln – naïve café, 日本語." "The end.")
items=("apple" "pear" "green pear" "first step" "second step")
cells=("cell one" "cell two" "cell three" "cell four")
link="https://example.org/map?x=1"

cat >source.html <<EOF
<!DOCTYPE html><html><head><meta charset="utf-8"><title>Trip</title></head><body>
<h1>${texts[0]}</h1>
<p>${texts[1]}</p>
<ul><li>${items[0]}</li><li>${items[1]}<ul><li>${items[2]}</li></ul></li></ul>
<ol><li>${items[3]}</li><li>${items[4]}</li></ol>
<table border="1"><tr><td>${cells[0]}</td><td>${cells[1]}</td></tr><tr><td>${cells[2]}</td><td>${cells[3]}</td></tr></table>
<p>See <a href="$link">the map</a> here.</p>
<p><img src="data:image/png;base64,$picture" width="16" height="12"></p>
<p>${texts[2]}</p>
</body></html>
EOF
mkdir office
Office rtf source.html office "HTML (StarWriter)"
mv office/source.rtf Trip.rtf

# Every item and cell, the link's address and a picture in a page; a writer
# may break lines between words. The other texts are checked where no
# character references hide them.
CheckHtml()
{
    local side=$1 page=$2 picture_pattern=$3
    for item in "${items[@]}"; do
        grep -Pzq "<li[^>]*>(<[^>]*>|\s)*${item// /\\s+}" "$page" || Fail "$side: \"$item\" is no list item in $page"
    done
    for cell in "${cells[@]}"; do
        grep -Pzq "<td[^>]*>(<[^>]*>|\s)*${cell// /\\s+}" "$page" || Fail "$side: \"$cell\" is no table cell in $page"
    done
    grep -Fq "href=\"$link\"" "$page" || Fail "$side: the link to $link is not in $page"
    grep -Eq "$picture_pattern" "$page" || Fail "$side: no picture in $page"
}

# The notebook has no password: it never leaves this folder.
Quillsafe() { "$cli" "$@" >/dev/null 2>"$work/cli-errors" || Fail "quillsafe-cli $1: $(cat "$work/cli-errors")"; }
Quillsafe create notes.SP
Quillsafe import notes.SP Trip.rtf
for format in rtf html; do
    Quillsafe export notes.SP "$format" --format "$format"
done
Quillsafe export notes.SP Trip.pdf

# The one article's file of the kind in the folder, whatever number the export
# gave its name; an HTML folder has its index page beside it.
Only()
{
    local files=("$1"/[0-9]*."$2")
    [ ${#files[@]} -eq 1 ] && [ -f "${files[0]}" ] || Fail "not one .$2 file in $1: ${files[*]}"
    echo "${files[0]}"
}

page=$(Only html html)
for word in "${texts[@]}"; do
    grep -Fq "$word" "$page" || Fail "our HTML: \"$word\" is not in $page"
done
CheckHtml "our HTML" "$page" '<img src="[^"]*\.files/picture-1\.png"'
[ -s "${page%.html}.files/picture-1.png" ] || Fail "our HTML: its picture file is missing"
pictures=$(pdfimages -list Trip.pdf | tail -n +3 | wc -l)
[ "$pictures" -ge 1 ] || Fail "our PDF: no picture in it"

mkdir back
cp "$(Only rtf rtf)" back/ours.rtf
Office "txt:Text (encoded):UTF8" back/ours.rtf back
Office html back/ours.rtf back
for word in "${texts[@]}" "${items[@]}" "${cells[@]}"; do
    grep -Fq "$word" back/ours.txt || Fail "LibreOffice's text of our RTF: \"$word\" is missing"
done
CheckHtml "LibreOffice's HTML of our RTF" back/ours.html '<img '
echo "office-roundtrip: LibreOffice and quillsafe-cli read each other's text, lists, table, link and picture"
