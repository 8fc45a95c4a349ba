#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times what a user might pick instead of a notebook: the same notes as
# Markdown files in a tar enciphered with age, opened by deciphering and
# unpacking them (into memory, /dev/shm) and searched with ripgrep, against
# quillsafe-cli's list and search of the notebook, on the benchmarks'
# articles (make_bench_notebook). Prints one line per size: the best of
# RUNS runs of each, in milliseconds, and ours as a ratio to theirs.
#
#   bench/peers-age-ripgrep.sh [BUILD_DIR] [ARTICLES...]   # default: build 1000 10000 50000
#
# RUNS (default 3) sets the runs. Needs age and ripgrep
# (scripts/install-deps.sh --bench installs them).
set -euo pipefail
source "$(dirname "$0")/peers-common.sh"
PeersSetUp peers-age-ripgrep age age-keygen rg -- "$@"
trap 'rm -rf "$work" "$plain"' EXIT

TheirsOpen()
{
  rm -rf "$plain/open" && mkdir "$plain/open"
  age -d -i "$work/key" "$work/notes.tar.age" | tar -x -C "$plain/open"
  ls "$plain/open/notes"
}
TheirsSearch() { TheirsOpen >/dev/null && { rg -l -i -F "$word" "$plain/open" || true; }; }

age-keygen -o "$work/key" 2>/dev/null
recipient=$(age-keygen -y "$work/key")
printf '%-9s %10s %10s %10s %10s %8s %10s %10s %8s\n' articles "file MB" "tar.age MB" "our open" "age open" ratio \
  "our search" "age+rg" ratio
for articles in "${sizes[@]}"; do
  WriteNotes "$articles" md
  tar -C "$plain" -cf - notes | age -r "$recipient" >"$work/notes.tar.age"
  rm -rf "$plain/notes"
  ourOpen=$(BestMs OursList)
  theirOpen=$(BestMs TheirsOpen)
  ourSearch=$(BestMs OursSearch)
  theirSearch=$(BestMs TheirsSearch)
  printf '%-9s %10.1f %10.1f %8s ms %7s ms %8s %7s ms %7s ms %8s\n' "$articles" \
    "$(awk -v b="$(stat -c %s "$work/notes.SP")" 'BEGIN { print b / 1e6 }')" \
    "$(awk -v b="$(stat -c %s "$work/notes.tar.age")" 'BEGIN { print b / 1e6 }')" \
    "$ourOpen" "$theirOpen" "$(Ratio "$ourOpen" "$theirOpen")" \
    "$ourSearch" "$theirSearch" "$(Ratio "$ourSearch" "$theirSearch")"
  rm -rf "$plain/open" "$work/notes.SP" "$work/notes.tar.age"
done
