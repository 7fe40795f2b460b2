#!/bin/sh
# Installs a build into a fresh prefix and checks what a Linux desktop reads from it: the
# launcher (with the irc:// and ircs:// handlers), the AppStream metadata and the icons.
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
share=$prefix/share
id=org.nalvoirc.NalvoIRC
test -x "$prefix/bin/nalvoirc"
test -f "$share/nalvoirc/nlvsrvs.txt"
desktop-file-validate "$share/applications/$id.desktop"
grep -qx 'MimeType=x-scheme-handler/irc;x-scheme-handler/ircs;' "$share/applications/$id.desktop"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml"
test -s "$share/icons/hicolor/scalable/apps/$id.svg"
for size in 16 22 24 32 48 64 128 256; do
    png="$share/icons/hicolor/${size}x${size}/apps/$id.png"
    # The PNG header holds the width and height as big-endian 32-bit numbers from byte 16.
    bytes="0 0 $((size / 256)) $((size % 256))"
    test "$(od -An -tu1 -j16 -N8 "$png" | tr -s ' ' | sed 's/^ //')" = "$bytes $bytes" ||
        { echo "$png is not ${size}x${size}" >&2; exit 1; }
done
echo "installed files are valid"
