#!/usr/bin/env bash
# compare-cli.sh LINUX_CLI WINDOWS_CLI DATA OUTPUT: runs both builds of vexmora-cli on each case
# below (the Windows one under wine) and fails unless standard output and the exit status are
# the same, byte for byte. DATA stands for the tests' data folder in the cases, HERE for this
# script's folder, MADE the screenshots made below from the stand-in's in other PNG kinds. Cases
# without --dict read each build's own bundled dictionary.dat.
set -uo pipefail
linux_cli=$1
windows_cli=$2
data=$3
output=$4
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$output"

# The stand-in's screenshots are 8-bit RGB; the decoders (libpng, WIC) must agree on the other
# kinds screenshot tools write as well: 16-bit interlaced, paletted, and with an alpha channel.
made=$output/screens
mkdir -p "$made"
convert "$data/screens/end.png" -interlace PNG -depth 16 "PNG48:$made/end-rgb16-interlaced.png" || exit 1
convert "$data/screens/end.png" -colors 200 "PNG8:$made/end-palette.png" || exit 1
convert "$data/screens/board-seed-2.png" -alpha set -channel A -evaluate set 50% +channel \
    "PNG32:$made/board-seed-2-half-transparent.png" || exit 1

cases=(
    'words cat --dict DATA/words/small.dat'
    'words tacr* --dict DATA/words/small.dat --order length --reverse'
    'words quit --dict DATA/words/small.dat --order length'
    'words tacr* --dict DATA/words/small.dat --order alpha --reverse'
    'words zz --dict DATA/words/small.dat'
    'words cat --dict DATA/words/absent.dat'
    'words cat --order sideways'
    'words cat'
    'words tacr*'
    'settings HERE/data/Korrimet.ini'
    'settings HERE/data/absent.ini'
    'ticker DATA/ticker/news.txt --records --now "2025-01-01 08:00:00" --counter 4'
    'ticker DATA/ticker/news.txt --now "2025-01-01 08:00:00" --counter 5 --tags word,POGO,WORD'
    'ticker DATA/ticker/news.txt --now "2018-01-01 08:00:00"'
    'ticker DATA/ticker/news.txt --now tomorrow'
    'read DATA/screens/board-seed-2.png'
    'read DATA/screens/end.png'
    'read DATA/screens/ready.png'
    'read DATA/screens/end.json'
    'read MADE/end-rgb16-interlaced.png'
    'read MADE/end-palette.png'
    'read MADE/board-seed-2-half-transparent.png'
    'read DATA/malformed/too-many-pixels.png'
    'words cat --dict DATA/words'
    'play --dict DATA/words/absent.dat DATA/screens/end.png'
)

failed=0
number=0
for case in "${cases[@]}"; do
    number=$((number + 1))
    expanded=${case//DATA/$data}
    expanded=${expanded//MADE/$made}
    eval "set -- ${expanded//HERE/$here}"
    "$linux_cli" "$@" >"$output/$number.linux" 2>/dev/null
    linux_status=$?
    wine "$windows_cli" "$@" >"$output/$number.windows" 2>/dev/null
    windows_status=$?
    if [ "$linux_status" != "$windows_status" ] || ! cmp -s "$output/$number.linux" "$output/$number.windows"; then
        echo "DIFFERENT: vexmora-cli $case (exit $linux_status on Linux, $windows_status on Windows)"
        diff <(od -c "$output/$number.linux") <(od -c "$output/$number.windows") | head -20
        failed=1
    else
        echo "same: vexmora-cli $case (exit $linux_status, $(wc -c <"$output/$number.linux") bytes)"
    fi
done
exit $failed
