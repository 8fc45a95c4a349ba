#!/usr/bin/env bash
# Fails, listing the differences, when a C++ source or header of the project
# is not formatted as .clang-format says. To reformat instead of checking:
#   ./scripts/check-format.sh -i
set -euo pipefail
cd "$(dirname "$0")/.."
mode=(--dry-run -Werror)
[ "${1:-}" = "-i" ] && mode=(-i)
find app bench cli core crypto fuzz richtext storage tests ui \( -name '*.cpp' -o -name '*.h' \) -print0 \
  | sort -z | xargs -0 clang-format --style=file "${mode[@]}"
