#!/usr/bin/env bash
# Walks through a sysop's first days with tarvex on the bundled sample: a
# first run that checks the settings, a CD-ROM import, a TIC import, a purge
# after a directory disappears, and a sort. The sample is copied to a
# scratch directory first, so the work tree never changes.
#
#   examples/demo.sh [path of the tarvex program, default build/tarvex]
set -u
program=${1:-build/tarvex}
if [ ! -x "$program" ]; then
    echo "demo: no program at $program; build it first with: make build" >&2
    exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tarvex-demo-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

cp -r "$here/c" "$here/cdrom" "$scratch/"
cp "$program" "$scratch/c/TARVEX/tarvex"
tarvex="$scratch/c/TARVEX/tarvex"

if [ -t 1 ]; then bold=$'\033[1m' plain=$'\033[0m'; else bold='' plain=''; fi

# A heading and the paragraph read from standard input.
say() {
    printf '\n%s== %s%s\n' "$bold" "$1" "$plain"
    cat
}

# A word as the sysop types it: in single quotes when it holds a
# backslash, a blank or another character that the shell would take; of a
# setting NAME=value only the value.
quoted() {
    case $1 in
        [A-Z_]*=*) printf '%s=%s' "${1%%=*}" "$(quoted "${1#*=}")" ;;
        *[!A-Za-z0-9_.:/+-]*) printf "'%s'" "$1" ;;
        *) printf '%s' "$1" ;;
    esac
}

# A command line as the sysop types it.
typed() {
    local word line=''
    for word in "$@"; do line+=" $(quoted "$word")"; done
    printf '\n%s$%s%s\n' "$bold" "$line" "$plain"
}

exit_code() { printf '(exit code %d)\n' "$1"; }

run() {
    typed tarvex "$@"
    "$tarvex" "$@"
    exit_code $?
}

# The files of a directory with their sizes, as DOS's DIR would list them.
show_directory() {
    local dos=$1 host=$2 file
    printf '\n%s\n' "$dos"
    for file in "$host"/*; do
        printf '  %-12s %5d bytes\n' "$(basename "$file")" "$(wc -c < "$file")"
    done
}

say "The drives" <<'TEXT'
The BBS runs in a DOS emulator that mounts the sample's c/ as drive C: and
its cdrom/ as drive D:, a CD-ROM with the label SHAREWARE3. tarvex gets the
same drives, so the paths it writes are the paths the BBS sees. MERROW names
the BBS system directory. The program lies in C:\TARVEX, beside the
tarvex.cfg that sets the levels and the flags of new areas.
TEXT
export TARVEX_DRIVE_C="$scratch/c"
export TARVEX_DRIVE_D="$scratch/cdrom"
export TARVEX_LABEL_D="SHAREWARE3"
export MERROW='C:\BBS'
printf '\n'
for variable in TARVEX_DRIVE_C TARVEX_DRIVE_D TARVEX_LABEL_D MERROW; do
    printf '$ export %s\n' "$(quoted "$variable=${!variable}")"
done
printf '$ cd %s\n' "$(quoted "$scratch/c")"
cd "$scratch/c" || exit 2

say "1. A first run on a fresh system directory" <<'TEXT'
C:\BBS holds no database yet. A first argument that names no directory,
such as "-", makes a run without a scan: it checks the settings and writes
an empty SysFile.Dat and SysFile.Idx. A mistyped MERROW is caught before
anything is touched.
TEXT
run -
typed 'MERROW=C:\BSS' tarvex -
MERROW='C:\BSS' "$tarvex" -
exit_code $?

say "2. Import the CD-ROM in drive D:" <<'TEXT'
Every directory of D: with a FILES.BBS becomes an area. LABEL puts the disk
label in front of the names; a line of the parent's DESCRIPT.ION names an
area instead ("Games and demos", "Utilities for DOS"). COPYFBBS copies each
list to C:\LISTS\FILES.n (n: the area number), and CREATEFBBS writes a list
there for a directory that has none (GAMES\ARCADE, GAMES\PUZZLE, MUSIC).
TEXT
run 'D:\' LABEL COPYFBBS 'C:\LISTS' CREATEFBBS 'C:\LISTS'

say "3. Import the file echoes of the TIC processor" <<'TEXT'
Every run first rewrites the database and lists the areas it keeps ("Ok").
Then every AREA line of C:\FIDO\TIC.CFG becomes an area, numbered on from
the last one and named after its directory, without the disk label.
TEXT
run TIC 'C:\FIDO\TIC.CFG'

say "4. A directory disappears" <<'TEXT'
C:\FILES\OLDSTUFF is removed. PURGE drops the areas whose download
directory is gone; the scan of D: finds nothing new, since every directory
there has its area already.
TEXT
typed rm -r FILES/OLDSTUFF
rm -r "$scratch/c/FILES/OLDSTUFF"
run 'D:\' PURGE

say "5. Sort the areas by name" <<'TEXT'
SORT:N puts all areas in the order of their names and numbers them 1 to n.
The copied and generated lists keep their names; each area's record names
its own list.
TEXT
run - SORT:N

# An ISO 9660 image of the CD-ROM, mastered with whichever tool is here.
master_image() {
    if command -v xorriso >/dev/null; then
        xorriso -as mkisofs -quiet -V "$1" -o "$2" "$3" 2>/dev/null
    elif command -v genisoimage >/dev/null; then
        genisoimage -quiet -V "$1" -o "$2" "$3" 2>/dev/null
    else
        return 1
    fi
}

say "6. A CD image as drive E:" <<'TEXT'
Most shareware CD-ROMs come as images, which the emulator mounts with
imgmount. tarvex reads an image itself, without mounting it: here the
CD-ROM mastered once more as SHARE4.ISO, with the label SHAREWARE4, is
drive E: (as imgmount E SHARE4.ISO would make it). Its areas get the
image's label.
TEXT
if master_image SHAREWARE4 "$scratch/c/SHARE4.ISO" "$scratch/cdrom"; then
    export TARVEX_DRIVE_E="$scratch/c/SHARE4.ISO"
    printf '\n$ export %s\n' "$(quoted "TARVEX_DRIVE_E=$TARVEX_DRIVE_E")"
    run 'E:\' LABEL
else
    printf '\n(no xorriso or genisoimage here to master the image: skipped)\n'
fi

say "What C:\\BBS and C:\\LISTS hold now" <<'TEXT'
The database with the back-up of the run before it (SYSFILE._DA and
SYSFILE._ID) and three older generations (SYSFILE._D1 to _D3, the oldest
the empty database of the first run), and the file lists: FILES.3, FILES.4
and FILES.5 were generated, the others copied.
TEXT
show_directory 'C:\BBS' "$scratch/c/BBS"
show_directory 'C:\LISTS' "$scratch/c/LISTS"
printf '\n%s\n' 'C:\LISTS\FILES.3 (D:\GAMES\ARCADE):'
tr -d '\r' < "$scratch/c/LISTS/FILES.3" | sed 's/^/  /'
