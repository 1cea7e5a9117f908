#!/usr/bin/env bash
# Builds the game for the browser (em++, WebGL 2) and serves it on 127.0.0.1, printing the
# address. Open it in a browser, or on a phone through a port forward.
#   scripts/web.sh [--port N] [--build-only] [--target T]   (port 8080 by default; 0 picks a free
#   one; --target builds one target of build/web only, as the tests do)
set -euo pipefail
cd "$(dirname "$0")/.."
port=8080
serve=1
target=all
while [ $# -gt 0 ]; do
  case "$1" in
    --port)
      [ $# -ge 2 ] || { echo "web.sh: --port needs a number" >&2; exit 2; }
      port=$2
      shift 2
      ;;
    --build-only)
      serve=0
      shift
      ;;
    --target)
      [ $# -ge 2 ] || { echo "web.sh: --target needs a name" >&2; exit 2; }
      target=$2
      shift 2
      ;;
    -h | --help)
      sed -n '2,5p' "$0" | sed 's/^# \{0,1\}//'
      exit 0
      ;;
    *)
      echo "web.sh: unknown option '$1' (--port N, --build-only, --target T)" >&2
      exit 2
      ;;
  esac
done
if ! [[ "$port" =~ ^[0-9]{1,5}$ ]] || [ "$port" -gt 65535 ]; then
  echo "web.sh: --port '$port': expected a port number, 0 to 65535" >&2
  exit 2
fi

scripts/deps.sh
scripts/web-deps.sh
jobs=$(nproc)
# The sprites and sounds are drawn and synthesised by native tools: the native build stages them.
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j"$jobs" --target quizdelve_content
# Debian's emscripten finds its JavaScript helpers (acorn) through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=Release \
  -DQD_WEB_CONTENT_DIR="$PWD/build/release/content" \
  -DQD_SIMDJSON_SINGLE_DIR="$PWD/build/web-deps/simdjson" >/dev/null
cmake --build build/web -j"$jobs" --target "$target"
[ "$serve" = 1 ] || exit 0
exec node tests/web/serve.mjs build/web/site "$port"
