#!/usr/bin/env bash
# Installs a built tree into a scratch DESTDIR with the prefix /usr and
# checks what lands there: exactly the program, the manual page, the
# example tarvex.cfg, the copyright file and the changelog (no test program
# and no debug information), a program that answers --version with the
# version the manual page names, a manual page whose header names the
# project's version, a manual page that formats without warnings, and an
# example whose lines end in CR LF as tarvex reads them.
# Usage: check_install.sh BUILD_DIR PROJECT_VERSION
set -u
build=${1:?usage: check_install.sh BUILD_DIR PROJECT_VERSION}
project_version=${2:?usage: check_install.sh BUILD_DIR PROJECT_VERSION}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tarvex-install-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

if ! DESTDIR=$root cmake --install "$build" --prefix /usr >"$scratch/install.log" 2>&1; then
    cat "$scratch/install.log" >&2
    fail "cmake --install failed"
    exit 1
fi

manual=usr/share/man/man1/tarvex.1.gz
doc=usr/share/doc/tarvex
expected=$(printf '%s\n' usr/bin/tarvex "$manual" $doc/tarvex.cfg.example $doc/copyright $doc/changelog.Debian.gz | sort)
installed=$(cd "$root" && find . \( -type f -o -type l \) | sed 's|^\./||' | sort)
[ "$installed" = "$expected" ] || fail "installed files differ:"$'\n'"$installed"$'\n'"expected:"$'\n'"$expected"

program=$root/usr/bin/tarvex
[ -x "$program" ] || fail "usr/bin/tarvex is not executable"

read_manual() {
    gzip -dc "$root/$manual"
}

if [ -f "$root/$manual" ]; then
    version=$(read_manual | sed -n 's/^\.TH .*"tarvex \([^"]*\)".*/\1/p')
    [ -n "$version" ] || fail "the manual page names no version in its .TH line"
    [ "$version" = "$project_version-LNX" ] ||
        fail "the manual page's .TH line names the version $version, not the project's $project_version-LNX"
    output=$(cd "$scratch" && env -i "$program" --version 2>&1)
    status=$?
    [ "$status" -eq 0 ] || fail "tarvex --version ended with $status"
    case $output in
        *"TARVEX; MerrowBBS Scan-Disk utility, Version $version"$'\r'*) ;;
        *) fail "tarvex --version does not print the version $version of the manual page: $output" ;;
    esac
    if command -v groff >/dev/null 2>&1; then
        warnings=$(read_manual | groff -t -man -Tutf8 -ww -z 2>&1)
        [ -z "$warnings" ] || fail "groff warns about the manual page: $warnings"
    fi
fi

example=$root/usr/share/doc/tarvex/tarvex.cfg.example
if [ -f "$example" ]; then
    [ -s "$example" ] || fail "the example tarvex.cfg is empty"
    if LC_ALL=C grep -qv $'\r$' "$example"; then
        fail "a line of the example tarvex.cfg does not end in CR LF"
    fi
fi

[ "$failures" -eq 0 ] || exit 1
echo "install layout ok"
