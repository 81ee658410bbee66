#!/usr/bin/env bash
# The code's tidiness: every C++ file laid out as .clang-format says, and clang-tidy's checks
# (.clang-tidy) clean on the C++ files that changed: those the branch changed since it left
# origin/main, or, on main itself, those of the last commit (./test.sh tidies every file).
#   --layout  the layout only, which needs no build (./test.sh runs it first, to fail fast)
#   --all     tidies every file, not only those that changed
#   --win32   tidies the files only the Windows build compiles, from its compile_commands.json
#             (build-win32/), with clang aimed at mingw-w64's headers; else the native build's
# Fails on the first finding.
set -euo pipefail
cd "$(dirname "$0")/.."
layout_only=0 all=0 win32=0
for option in "$@"; do
  case $option in
    --layout) layout_only=1 ;;
    --all) all=1 ;;
    --win32) win32=1 ;;
    *) echo "check: unknown option $option" >&2; exit 2 ;;
  esac
done

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run --Werror "${sources[@]}"; then
  echo "check: layout differs from .clang-format; run: clang-format -i \$(git ls-files '*.cpp' '*.h')" >&2
  exit 1
fi
if [ $layout_only = 1 ]; then
  echo "check: layout of ${#sources[@]} files clean"
  exit 0
fi

if [ $all = 1 ]; then
  mapfile -t changed < <(git ls-files '*.cpp')
else
  base=$(git merge-base HEAD origin/main 2>/dev/null || true)
  if [ -z "$base" ] || [ "$base" = "$(git rev-parse HEAD)" ]; then
    base=$(git rev-parse --verify -q HEAD~1 || true)
  fi
  mapfile -t changed < <({ [ -n "$base" ] && git diff --name-only --diff-filter=d "$base" -- '*.cpp'
                           git ls-files --others --exclude-standard -- '*.cpp'; } | sort -u)
fi

BUILD_DIR=build
extra=()
if [ $win32 = 1 ]; then
  BUILD_DIR=build-win32
  # The C++ library's folders as the cross compiler (the -posix one, as the build's) searches
  # them, then the Windows headers.
  while read -r folder; do
    extra+=("-extra-arg=-isystem$folder")
  done < <(x86_64-w64-mingw32-g++-posix -E -x c++ - -v </dev/null 2>&1 |
           sed -n '/#include <...> search starts here/,/End of search list/p' |
           grep -E '/include/c\+\+|mingw32/include$' | sed 's/^ //')
  extra+=(-extra-arg=--target=x86_64-w64-mingw32 -extra-arg=-nostdinc++)
fi
# What this build compiles; for --win32, only what the native build does not (that is tidied there).
tidy=()
for file in "${changed[@]}"; do
  grep -q "\"file\": \"$(pwd)/$file\"" "$BUILD_DIR/compile_commands.json" || continue
  [ $win32 = 1 ] && grep -q "\"file\": \"$(pwd)/$file\"" build/compile_commands.json && continue
  tidy+=("$file")
done
echo "check: layout of ${#sources[@]} files clean; clang-tidy on ${#tidy[@]} changed files ($BUILD_DIR)"
[ ${#tidy[@]} -eq 0 ] && exit 0
run-clang-tidy -p "$BUILD_DIR" -j "$(nproc)" -quiet "${extra[@]}" "${tidy[@]/#/$(pwd)/}" >"$BUILD_DIR/clang-tidy.log" 2>&1 || {
  grep -E "(warning|error):" "$BUILD_DIR/clang-tidy.log" | sed 's/\x1b\[[0-9;]*m//g' | sort -u >&2
  echo "check: clang-tidy found the above (the whole output is in $BUILD_DIR/clang-tidy.log)" >&2
  exit 1
}
