#!/usr/bin/env bash
# Builds and runs every test: once in the release build, once under AddressSanitizer and
# UndefinedBehaviorSanitizer at -O1, which the sanitizers are made for and which builds faster
# (set QUIZDELVE_SKIP_SANITIZE=1 to skip the second run).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)
run() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  (cd "$dir" && ctest -j"$jobs" --output-on-failure --timeout 300)
}
run build/release -DQUIZDELVE_SANITIZE=OFF
if [ "${QUIZDELVE_SKIP_SANITIZE:-0}" != 1 ]; then
  ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    run build/sanitize -DQUIZDELVE_SANITIZE=ON -DQUIZDELVE_BENCH=OFF -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG"
fi
