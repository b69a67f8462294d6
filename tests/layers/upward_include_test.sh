#!/usr/bin/env bash
# The include-order check itself: it passes a tree whose includes run
# downward and fails one with an include upward, sideways between the
# phases or between the hosts, into a host from outside it, or into a
# folder without a layer, naming the file each time.
set -u
check="$(dirname "$0")/check_include_order.sh"
tree=$(mktemp -d "${TMPDIR:-/tmp}/tarvex-layers-XXXXXX")
trap 'rm -rf "$tree"' EXIT
failures=0

# A tree of one file a layer, each including the one below and its own folder.
make_tree() {
    rm -rf "$tree/src" && mkdir -p "$tree/src"/{run,areadb,create,shared,platform/{host,posix,windows}}
    printf '#include "areadb/a.h"\n#include "create/c.h"\n#include "run/r.h"\n' >"$tree/src/run/r.cpp"
    printf '#include "shared/s.h"\n' >"$tree/src/areadb/a.h"
    printf '#include "shared/s.h"\n' >"$tree/src/create/c.h"
    printf '#include "platform/p.h"\n#include <string>\n' >"$tree/src/shared/s.h"
    printf '#include "platform/host/h.h"\n#include "platform/p.h"\n' >"$tree/src/platform/p.cpp"
    printf '#include "platform/p.h"\n' >"$tree/src/platform/host/h.h"
    printf '#include "platform/host/h.h"\n#include "platform/p.h"\n#include "platform/posix/x.h"\n' >"$tree/src/platform/posix/x.cpp"
    printf '#include "platform/host/h.h"\n#include "platform/p.h"\n' >"$tree/src/platform/windows/x.cpp"
}

expect() {  # expect pass|fail WHAT
    local outcome=pass
    "$check" "$tree/src" 2>"$tree/said" || outcome=fail
    if [ "$outcome" != "$1" ]; then
        echo "FAIL: $2: the check said $outcome, not $1:" && cat "$tree/said"
        failures=$((failures + 1))
    elif [ "$1" = fail ] && ! grep -q "$3" "$tree/said"; then
        echo "FAIL: $2: the check did not name $3:" && cat "$tree/said"
        failures=$((failures + 1))
    fi
}

make_tree
expect pass "includes downward"

for case in "shared/s.h:run/r.h" "platform/p.cpp:shared/s.h" "areadb/a.h:create/c.h" \
            "create/c.h:areadb/a.h" "shared/s.h:tools/t.h" "shared/s.h:s.h" \
            "platform/p.cpp:platform/posix/x.h" "shared/s.h:platform/windows/x.h" \
            "platform/posix/x.cpp:platform/windows/x.h" "platform/windows/x.cpp:shared/s.h"; do
    file=${case%%:*} target=${case#*:}
    make_tree
    printf '#include "%s"\n' "$target" >>"$tree/src/$file"
    expect fail "$file including $target" "$file"
done

make_tree
mkdir "$tree/src/tools" && : >"$tree/src/tools/t.h"
expect fail "a folder without a layer" "tools/t.h"

[ "$failures" = 0 ] && echo "include-order check: all cases as expected"
exit $((failures > 0))
