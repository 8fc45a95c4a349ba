#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times CherryTree on the benchmarks' articles (make_bench_notebook), written
# as a CherryTree document in its SQLite layout (.ctb, one node per article,
# the article's text as the node's rich text), against quillsafe-cli's list
# and search of the notebook. CherryTree runs under an X server of the
# script's own (Xvfb) and is driven by xdotool:
#   open:   from starting cherrytree with the document to its window showing
#           the document's name (it shows it once the tree is loaded);
#   search: "Find in Multiple Nodes" (Ctrl+Shift+F) for a word in no
#           article, from the Return that starts it to the message that it
#           was not found (a window named "Info").
# Prints one line per size: the best of RUNS runs, in milliseconds, and
# CherryTree's time as a multiple of ours.
#
#   bench/peers-cherrytree.sh [BUILD_DIR] [ARTICLES...]   # default: build 1000 10000 50000
#
# RUNS (default 3) sets the runs; CHERRYTREE_WAIT (default 600) the seconds
# any one step may take. Needs cherrytree, xdotool and Xvfb
# (scripts/install-deps.sh --bench installs them).
set -euo pipefail
source "$(dirname "$0")/peers-common.sh"
PeersSetUp peers-cherrytree cherrytree xdotool Xvfb python3 -- "$@"
wait_seconds=${CHERRYTREE_WAIT:-600}
schema=$(cd "$(dirname "$0")/../tests/data/cherrytree" && pwd)/formats.sql
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work" "$plain"' EXIT
export DISPLAY=$display HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
mkdir -p "$HOME"

# Writes the text files of folder $1, in name order, as the nodes of the .ctb $2.
WriteCherryTree()
{
  python3 - "$1" "$2" "$schema" <<'EOF'
import os, sqlite3, sys
from xml.sax.saxutils import escape
folder, path, schema = sys.argv[1], sys.argv[2], sys.argv[3]
db = sqlite3.connect(path)
# The tables as the tests' CherryTree document has them.
with open(schema, encoding="utf-8") as file:
    statements = file.read().split(";")
for statement in statements:
    lines = [line for line in statement.splitlines() if not line.startswith("--")]
    if "\n".join(lines).strip().startswith("CREATE TABLE"):
        db.execute("\n".join(lines))
for number, name in enumerate(sorted(n for n in os.listdir(folder) if n.endswith(".txt")), start=1):
    with open(os.path.join(folder, name), encoding="utf-8") as file:
        text = file.read()
    rich = '<?xml version="1.0" ?><node><rich_text>' + escape(text) + "</rich_text></node>"
    db.execute("INSERT INTO node VALUES (?, ?, ?, 'custom-colors', '', 0, 1, 0, 0, 0, 0, 0, 0)",
               (number, os.path.splitext(name)[0], rich))
    db.execute("INSERT INTO children VALUES (?, 0, ?, 0)", (number, number))
db.commit()
EOF
}

# Waits for a visible window whose name matches $1; fails after $wait_seconds.
AwaitWindow() { timeout "$wait_seconds" xdotool search --sync --onlyvisible --name "$1" >/dev/null; }

# Milliseconds CherryTree takes to open the document, then to search it; the
# window is closed after.
CherryTreeRun()
{
  local start opened searched
  start=$(NowMs)
  cherrytree "$work/notes.ctb" >/dev/null 2>&1 &
  local tree=$!
  AwaitWindow 'notes.ctb' || { kill -KILL "$tree"; echo "peers-cherrytree: CherryTree did not open the document" >&2; return 1; }
  opened=$(($(NowMs) - start))
  xdotool search --onlyvisible --name 'notes.ctb' windowfocus --sync key ctrl+shift+f
  AwaitWindow 'Find in Multiple' || { kill -KILL "$tree"; echo "peers-cherrytree: no search dialog" >&2; return 1; }
  xdotool search --onlyvisible --name 'Find in Multiple' windowfocus --sync type --delay 0 "$word"
  start=$(NowMs)
  xdotool key Return
  AwaitWindow '^Info$' || { kill -KILL "$tree"; echo "peers-cherrytree: the search did not end" >&2; return 1; }
  searched=$(($(NowMs) - start))
  kill -KILL "$tree" # a message box open: it would not end on TERM; it has nothing to save
  wait "$tree" 2>/dev/null || true
  echo "$opened $searched"
}


printf '%-9s %10s %14s %8s %10s %14s %8s\n' articles "our open" "CherryTree open" times "our search" \
  "CherryTree search" times
for articles in "${sizes[@]}"; do
  rm -f "$work/notes.ctb"
  WriteNotes "$articles" txt
  WriteCherryTree "$plain/notes" "$work/notes.ctb"
  rm -rf "$plain/notes"
  treeOpen='' treeSearch=''
  for ((run = 0; run < runs; run++)); do
    read -r opened searched < <(CherryTreeRun)
    if [ -z "$treeOpen" ] || ((opened < treeOpen)); then treeOpen=$opened; fi
    if [ -z "$treeSearch" ] || ((searched < treeSearch)); then treeSearch=$searched; fi
  done
  ourOpen=$(BestMs OursList)
  ourSearch=$(BestMs OursSearch)
  printf '%-9s %7s ms %11s ms %8s %7s ms %11s ms %8s\n' "$articles" "$ourOpen" "$treeOpen" \
    "$(Ratio "$treeOpen" "$ourOpen" 1)" "$ourSearch" "$treeSearch" "$(Ratio "$treeSearch" "$ourSearch" 1)"
  rm -f "$work/notes.SP" "$work/notes.ctb"
done
