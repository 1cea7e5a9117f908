#!/usr/bin/env bash
# Installs what the web build and its browser test need, when missing: Debian's emscripten and
# chromium, simdjson's single-file source (from Debian's source package, through a deb-src list
# of our own so the machine's lists stay as they are) and puppeteer-core from npm.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${QUIZDELVE_WEB_CACHE:-$root/build/web-deps}"
mkdir -p "$cache"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

packages=(emscripten chromium gzip python3 dpkg-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# simdjson's amalgamated source: the version matching the installed headers.
if [ ! -f "$cache/simdjson/simdjson.cpp" ]; then
  apt_dir="$cache/apt"
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial"
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  echo "deb-src http://deb.debian.org/debian $codename main" >"$apt_dir/sources.list"
  opts=(-o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache::Archives="$apt_dir/archives"
    -o Debug::NoLocking=1)
  [ "$(id -u)" -eq 0 ] && opts+=(-o APT::Sandbox::User=root)
  apt-get "${opts[@]}" update -qq
  rm -rf "$apt_dir/src" && mkdir -p "$apt_dir/src"
  (cd "$apt_dir/src" && apt-get "${opts[@]}" source -qq --download-only simdjson &&
    dpkg-source --no-check -x ./*.dsc tree >/dev/null)
  single=$(find "$apt_dir/src/tree" -path '*singleheader/simdjson.cpp' | head -1)
  [ -n "$single" ] || { echo "web-deps: simdjson.cpp not found in the source package" >&2; exit 1; }
  mkdir -p "$cache/simdjson"
  cp "$single" "$(dirname "$single")/simdjson.h" "$cache/simdjson/"
  rm -rf "$apt_dir/src"
fi

# puppeteer-core drives the system chromium; it downloads no browser of its own.
if [ ! -f "$root/tests/web/node_modules/puppeteer-core/package.json" ]; then
  (cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
fi
