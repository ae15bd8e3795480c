#!/usr/bin/env bash
# Fails when a C or C++ file of the tree is not in the house style (.clang-format).
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.c' '*.cpp' '*.h' '*.hpp' | xargs -0 clang-format --dry-run --Werror
