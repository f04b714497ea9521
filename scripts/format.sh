#!/usr/bin/env bash
# Formats the C++ sources of the tree with Debian's clang-format and the project's .clang-format.
#
#   scripts/format.sh            rewrite every file that differs
#   scripts/format.sh --check    change nothing; list the files that differ, status 1 if any
#   scripts/format.sh [--check] FILE...    only these files
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi
clang_format=${CLANG_FORMAT:-clang-format}
command -v "$clang_format" >/dev/null || {
  echo "format.sh: $clang_format not found (Debian package clang-format)" >&2
  exit 2
}

files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
fi

different=0
for file in "${files[@]}"; do
  if [ "$check" -eq 1 ]; then
    if ! "$clang_format" --style=file "$file" | cmp -s - "$file"; then
      echo "$file"
      different=1
    fi
  else
    "$clang_format" --style=file -i "$file"
  fi
done
if [ "$check" -eq 1 ] && [ "$different" -eq 1 ]; then
  echo "format.sh: the files above differ from .clang-format; run scripts/format.sh" >&2
  exit 1
fi
