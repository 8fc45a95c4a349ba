#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets (the RTF reader; notebooks through the core; the
# importers of CherryTree documents, HTML and Markdown pages) with clang in
# their own build folder and runs each on its seed corpus: 20 seconds each (a
# minute in all), or as many as the first argument says. The corpora the
# fuzzers grow stay in the build folder; the committed seeds (fuzz/corpus/*,
# the reader's test fixtures, the hostile notebooks) are only read.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUILLSAFE_FUZZ_BUILD:-$root/build-fuzz}
seconds=${1:-20}

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUILLSAFE_FUZZ=ON -DQUILLSAFE_SANITIZE=ON -DQUILLSAFE_TESTS=OFF -DQUILLSAFE_BENCH=OFF >/dev/null
ninja -C "$build" -j2 rtf_reader_fuzzer notebook_fuzzer import_fuzzer

mkdir -p "$build/findings" "$build/corpus-rtf" "$build/corpus-notebook" "$build/corpus-import"
limits=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
        -artifact_prefix="$build/findings/")

"$build/bin/rtf_reader_fuzzer" "${limits[@]}" -max_len=65536 -dict="$root/fuzz/rtf.dict" \
  "$build/corpus-rtf" "$root/fuzz/corpus/rtf" "$root/tests/data/rtf"

# The notebook target makes its own private home; the configuration beside it
# in the build folder names the tags of its dictionary.
"$build/bin/notebook_fuzzer" "${limits[@]}" -max_len=16384 -dict="$root/fuzz/notebook.dict" \
  "$build/corpus-notebook" "$root/fuzz/corpus/notebook"

# Pages far larger than the seeds find nothing more: the nesting limits are
# met within a few kilobytes.
"$build/bin/import_fuzzer" "${limits[@]}" -max_len=16384 -dict="$root/fuzz/import.dict" \
  "$build/corpus-import" "$root/fuzz/corpus/import"
