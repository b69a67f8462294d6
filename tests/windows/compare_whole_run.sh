#!/usr/bin/env bash
# The same whole runs on the bundled sample (examples/) by the Linux program
# and by the Windows program under Wine, on two copies of the sample:
#   1. D:\ TIC C:\FIDO\TIC.CFG LABEL COPYFBBS C:\LISTS CREATEFBBS C:\LISTS
#      (the TIC import, then the scan of the CD-ROM in D: with its label)
#   2. after C:\FILES\OLDSTUFF has gone: D:\ PURGE SORT:N
# After each run the exit codes, the listings on standard output, standard
# error and the trees (SysFile.Dat, SysFile.Idx, their back-ups, the lists
# in C:\LISTS, names and bytes) must be the same; of the listing only the
# banner's version line differs (1.00-LNX, 1.00-WIN).
#
#   tests/windows/compare_whole_run.sh LINUX_TARVEX WINDOWS_TARVEX_EXE FULL_WINE_PREFIX
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine_prefix.sh"

linux_program=${1:?usage: compare_whole_run.sh LINUX_TARVEX WINDOWS_TARVEX_EXE FULL_WINE_PREFIX}
windows_program=${2:?}
full=$(cd "${3:?}" && pwd)
samples="$here/../../examples"
wine=$(wine_program)
label=SHAREWARE3

work=$(mktemp -d "${TMPDIR:-/tmp}/tarvex-compare-XXXXXX")
trap 'wine_remove_prefix "$work/prefix"; rm -rf "$work"' EXIT

# Two copies of the sample; the label file is Wine's way to name the
# CD-ROM's label, and the Linux copy has it too, so the trees are the same.
for side in linux windows; do
    mkdir -p "$work/$side"
    cp -r "$samples/c" "$samples/cdrom" "$work/$side/"
    printf '%s\n' "$label" >"$work/$side/cdrom/.windows-label"
done
cp "$linux_program" "$work/linux/c/TARVEX/tarvex"
cp "$windows_program" "$work/windows/c/TARVEX/tarvex.exe"

# Wine's drives: C: the sample's c/, with a link to the prefix's Windows
# folder so that programs start, and D: the CD-ROM.
wine_thin_prefix "$full" "$work/prefix"
ln -sfn "$work/windows/c" "$work/prefix/dosdevices/c:"
ln -s "$work/windows/cdrom" "$work/prefix/dosdevices/d:"
ln -s "$full/drive_c/windows" "$work/windows/c/windows"

run_linux() {
    (cd "$work/linux/c" && env -i PATH=/usr/bin:/bin LC_ALL=C MERROW='C:\BBS' TARVEX_DRIVE_C="$work/linux/c" \
        TARVEX_DRIVE_D="$work/linux/cdrom" TARVEX_DRIVE_Z="$work/linux/c" TARVEX_LABEL_D=$label \
        "$work/linux/c/TARVEX/tarvex" "$@")
}

run_windows() {
    (cd "$work/windows/c" && WINEPREFIX="$work/prefix" LC_ALL=C MERROW='C:\BBS' "$wine" 'C:\TARVEX\tarvex.exe' "$@")
}

banner_line='^TARVEX; MerrowBBS Scan-Disk utility, Version '
differences=0

differ() {
    echo "DIFFERENT: $*"
    differences=$((differences + 1))
}

# Runs step NAME with ARGUMENTS on both sides and compares what they leave.
compare_step() {
    local name=$1
    shift
    local linux_status=0 windows_status=0
    run_linux "$@" >"$work/$name.linux.out" 2>"$work/$name.linux.err" || linux_status=$?
    run_windows "$@" >"$work/$name.windows.out" 2>"$work/$name.windows.err" || windows_status=$?

    [ "$linux_status" = "$windows_status" ] || differ "$name: exit code $linux_status on Linux, $windows_status on Windows"
    [ "$(grep -a "$banner_line" "$work/$name.linux.out")" = $'TARVEX; MerrowBBS Scan-Disk utility, Version 1.00-LNX\r' ] ||
        differ "$name: the Linux banner"
    [ "$(grep -a "$banner_line" "$work/$name.windows.out")" = $'TARVEX; MerrowBBS Scan-Disk utility, Version 1.00-WIN\r' ] ||
        differ "$name: the Windows banner"
    if ! cmp -s <(grep -av "$banner_line" "$work/$name.linux.out") <(grep -av "$banner_line" "$work/$name.windows.out"); then
        differ "$name: the listing"
        diff <(grep -av "$banner_line" "$work/$name.linux.out" | od -c) \
            <(grep -av "$banner_line" "$work/$name.windows.out" | od -c) | head -20 || true
    fi
    cmp -s "$work/$name.linux.err" "$work/$name.windows.err" ||
        differ "$name: standard error: $(cat "$work/$name.linux.err") / $(cat "$work/$name.windows.err")"
    # Left out: the programs in TARVEX, and Wine's own folders on C:.
    if ! diff -r --no-dereference -x TARVEX -x windows -x users "$work/linux" "$work/windows" >"$work/$name.trees"; then
        differ "$name: the trees"
        head -20 "$work/$name.trees"
    fi
    echo "$name: exit code $linux_status; $(ls "$work/linux/c/BBS" | tr '\n' ' ')and $(ls "$work/linux/c/LISTS" | wc -l) lists"
}

compare_step import 'D:\' TIC 'C:\FIDO\TIC.CFG' LABEL COPYFBBS 'C:\LISTS' CREATEFBBS 'C:\LISTS'
rm -r "$work/linux/c/FILES/OLDSTUFF" "$work/windows/c/FILES/OLDSTUFF"
compare_step purge-sort 'D:\' PURGE SORT:N

if [ "$differences" != 0 ]; then
    echo "Whole runs on Linux and under Wine: $differences differences"
    exit 1
fi
echo "Whole runs on Linux and under Wine: the same byte for byte"
