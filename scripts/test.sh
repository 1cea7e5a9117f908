#!/usr/bin/env bash
# Builds and runs every test: once in the release build, once under AddressSanitizer and
# UndefinedBehaviorSanitizer at -O1, which the sanitizers are made for and which builds faster
# (set QUIZDELVE_SKIP_SANITIZE=1 to skip the second run). The release run also builds the
# browser pages (em++) and plays them in headless chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/web-deps.sh
jobs=$(nproc)
# The browser pages: the web backend's check page, and the game when QUIZDELVE_WEB_GAME=1.
web_targets=(quizdelve_backend_check)
web_game=OFF
if [ "${QUIZDELVE_WEB_GAME:-0}" = 1 ]; then
  web_targets+=(quizdelve_page)
  web_game=ON
fi
run() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  if [ "$dir" = build/release ]; then
    for target in "${web_targets[@]}"; do scripts/web.sh --build-only --target "$target"; done
  fi
  (cd "$dir" && ctest -j"$jobs" --output-on-failure --timeout 300)
}
run build/release -DQUIZDELVE_SANITIZE=OFF -DQUIZDELVE_WEB_BUILD="$PWD/build/web" -DQUIZDELVE_WEB_GAME_TEST=$web_game
if [ "${QUIZDELVE_SKIP_SANITIZE:-0}" != 1 ]; then
  ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    run build/sanitize -DQUIZDELVE_SANITIZE=ON -DQUIZDELVE_BENCH=OFF -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG"
fi
