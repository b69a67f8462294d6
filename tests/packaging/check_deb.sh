#!/usr/bin/env bash
# Builds the Debian packages of a built tree into a scratch directory and
# checks them: tarvex with the files of `make install`, a stripped program,
# a copyright file in Debian's machine-readable format that holds the terms
# of LICENSE, a changelog whose latest entry is the package's version, a
# maintainer with an address; tarvex-dbg with the program's debug
# information under /usr/lib/debug/.build-id, named by the program's build
# ID, from which addr2line finds the source line of an address. Where
# lintian is installed, it must report no error on either package.
# Usage: check_deb.sh BUILD_DIR
set -u
build=${1:?usage: check_deb.sh BUILD_DIR}
source=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tarvex-deb-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

if ! cpack --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log" >&2
    fail "cpack failed"
    exit 1
fi
program_deb=$(echo "$scratch"/tarvex_*.deb)
debug_deb=$(echo "$scratch"/tarvex-dbg_*.deb)
for deb in "$program_deb" "$debug_deb"; do
    [ -f "$deb" ] || { fail "no package $deb"; exit 1; }
done

unpacked=$scratch/root
mkdir -p "$unpacked"
dpkg-deb -x "$program_deb" "$unpacked/tarvex"
dpkg-deb -x "$debug_deb" "$unpacked/tarvex-dbg"
doc=usr/share/doc/tarvex

files=$(cd "$unpacked/tarvex" && find . -type f | sed 's|^\./||' | sort)
expected=$(printf '%s\n' usr/bin/tarvex usr/share/man/man1/tarvex.1.gz \
    $doc/tarvex.cfg.example $doc/copyright $doc/changelog.Debian.gz | sort)
[ "$files" = "$expected" ] || fail "tarvex holds:"$'\n'"$files"$'\n'"expected:"$'\n'"$expected"

maintainer=$(dpkg-deb -f "$program_deb" Maintainer)
[[ $maintainer =~ ^[^\<]+\ \<[^@\ ]+@[^@\ ]+\>$ ]] || fail "the maintainer has no address: $maintainer"

version=$(dpkg-deb -f "$program_deb" Version)
latest=$(gzip -dc "$unpacked/tarvex/$doc/changelog.Debian.gz" | sed -n '1s/^tarvex (\([^)]*\)).*/\1/p')
[ "$latest" = "$version" ] || fail "the latest changelog entry is ${latest:-unreadable}, the package $version"

# The License field of the copyright file, its indentation and the " ."
# of empty lines taken off, is the text of LICENSE from its terms on.
copyright=$unpacked/tarvex/$doc/copyright
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    || fail "the copyright file is not in the machine-readable format"
terms=$(sed -n '/^License: Expat$/,$p' "$copyright" | sed '1d; s/^ //; s/^\.$//')
licence=$(sed -n '/^Permission is hereby granted/,$p' "$source/LICENSE")
[ -n "$terms" ] && [ "$terms" = "$licence" ] || fail "the copyright file does not hold the terms of LICENSE"

binary=$unpacked/tarvex/usr/bin/tarvex
readelf --sections "$binary" | grep -q '\.debug_info' && fail "usr/bin/tarvex is not stripped"
build_id=$(readelf --notes "$binary" | sed -n 's/^ *Build ID: *//p')
debug_files=$(cd "$unpacked/tarvex-dbg" && find usr/lib -type f)
[ -n "$build_id" ] && [ "$debug_files" = "usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug" ] \
    || fail "tarvex-dbg holds ${debug_files:-nothing} for the build ID ${build_id:-(none)}"
debug_file=$unpacked/tarvex-dbg/$debug_files
main=$(nm "$debug_file" | sed -n 's/^\([0-9a-f]*\) T main$/\1/p')
line=$(addr2line -e "$debug_file" "0x$main")
case $line in
    */src/run/main.cpp:[0-9]*) ;;
    *) fail "addr2line gives $line for main in the debug information" ;;
esac
dpkg-deb -f "$debug_deb" Depends | grep -qx "tarvex (= $version)" \
    || fail "tarvex-dbg does not depend on this version of tarvex"

if command -v lintian >/dev/null 2>&1; then
    if ! lintian --fail-on error "$program_deb" "$debug_deb" >"$scratch/lintian.log" 2>&1; then
        cat "$scratch/lintian.log" >&2
        fail "lintian reports errors"
    fi
else
    echo "lintian is not installed: the packages are not linted"
fi

[ "$failures" -eq 0 ] || exit 1
echo "packages ok"
