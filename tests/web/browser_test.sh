#!/usr/bin/env bash
# Serves the page with scripts/serve-web and plays it in headless Chromium (browser_test.js).
# usage: browser_test.sh WEB_BUILD_DIR; the screenshots land in WEB_BUILD_DIR/screenshots.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$1"
tools="$build/browser-test"
# puppeteer-core at the version and with the checksums of package-lock.json.
if [ ! -f "$tools/package-lock.json" ] || ! cmp -s "$here/package-lock.json" "$tools/package-lock.json"; then
    mkdir -p "$tools"
    cp "$here/package.json" "$here/package-lock.json" "$tools/"
    (cd "$tools" && npm ci --no-audit --no-fund --silent)
fi
port=$((20000 + RANDOM % 20000))
BEAKBALL_WEB_BUILD_DIR="$build" "$here/../../scripts/serve-web" "$port" >"$build/serve.log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null' EXIT
for _ in $(seq 50); do grep -q 'http://' "$build/serve.log" && python3 - "$port" <<'PY' && break
import socket, sys
socket.create_connection(("127.0.0.1", int(sys.argv[1])), 1).close()
PY
    sleep 0.2
done
mkdir -p "$build/screenshots"
NODE_PATH="$tools/node_modules" node "$here/browser_test.js" "http://127.0.0.1:$port/beakball.html" "$build/screenshots"
