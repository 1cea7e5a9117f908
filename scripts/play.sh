#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it on the bundled content.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j"$(nproc)" --target quizdelve
exec build/release/quizdelve "$@"
