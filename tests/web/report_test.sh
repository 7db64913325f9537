#!/usr/bin/env bash
# The same bot run under node and on the desktop gives the same report, byte for byte.
# usage: report_test.sh DESKTOP_BEAKBALL NODE_BEAKBALL_JS
set -euo pipefail
desktop="$1" web="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
run=(--headless --level 0 --autoplay --frames 5000)
"$desktop" "${run[@]}" --data-dir "$work/desktop" --report "$work/desktop.json" >/dev/null
node "$web" "${run[@]}" --data-dir "$work/web" --report "$work/web.json" >/dev/null
cmp "$work/desktop.json" "$work/web.json" || { echo "desktop: $(cat "$work/desktop.json")"; echo "web:     $(cat "$work/web.json")"; exit 1; }
echo "report_test: the same report: $(cat "$work/web.json")"
