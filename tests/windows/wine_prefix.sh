# Wine prefixes for the Windows tests, sourced by run_tests.sh and
# compare_whole_run.sh.
#
# A full prefix (wineboot -i, some 700 MB and a few seconds) is made once
# and kept in the build directory. Each run of a test program gets a thin
# prefix of its own: a copy of the full one's registry and a dosdevices
# folder whose c: is the full prefix's drive C: and whose z: is the host
# root. A thin prefix is made in a moment, so parallel runs do not share
# drives, and is removed after the run.

export WINEDEBUG=-all
# No prompts for Wine's .NET and HTML engines, which the tests do not need.
export WINEDLLOVERRIDES="mscoree,mshtml="

wine_inf=/usr/share/wine/wine.inf

# A full prefix in DIR, made unless it is there and of this Wine (its
# update stamp names the time of wine.inf, as Wine itself checks).
wine_full_prefix() {
    local dir=$1
    if [ -f "$dir/.update-timestamp" ] && [ -d "$dir/drive_c/windows" ]; then
        if [ ! -f "$wine_inf" ] || [ "$(cut -d' ' -f1 "$dir/.update-timestamp")" = "$(stat -c %Y "$wine_inf")" ]; then
            return 0
        fi
    fi
    rm -rf "$dir"
    mkdir -p "$dir"
    WINEPREFIX=$dir wineboot -i >/dev/null 2>&1
    WINEPREFIX=$dir wineserver -w
    [ -d "$dir/drive_c/windows" ] || { echo "wineboot made no prefix in $dir" >&2; return 1; }
}

# A thin prefix in DIR on the full prefix FULL.
wine_thin_prefix() {
    local full=$1 dir=$2
    mkdir -p "$dir/dosdevices"
    cp "$full"/*.reg "$full/.update-timestamp" "$dir/"
    ln -s "$(cd "$full" && pwd)/drive_c" "$dir/dosdevices/c:"
    ln -s / "$dir/dosdevices/z:"
}

# Ends the Wine processes of prefix DIR and removes it.
wine_remove_prefix() {
    local dir=$1
    WINEPREFIX=$dir wineserver -k >/dev/null 2>&1 || true
    rm -rf "$dir"
}

# The Wine program: wine, or wine64 where the distribution has only that.
wine_program() {
    command -v wine || command -v wine64 || { echo "no wine on PATH" >&2; return 1; }
}
