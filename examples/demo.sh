#!/usr/bin/env bash
# Walks through a sysop's first days with tarvex on the bundled sample: a
# CD-ROM import, a TIC import, a purge after a directory disappears, and a
# sort. The sample is copied to a scratch directory first, so it never
# changes.
set -u
program=${1:-build/tarvex}
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tarvex-demo-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

cp -r "$here/c" "$here/cdrom" "$scratch/"
cp "$program" "$scratch/c/TARVEX/tarvex"

# The drives as the BBS's DOS emulator mounts them.
export TARVEX_DRIVE_C="$scratch/c"
export TARVEX_DRIVE_D="$scratch/cdrom"
export TARVEX_DRIVE_Z="$scratch/c"
export TARVEX_LABEL_D="SHAREWARE3"
export MERROW='C:\BBS'
cd "$scratch/c"

run() {
    printf '\n\033[1mC:\\> tarvex %s\033[0m\n' "$*"
    "$scratch/c/TARVEX/tarvex" "$@"
    printf '(exit code %d)\n' "$?"
}

say() { printf '\n== %s\n' "$*"; }

say "A first run on a fresh system directory: import the CD-ROM in drive D:,"
say "with its label in front of the names, the lists copied to C:\\LISTS and"
say "made up where a directory has none."
run 'D:\' LABEL COPYFBBS 'C:\LISTS' CREATEFBBS 'C:\LISTS'

say "Import the file echoes of the TIC processor."
run TIC 'C:\FIDO\TIC.CFG'

say "C:\\FILES\\OLDSTUFF is removed; the next run drops its area."
rm -r "$scratch/c/FILES/OLDSTUFF"
run 'D:\' PURGE

say "Sort the areas by name and number them 1 to n."
run 'D:\' SORT:N -Q

say "What the system directory and the list directory hold now:"
ls -l "$scratch/c/BBS" "$scratch/c/LISTS"
