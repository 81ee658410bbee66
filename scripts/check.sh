#!/usr/bin/env bash
# The code's tidiness, as ./test.sh checks it: every C++ file laid out as .clang-format says, and
# clang-tidy's checks (.clang-tidy) clean on the C++ files that changed: those the branch changed
# since it left origin/main, or, on main itself, those of the last commit. `--all` tidies every file;
# `--layout` checks the layout only, which needs no build (./test.sh runs it first, to fail fast).
# clang-tidy needs the native build's compile_commands.json (build/). Fails on the first finding.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=build

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run --Werror "${sources[@]}"; then
  echo "check: layout differs from .clang-format; run: clang-format -i \$(git ls-files '*.cpp' '*.h')" >&2
  exit 1
fi
if [ "${1:-}" = --layout ]; then
  echo "check: layout of ${#sources[@]} files clean"
  exit 0
fi

if [ "${1:-}" = --all ]; then
  mapfile -t changed < <(git ls-files '*.cpp')
else
  base=$(git merge-base HEAD origin/main 2>/dev/null || true)
  if [ -z "$base" ] || [ "$base" = "$(git rev-parse HEAD)" ]; then
    base=$(git rev-parse --verify -q HEAD~1 || true)
  fi
  mapfile -t changed < <({ [ -n "$base" ] && git diff --name-only --diff-filter=d "$base" -- '*.cpp'
                           git ls-files --others --exclude-standard -- '*.cpp'; } | sort -u)
fi
# Only what the native build compiles (the Win32 sources are checked by their own build).
tidy=()
for file in "${changed[@]}"; do
  grep -q "\"file\": \"$(pwd)/$file\"" "$BUILD_DIR/compile_commands.json" && tidy+=("$file")
done
echo "check: layout of ${#sources[@]} files clean; clang-tidy on ${#tidy[@]} changed files"
[ ${#tidy[@]} -eq 0 ] && exit 0
run-clang-tidy -p "$BUILD_DIR" -j "$(nproc)" -quiet "${tidy[@]/#/$(pwd)/}" >"$BUILD_DIR/clang-tidy.log" 2>&1 || {
  grep -E "(warning|error):" "$BUILD_DIR/clang-tidy.log" | sed 's/\x1b\[[0-9;]*m//g' | sort -u >&2
  echo "check: clang-tidy found the above (the whole output is in $BUILD_DIR/clang-tidy.log)" >&2
  exit 1
}
