#!/usr/bin/env bash
# Builds the RTF reader's fuzz target with clang in its own build folder and
# runs it on the seed corpus: 60 seconds, or as many as the first argument says.
# The corpus the fuzzer grows stays in the build folder; the committed seeds
# (fuzz/corpus/rtf and the reader's test fixtures) are only read.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUILLSAFE_FUZZ_BUILD:-$root/build-fuzz}
seconds=${1:-60}

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUILLSAFE_FUZZ=ON -DQUILLSAFE_SANITIZE=ON -DQUILLSAFE_TESTS=OFF -DQUILLSAFE_BENCH=OFF >/dev/null
ninja -C "$build" -j2 rtf_reader_fuzzer

corpus="$build/corpus-rtf"
mkdir -p "$corpus" "$build/findings"
"$build/bin/rtf_reader_fuzzer" \
  -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -dict="$root/fuzz/rtf.dict" -artifact_prefix="$build/findings/" \
  "$corpus" "$root/fuzz/corpus/rtf" "$root/tests/data/rtf"
