#!/usr/bin/env bash
# Builds the benchmarks and runs them all: five repetitions each, interleaved in a random order,
# ending with the table of goals (ratio of medians, spread, limit, pass or FAIL). Options are
# passed on to the benchmark binary, e.g. --benchmark_filter=Console or --benchmark_repetitions=9.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j"${QUIZDELVE_JOBS:-4}" --target quizdelve_bench
exec build/release/quizdelve_bench "$@"
