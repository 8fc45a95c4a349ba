# SPDX-License-Identifier: GPL-3.0-or-later
# What the peers-*.sh scripts share, sourced by them: their arguments
# ([BUILD_DIR] [ARTICLES...], RUNS), their folders (work on disk, plain in
# memory: nothing of the notes in the clear reaches a disk), the notebook of
# the benchmarks' articles and our side of each comparison.
#
#   PeersSetUp NAME TOOL... -- "$@"

PeersSetUp()
{
  local name=$1
  shift
  while [ "$1" != -- ]; do
    command -v "$1" >/dev/null || { echo "$name: $1 is missing (scripts/install-deps.sh --bench)" >&2; exit 2; }
    shift
  done
  shift
  build=${1:-build}
  shift || true
  sizes=("$@")
  ((${#sizes[@]})) || sizes=(1000 10000 50000)
  runs=${RUNS:-3}
  bin=$(cd "$build/bin" && pwd)
  work=$(mktemp -d "/var/tmp/quillsafe-$name.XXXXXX")
  plain=$(mktemp -d "/dev/shm/quillsafe-$name.XXXXXX")
  password=bench-password-1
  word=zebrafinch # in no article: every note is read to the end
}

NowMs() { echo $(($(date +%s%N) / 1000000)); }

# Milliseconds of the fastest of $runs runs of the command "$@".
BestMs()
{
  local best='' run start elapsed
  for ((run = 0; run < runs; run++)); do
    start=$(NowMs)
    "$@" >/dev/null
    elapsed=$(($(NowMs) - start))
    if [ -z "$best" ] || ((elapsed < best)); then best=$elapsed; fi
  done
  echo "$best"
}

# $work/notes.SP of $1 articles, and its articles exported in format $2 into $plain/notes.
WriteNotes()
{
  echo "$password" | "$bin/make_bench_notebook" "$work/notes.SP" "$1"
  rm -rf "$plain/notes"
  echo "$password" | "$bin/quillsafe-cli" --password-stdin export "$work/notes.SP" "$plain/notes" --format "$2" \
    >/dev/null 2>&1
}

OursList() { echo "$password" | "$bin/quillsafe-cli" --password-stdin list "$work/notes.SP"; }
# search exits 1 when nothing is found, as it is meant to here.
OursSearch() { echo "$password" | "$bin/quillsafe-cli" --password-stdin search "$work/notes.SP" "$word" || true; }
# $1 / $2 with $3 decimals.
Ratio() { awk -v a="$1" -v b="$2" -v d="${3:-2}" 'BEGIN { if (b > 0) printf "%.*f", d, a / b; else print "-" }'; }
