#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails, listing each offending line, when a source or header of the product
# includes a header of a folder its layer may not use (ARCHITECTURE.md draws
# the layers). A folder may always include its own headers; a nested folder
# listed here (richtext/qt) is a layer of its own above its parent. Tests,
# benchmarks and fuzz targets may use every layer.
set -euo pipefail
cd "$(dirname "$0")/.."

# Each line: a folder, then the folders it may include besides itself.
rules='
base
crypto         base
storage        base
core           storage crypto base
richtext       base
richtext/qt    richtext base
history        core storage crypto base
recovery       core storage crypto base
merge          core storage crypto base
exchange       core storage crypto base richtext richtext/qt
session        core storage crypto base
ui/main_window ui/lock ui/commands ui/dialogs ui/editors ui/platform session history recovery merge exchange core storage crypto base richtext richtext/qt
ui/lock        ui/commands ui/dialogs ui/editors ui/platform session history recovery merge exchange core storage crypto base richtext richtext/qt
ui/commands    ui/dialogs ui/editors ui/platform session history recovery merge exchange core storage crypto base richtext richtext/qt
ui/dialogs     ui/editors ui/platform session history recovery merge exchange core storage crypto base richtext richtext/qt
ui/editors     ui/platform session history recovery merge exchange core storage crypto base richtext richtext/qt
ui/platform    session history recovery merge exchange core storage crypto base richtext richtext/qt
cli            history recovery merge exchange core storage crypto base richtext
app            ui/main_window ui/lock ui/commands ui/dialogs ui/editors ui/platform session history recovery merge exchange core storage crypto base richtext richtext/qt
'
mapfile -t folders < <(awk 'NF { print $1 }' <<<"$rules")
existing=()
for folder in "${folders[@]}"; do
  [ -d "$folder" ] && existing+=("$folder")
done

grep -rnE --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "${existing[@]}" |
  awk -v rules="$rules" '
    BEGIN {
      n = split(rules, lines, "\n")
      for (i = 1; i <= n; ++i) {
        m = split(lines[i], words, " ")
        if (m == 0) continue
        layer[words[1]] = 1
        for (j = 2; j <= m; ++j) may[words[1], words[j]] = 1
      }
    }
    # The layer a path lies in: the longest folder of the table that holds it.
    function layer_of(path,    best, folder) {
      best = ""
      for (folder in layer)
        if (index(path, folder "/") == 1 && length(folder) > length(best)) best = folder
      return best
    }
    {
      source = $0; sub(/:.*/, "", source)
      rest = substr($0, length(source) + 2)
      line = rest; sub(/:.*/, "", line)
      header = rest; sub(/^[^"]*"/, "", header); sub(/".*/, "", header)
      from = layer_of(source)
      if (header ~ /\.\./) {
        printf "%s:%s: includes \"%s\" by a path out of its folder\n", source, line, header
        failed = 1
        next
      }
      if (header !~ /\//) next # a header beside the file
      to = layer_of(header)
      if (to == "") {
        dir = source; sub(/\/[^\/]*$/, "", dir)
        if (system("test -e \"" dir "/" header "\"") == 0) next # a subfolder of its own folder
        printf "%s:%s: includes \"%s\", which lies in no layer\n", source, line, header
        failed = 1
      } else if (to != from && !((from, to) in may)) {
        printf "%s:%s: %s/ may not include \"%s\": %s/ is not below it\n", source, line, from, header, to
        failed = 1
      }
    }
    END { exit failed }
  ' >&2

# The notebook's XML stays behind the format layer: only storage's own sources
# include the XML library (the readers of CherryTree's XML use it for that
# foreign format alone).
if grep -rnE --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]*<pugixml' "${existing[@]}" |
   grep -vE '^(storage/[^/]*\.cpp|exchange/CherryTree[^/]*):' >&2; then
  echo "the XML library may be included only by storage's sources" >&2
  exit 1
fi
