#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails, listing the differences, when a C++ source or header of the project
# is not formatted as .clang-format says or does not start with its licence line.
# To reformat instead of checking:
#   ./scripts/check-format.sh -i
set -euo pipefail
cd "$(dirname "$0")/.."
mode=(--dry-run -Werror)
[ "${1:-}" = "-i" ] && mode=(-i)
mapfile -d '' sources < <(find app base bench cli core crypto exchange fuzz history merge recovery richtext session storage tests ui \
  \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
clang-format --style=file "${mode[@]}" "${sources[@]}"

missing=0
for source in "${sources[@]}"; do
  if [ "$(head -n 1 "$source")" != "// SPDX-License-Identifier: GPL-3.0-or-later" ]; then
    echo "$source: the first line must be '// SPDX-License-Identifier: GPL-3.0-or-later'" >&2
    missing=1
  fi
done
exit "$missing"
