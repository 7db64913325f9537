#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed game, as a player's machine
# would: the binary, the menu entry, every icon size and a manual page naming every flag.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

grep -q '^Exec=beakball$' "$prefix/share/applications/beakball.desktop"
for size in 64 128 256 512; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/beakball.png"
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    [ "$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ')" = " 0 0 $((size / 256)) $((size % 256)) 0 0 $((size / 256)) $((size % 256))" ] ||
        { echo "icon $icon is not $size px square"; exit 1; }
done
man="$prefix/share/man/man6/beakball.6"
for flag in $("$prefix/bin/beakball" --help | grep -o '^  --[a-z-]*'); do
    grep -q -- "${flag//-/\\\\-}" "$man" || { echo "the manual page lacks $flag"; exit 1; }
done

"$prefix/bin/beakball" --headless --level 0 --autoplay --frames 600 --data-dir "$prefix/data" --report "$prefix/r.json"
grep -q '"frames":600' "$prefix/r.json" || { echo "unexpected report: $(cat "$prefix/r.json")"; exit 1; }
