#!/usr/bin/env bash
# Fails when an #include of the program's sources runs upward or sideways
# between the layers, or names a folder that has no layer.
#
#   tests/layers/check_include_order.sh [source tree, default: src beside this]
#
# The layers, top first. A file may include the headers of its own folder
# and of the layers below its own; two folders on one line are side by side
# and include nothing of each other. The DOS view and the host interface
# below it (platform/host) are one layer in two folders: the interface
# speaks in the DOS view's types.
set -u
src=${1:-$(cd "$(dirname "$0")/../../src" && pwd)}

layers=(
    "run"               # the driver, the command line, tarvex.cfg, the option checks
    "areadb create"     # the phases: rebuild, rounding, sort; TIC import, scan
    "shared"            # what the phases share: the run's settings and state, the listing ...
    "platform"          # the DOS view of the host, and the host interface
)
declare -A layer_of=([platform/host]=platform)

# The hosts: each implements the host interface (and the parts of the DOS
# view that are its own). A host includes the platform layer and its own
# folder; nothing else includes it.
hosts="platform/posix platform/windows"

declare -A rank
for i in "${!layers[@]}"; do
    for folder in ${layers[$i]}; do rank[$folder]=$i; done
done
for folder in "${!layer_of[@]}"; do rank[$folder]=${rank[${layer_of[$folder]}]}; done
for folder in $hosts; do rank[$folder]=host; done

# May a file in folder $1 include a header of folder $2?
may_include() {
    local from=${layer_of[$1]:-$1} to=${layer_of[$2]:-$2}
    [ "$from" = "$to" ] && return 0
    [ "${rank[$to]}" = host ] && return 1
    [ "${rank[$from]}" = host ] && { [ "$to" = platform ]; return; }
    [ "${rank[$to]}" -gt "${rank[$from]}" ]
}

status=0
while IFS= read -r -d '' file; do
    folder=${file#"$src"/}
    folder=${folder%/*}
    if [ -z "${rank[$folder]+set}" ]; then
        echo "$file: the folder $folder has no layer" >&2
        status=1
        continue
    fi
    while IFS= read -r line; do
        number=${line%%:*}
        target=${line#*\"}
        target=${target%%\"*}
        if [ "$target" = "${target#*/}" ]; then
            echo "$file:$number: #include \"$target\" names no folder" >&2
            status=1
            continue
        fi
        to=${target%/*}
        if [ "$to" = "$folder" ]; then continue; fi
        if [ -z "${rank[$to]+set}" ]; then
            echo "$file:$number: #include \"$target\": the folder $to has no layer" >&2
            status=1
        elif ! may_include "$folder" "$to"; then
            echo "$file:$number: #include \"$target\": $folder may not include $to" >&2
            status=1
        fi
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file")
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
exit $status
