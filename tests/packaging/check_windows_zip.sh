#!/usr/bin/env bash
# Makes the Windows zips of a Windows build with tools/windows-zip in a
# scratch directory and checks them: the program zip holds exactly
# tarvex.exe, README.txt, LICENSE.txt and tarvex.cfg.example; the texts
# end their lines in CR LF; the readme is the one for Windows, with no
# word of the Linux set-up; the exe is stripped and its debug link names
# tarvex.exe.debug, the only file of the debug zip, through which
# addr2line finds the source line of an address in the stripped exe.
# Usage: check_windows_zip.sh BUILD_DIR
set -u
build=${1:?usage: check_windows_zip.sh BUILD_DIR}
source=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tarvex-zip-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
binutils=x86_64-w64-mingw32
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

"$source/tools/windows-zip" "$build" "$scratch/out" 9.99 || { fail "tools/windows-zip failed"; exit 1; }
unpacked=$scratch/unpacked
mkdir -p "$unpacked"
(cd "$unpacked" && unzip -q "$scratch/out/tarvex-9.99-win64.zip" && unzip -q "$scratch/out/tarvex-9.99-win64-debug.zip") \
    || { fail "the zips do not unpack"; exit 1; }

listed() { unzip -Z1 "$1" | sort | tr '\n' ' '; }
[ "$(listed "$scratch/out/tarvex-9.99-win64.zip")" = "LICENSE.txt README.txt tarvex.cfg.example tarvex.exe " ] \
    || fail "the zip holds $(listed "$scratch/out/tarvex-9.99-win64.zip")"
[ "$(listed "$scratch/out/tarvex-9.99-win64-debug.zip")" = "tarvex.exe.debug " ] \
    || fail "the debug zip holds $(listed "$scratch/out/tarvex-9.99-win64-debug.zip")"

for text in README.txt LICENSE.txt tarvex.cfg.example; do
    [ -s "$unpacked/$text" ] || fail "$text is empty"
    if LC_ALL=C grep -qv $'\r$' "$unpacked/$text"; then
        fail "a line of $text does not end in CR LF"
    fi
done
cmp -s <(tr -d '\r' <"$unpacked/README.txt") "$source/doc/README-windows.txt" \
    || fail "README.txt is not doc/README-windows.txt"
if grep -nE 'TARVEX_DRIVE|TARVEX_LABEL|/usr/|/srv/|\.deb\b|make install' "$unpacked/README.txt"; then
    fail "README.txt speaks of the Linux set-up"
fi

exe=$unpacked/tarvex.exe
$binutils-objdump -h "$exe" | grep -q '\.debug_info' && fail "tarvex.exe is not stripped"
link=$($binutils-objcopy --dump-section .gnu_debuglink=/dev/stdout "$exe" 2>/dev/null | tr '\0' '\n' | head -n 1)
[ "$link" = tarvex.exe.debug ] || fail "the debug link of tarvex.exe names ${link:-nothing}"
main=$($binutils-nm "$build/tarvex.exe" | awk '$3 == "main" { print $1 }')
line=$($binutils-addr2line -e "$exe" "0x$main")
case $line in
    */src/run/main.cpp:[0-9]*) ;;
    *) fail "addr2line gives $line for main in the stripped tarvex.exe" ;;
esac

[ "$failures" -eq 0 ] || exit 1
echo "Windows zips ok"
