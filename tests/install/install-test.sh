#!/usr/bin/env bash
# Builds the Debian package from a build folder configured with -DCMAKE_INSTALL_PREFIX=/usr,
# checks it (lintian, desktop-file-validate, appstreamcli), installs it with apt-get, runs both
# installed programs (the main one on its own Xvfb beside the game stand-in, started by the menu
# entry's command), checks that nothing was written under /usr and that removing the package
# leaves nothing of it there.
#   tests/install/install-test.sh BUILD_FOLDER
# Installing needs root (or sudo without a password); without either the test is skipped (77).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:?usage: install-test.sh BUILD_FOLDER}" && pwd)
out="$build/test-output/install"
rm -rf "$out"
mkdir -p "$out"

fail() { echo "FAILED: $*" >&2; exit 1; }
if [ "$(id -u)" = 0 ]; then
    as_root=()
elif sudo -n true 2>/dev/null; then
    as_root=(sudo -n)
else
    echo "SKIPPED: installing the package needs root or sudo without a password"
    exit 77
fi
if dpkg-query -W -f='${Status}' vexmora 2>/dev/null | grep -q 'install ok installed'; then
    fail "the package vexmora is installed already; this test installs and removes it (apt-get remove vexmora)"
fi

prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
[ "$prefix" = /usr ] || fail "$build is configured with CMAKE_INSTALL_PREFIX=$prefix, not /usr"

echo "--- making the package"
rm -f "$build"/vexmora_*.deb
cmake --build "$build" --target package >"$out/package.log" 2>&1 || { cat "$out/package.log"; fail "cpack"; }
debs=("$build"/vexmora_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "expected one vexmora_*.deb in $build, found: ${debs[*]}"
deb=${debs[0]}
version=$(dpkg-deb -f "$deb" Version)
echo "package: ${deb##*/}, $(stat -c %s "$deb") bytes, installed size $(dpkg-deb -f "$deb" Installed-Size) KiB"
echo "Version: $version"
echo "Section: $(dpkg-deb -f "$deb" Section)"
echo "Depends: $(dpkg-deb -f "$deb" Depends)"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section is not games"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "Depends lacks the Qt libraries the program links"

echo "--- contents"
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|; s|/$||' | grep -v '^$' | sort >"$out/contents.txt"
outside=$(grep -v '^/usr\(/\|$\)' "$out/contents.txt" | grep -v '^/$' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
id=$(sed -n 's/^#define VEXMORA_APP_ID "\(.*\)"$/\1/p' "$build/generated/vexmora/Version.h")
for file in /usr/bin/vexmora /usr/bin/vexmora-cli /usr/share/vexmora/dictionary.dat /usr/share/vexmora/Korrimet.wav \
    "/usr/share/applications/$id.desktop" "/usr/share/metainfo/$id.metainfo.xml" \
    "/usr/share/icons/hicolor/48x48/apps/$id.png" "/usr/share/icons/hicolor/scalable/apps/$id.svg" \
    /usr/share/man/man1/vexmora.1.gz /usr/share/man/man1/vexmora-cli.1.gz /usr/share/doc/vexmora/copyright; do
    grep -qx "$file" "$out/contents.txt" || fail "the package lacks $file"
done

echo "--- lintian"
# Errors fail the test; the warnings and notes are shown.
lintian --fail-on error --display-info "$deb" | tee "$out/lintian.txt"

echo "--- desktop entry and AppStream data"
unpacked="$out/unpacked"
dpkg-deb -x "$deb" "$unpacked"
desktop-file-validate "$unpacked/usr/share/applications/$id.desktop"
appstreamcli validate --no-net --explain "$unpacked/usr/share/metainfo/$id.metainfo.xml"

echo "--- installing"
marker_before=$(mktemp)
"${as_root[@]}" apt-get install -y "$deb" >"$out/apt-install.log" 2>&1 || { cat "$out/apt-install.log"; fail "apt-get install"; }
installed=1
remove() {
    [ -n "${installed:-}" ] || return 0
    installed=
    "${as_root[@]}" apt-get remove -y vexmora >"$out/apt-remove.log" 2>&1 || { cat "$out/apt-remove.log"; return 1; }
}
trap 'remove || true' EXIT
# Anything the programs change under /usr from now on is newer than this mark.
marker=$(mktemp)
sleep 1
touch "$marker"
rm -f "$marker_before"

user=$(mktemp -d)
export HOME="$user/home" XDG_CONFIG_HOME="$user/config" XDG_DATA_HOME="$user/data"
mkdir -p "$HOME"
cd "$user"

echo "--- the installed vexmora-cli"
[ "$(/usr/bin/vexmora-cli --version)" = "vexmora-cli $version" ] || fail "vexmora-cli --version: $(/usr/bin/vexmora-cli --version)"
[ "$(/usr/bin/vexmora --version)" = "vexmora $version" ] || fail "vexmora --version: $(/usr/bin/vexmora --version)"
words=$(/usr/bin/vexmora-cli words quartz)
echo "$words" | tail -3
# "qu" is the Qu tile: quartz is spelt by the whole board and is the hint; art and tzar by part.
echo "$words" | grep -qx 'hint: quartz' || fail "vexmora-cli words quartz did not find quartz in the installed word list"
echo "$words" | grep -qx 'tzar' || fail "vexmora-cli words quartz did not list tzar"

echo "--- the installed vexmora beside the game"
QT_QPA_PLATFORM=xcb "$root/scripts/with-display" node "$here/installed-program.mjs" \
    /usr/share/applications/"$id".desktop "$out"

echo "--- nothing written under /usr"
changed=$(find /usr -xdev \( -newer "$marker" -o -cnewer "$marker" \) -print 2>/dev/null || true)
[ -z "$changed" ] || fail "written under /usr while the programs ran: $changed"
[ ! -e /usr/bin/Korrimet.ini ] || fail "/usr/bin/Korrimet.ini exists"

echo "--- removing"
remove
trap - EXIT
left=""
while read -r file; do
    # Folders that other packages share (/usr/share/icons/hicolor/...) may stay.
    [ -e "$file" ] && [ ! -d "$file" ] && left+=" $file"
done <"$out/contents.txt"
[ -z "$left" ] || fail "left after removal:$left"
stray=$(find /usr -xdev -iname '*vexmora*' -print 2>/dev/null || true)
[ -z "$stray" ] || fail "left after removal: $stray"
rm -rf "$user" "$marker"
echo "the package installs, runs and is removed cleanly"
