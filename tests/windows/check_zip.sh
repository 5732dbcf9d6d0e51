#!/usr/bin/env bash
# The portable zip holds the program and exactly what it loads, stripped, with the licence of
# every shipped part, in at most 15 MB.
# Usage: check_zip.sh ZIP TOP_FOLDER OBJDUMP
set -euo pipefail

zip=$1 top=$2 objdump=$3
readonly size_limit=$((15 * 1000 * 1000))
scratch=$(mktemp -d "${TMPDIR:-/tmp}/hirelings-zip.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "PASS: $*"; }

size=$(stat -c %s "$zip")
if [ "$size" -le "$size_limit" ]; then
    pass "the zip has $size bytes, at most $size_limit"
else
    fail "the zip has $size bytes, more than $size_limit"
fi

unzip -q "$zip" -d "$scratch"
[ -d "$scratch/$top" ] || { fail "the zip has no folder $top"; exit 1; }
[ "$(ls -A "$scratch")" = "$top" ] || fail "the zip holds more than the folder $top: $(ls -A "$scratch" | tr '\n' ' ')"
cd "$scratch/$top"

# What the program loads: its imports and the platform plugin's, followed through every shipped
# DLL. Names that are not shipped must be Windows' own.
imports_of() {
    "$objdump" -p "$1" | awk '/DLL Name:/ { print tolower($3) }'
}
declare -A needed=()
queue=(hirelings.exe platforms/qwindows.dll)
while [ "${#queue[@]}" -gt 0 ]; do
    binary=${queue[0]}
    queue=("${queue[@]:1}")
    while read -r dll; do
        [ -n "${needed[$dll]:-}" ] && continue
        needed[$dll]=1
        shipped=$(find . -maxdepth 1 -iname "$dll" -print -quit)
        [ -n "$shipped" ] && queue+=("$shipped")
    done < <(imports_of "$binary")
done
windows_own='^(kernel32|user32|gdi32|advapi32|shell32|ole32|oleaut32|comdlg32|comctl32|imm32|winmm|ws2_32|version|uxtheme|dwmapi|shlwapi|userenv|netapi32|winspool\.drv|wtsapi32|setupapi|mpr|authz|msvcrt|d3d9|d3d11|dxgi|dcomp|dwrite|shcore|crypt32|bcrypt|ntdll|api-ms-win-.*|ext-ms-win-.*)\.dll$'
for dll in "${!needed[@]}"; do
    if [ -z "$(find . -maxdepth 1 -iname "$dll" -print -quit)" ] && ! [[ "$dll" =~ $windows_own ]]; then
        fail "the program loads $dll, which is neither shipped nor Windows' own"
    fi
done
while read -r shipped; do
    name=$(basename "$shipped" | tr '[:upper:]' '[:lower:]')
    [ -n "${needed[$name]:-}" ] || fail "$shipped is shipped but nothing loads it"
done < <(find . -maxdepth 1 -iname '*.dll')
plugins=$(find . -mindepth 2 -iname '*.dll' | sort | tr '\n' ' ')
[ "$plugins" = "./platforms/qwindows.dll " ] || fail "the plugins shipped are «$plugins», not the Windows platform alone"
[ "$failures" -eq 0 ] && pass "every DLL shipped is loaded, every DLL loaded is shipped or Windows' own (${#needed[@]} imported)"

while read -r binary; do
    if "$objdump" -h "$binary" | grep -q ' \.debug_'; then fail "$binary is not stripped"; fi
done < <(find . -iname '*.dll' -o -iname '*.exe')
[ "$failures" -eq 0 ] && pass "every binary is stripped"

for file in qt.conf translations/qtbase_ru.qm licenses/hirelings.txt licenses/qt/copyright.txt \
    licenses/qt/LGPL-3.0-only.txt licenses/qt-translations.txt licenses/gcc-runtime.txt \
    licenses/mingw-w64-winpthreads.txt licenses/pt-sans.txt; do
    [ -s "$file" ] || fail "$file is missing"
done
grep -q "ParaType-Free-Font-License" licenses/pt-sans.txt || fail "the face's licence is not the ParaType Free Font License it is shipped under"
grep -q "GCC RUNTIME LIBRARY EXCEPTION\|GCC Runtime Library Exception" licenses/gcc-runtime.txt ||
    fail "the C++ runtime's licence lacks the runtime library exception"
[ "$failures" -eq 0 ] && pass "Qt's translation, qt.conf and the licences of the program, Qt, the MinGW runtime and the face are there"

[ "$failures" -eq 0 ] || exit 1
