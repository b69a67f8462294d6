#!/usr/bin/env bash
# Runs the integration tests of the Windows build under Wine: the test
# program in shards side by side (GoogleTest's GTEST_TOTAL_SHARDS and
# GTEST_SHARD_INDEX), each under a Wine prefix of its own, since a run
# gives the prefix the drives of its scratch tree.
#
#   tests/windows/run_tests.sh BUILD_DIR
#
# BUILD_DIR holds integration_tests.exe and tarvex.exe; the full Wine
# prefix is kept in BUILD_DIR/wineprefix. TARVEX_WINE_SHARDS sets the
# number of shards (default: the processors, at most 8),
# TARVEX_WINE_TIMEOUT the seconds a shard may take (default 600), and
# GTEST_FILTER, as usual, which tests run.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine_prefix.sh"

build=$(cd "${1:?usage: run_tests.sh BUILD_DIR}" && pwd)
tests="$build/integration_tests.exe"
[ -f "$tests" ] || { echo "no $tests: build it first (make test-windows)" >&2; exit 2; }
processors=$(nproc)
shards=${TARVEX_WINE_SHARDS:-$((processors < 8 ? processors : 8))}
limit=${TARVEX_WINE_TIMEOUT:-600}
wine=$(wine_program)

wine_full_prefix "$build/wineprefix"
work=$(mktemp -d "${TMPDIR:-/tmp}/tarvex-wine-tests-XXXXXX")
cleanup() {
    for ((shard = 0; shard < shards; shard++)); do wine_remove_prefix "$work/prefix-$shard"; done
    rm -rf "$work"
}
trap cleanup EXIT

for ((shard = 0; shard < shards; shard++)); do
    wine_thin_prefix "$build/wineprefix" "$work/prefix-$shard"
    mkdir -p "$work/tmp-$shard"
    (
        status=0
        WINEPREFIX="$work/prefix-$shard" TMPDIR="$work/tmp-$shard" \
            GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$shard GTEST_COLOR=no \
            timeout --kill-after=10 "$limit" "$wine" "$tests" >"$work/shard-$shard.log" 2>&1 || status=$?
        echo "$status" >"$work/shard-$shard.status"
    ) &
done
wait

failed=0
for ((shard = 0; shard < shards; shard++)); do
    status=$(cat "$work/shard-$shard.status")
    if [ "$status" = 0 ]; then
        tr -d '\r' <"$work/shard-$shard.log" | grep -E '^\[==========\] .* ran|^\[  PASSED  \]|^\[  SKIPPED \] [^0-9]' |
            grep -v ' ms)$' | sed "s/^/shard $shard: /"
    else
        failed=1
        [ "$status" = 124 ] && echo "shard $shard: stopped after $limit seconds"
        echo "shard $shard: exit status $status; its output:"
        cat "$work/shard-$shard.log"
    fi
done
if [ "$failed" != 0 ]; then
    echo "Windows integration tests: FAILED"
    exit 1
fi
echo "Windows integration tests: passed"
