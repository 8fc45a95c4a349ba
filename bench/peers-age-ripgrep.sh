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

build=${1:-build}
shift || true
sizes=("$@")
((${#sizes[@]})) || sizes=(1000 10000 50000)
runs=${RUNS:-3}
bin=$(cd "$build/bin" && pwd)
for tool in age age-keygen rg; do
  command -v "$tool" >/dev/null || { echo "peers-age-ripgrep: $tool is missing (scripts/install-deps.sh --bench)" >&2; exit 2; }
done

work=$(mktemp -d /var/tmp/quillsafe-peers.XXXXXX)
plain=$(mktemp -d /dev/shm/quillsafe-peers.XXXXXX)
trap 'rm -rf "$work" "$plain"' EXIT
password=bench-password-1
word=zebrafinch # in no article: every note is read to the end

# Milliseconds of the fastest of $runs runs of the command "$@".
BestMs()
{
  local best='' run start elapsed
  for ((run = 0; run < runs; run++)); do
    start=$(date +%s%N)
    "$@" >/dev/null
    elapsed=$((($(date +%s%N) - start) / 1000000))
    if [ -z "$best" ] || ((elapsed < best)); then best=$elapsed; fi
  done
  echo "$best"
}

OursList() { echo "$password" | "$bin/quillsafe-cli" --password-stdin list "$work/notes.SP"; }
# search exits 1 when nothing is found, as it is meant to here.
OursSearch() { echo "$password" | "$bin/quillsafe-cli" --password-stdin search "$work/notes.SP" "$word" || true; }
TheirsOpen()
{
  rm -rf "$plain/open" && mkdir "$plain/open"
  age -d -i "$work/key" "$work/notes.tar.age" | tar -x -C "$plain/open"
  ls "$plain/open/notes"
}
TheirsSearch() { TheirsOpen >/dev/null && { rg -l -i -F "$word" "$plain/open" || true; }; }

Ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

age-keygen -o "$work/key" 2>/dev/null
recipient=$(age-keygen -y "$work/key")
printf '%-9s %10s %10s %10s %10s %8s %10s %10s %8s\n' articles "file MB" "tar.age MB" "our open" "age open" ratio \
  "our search" "age+rg" ratio
for articles in "${sizes[@]}"; do
  echo "$password" | "$bin/make_bench_notebook" "$work/notes.SP" "$articles"
  rm -rf "$plain/notes"
  echo "$password" | "$bin/quillsafe-cli" --password-stdin export "$work/notes.SP" "$plain/notes" --format md >/dev/null 2>&1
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
