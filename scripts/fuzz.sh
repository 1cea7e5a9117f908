#!/usr/bin/env bash
# Fuzzes the readers of outside data with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (clang 14):
#   scripts/fuzz.sh                 every target, 60 s each
#   scripts/fuzz.sh TARGET [SECONDS]  one target (json, question_file, animator_controller, scene,
#                                   template, script, prefs_store, options)
# New inputs go to build/fuzz/corpus/TARGET; a crash is written to build/fuzz/crashes/ and
# belongs, once mended, in fuzz/regressions/TARGET.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:-all}
seconds=${2:-60}
case "$seconds" in '' | *[!0-9]*) echo "fuzz.sh: SECONDS must be a whole number, not '$seconds'" >&2; exit 2 ;; esac
targets=(json question_file animator_controller scene template script prefs_store options)
if [ "$target" != all ]; then
  known=0
  for t in "${targets[@]}"; do [ "$t" = "$target" ] && known=1; done
  [ $known = 1 ] || { echo "fuzz.sh: no target '$target' (one of: ${targets[*]})" >&2; exit 2; }
  targets=("$target")
fi

scripts/deps.sh
if ! command -v clang++-14 >/dev/null; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq clang-14
fi
build=build/fuzz
cmake -S . -B $build -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++-14 -DQUIZDELVE_FUZZ=ON \
  -DQUIZDELVE_WINDOW=OFF -DQUIZDELVE_BENCH=OFF -DCMAKE_CXX_FLAGS_RELEASE="-O1 -g -DNDEBUG" >/dev/null
cmake --build $build -j"${QUIZDELVE_JOBS:-4}" --target quizdelve_fuzz

seeds() {
  case $1 in
    json) echo content ;;
    question_file) echo content/questions ;;
    animator_controller) echo content/animators ;;
    scene) echo content/scenes ;;
    template) echo content/templates ;;
  esac
}
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
status=0
for t in "${targets[@]}"; do
  mkdir -p $build/corpus/$t $build/crashes
  echo "== $t: $seconds s"
  # The first folder takes what the run finds; the others are read only.
  # shellcheck disable=SC2046
  $build/fuzz/fuzz_$t -max_total_time="$seconds" -timeout=20 -rss_limit_mb=3072 -print_final_stats=1 \
    -artifact_prefix=$build/crashes/$t- $build/corpus/$t fuzz/corpus/$t fuzz/regressions/$t $(seeds $t) || status=1
done
exit $status
