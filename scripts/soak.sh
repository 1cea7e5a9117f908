#!/usr/bin/env bash
# Long runs of the bot under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer:
# one run per answer mode, SECONDS of simulated play each (default 7200, two hours), resident
# memory sampled while it runs. One summary line per run; exit 1 when any run reported.
#   scripts/soak.sh [SECONDS] [MODE...]      modes: correct wrong none mixed (default all)
# Release soaks (memory growth without the sanitizers' own overhead): QUIZDELVE_SOAK_BUILD=release.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-7200}
shift || true
modes=("$@")
[ ${#modes[@]} -eq 0 ] && modes=(correct wrong none mixed)
case "$seconds" in '' | *[!0-9]*) echo "soak.sh: SECONDS must be a whole number, not '$seconds'" >&2; exit 2 ;; esac

scripts/deps.sh
if [ "${QUIZDELVE_SOAK_BUILD:-sanitize}" = release ]; then
  build=build/release
  cmake -S . -B $build -DCMAKE_BUILD_TYPE=Release >/dev/null
else
  build=build/sanitize
  cmake -S . -B $build -DCMAKE_BUILD_TYPE=Release -DQUIZDELVE_SANITIZE=ON -DQUIZDELVE_BENCH=OFF \
    -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" >/dev/null
fi
cmake --build $build -j"${QUIZDELVE_JOBS:-4}" --target quizdelve
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=0 UBSAN_OPTIONS=print_stacktrace=1
logs=$build/soak
mkdir -p $logs
failed=0
rss() { awk '/^VmRSS/ {print $2}' "/proc/$1/status" 2>/dev/null || echo 0; }
for mode in "${modes[@]}"; do
  log=$logs/$mode.log
  data=$(mktemp -d)
  $build/quizdelve --headless --bot --bot-answers "$mode" --seconds "$seconds" --seed 14 --data "$data" \
    --journal "$logs/$mode.journal" >"$log" 2>&1 &
  pid=$!
  start=0 peak=0 last=0
  while kill -0 $pid 2>/dev/null; do
    now=$(rss $pid)
    if [ "$now" -gt 0 ]; then
      [ "$start" -eq 0 ] && start=$now
      last=$now
      [ "$now" -gt "$peak" ] && peak=$now
    fi
    sleep 2
  done
  status=0
  wait $pid || status=$?
  rm -rf "$data"
  reports=$(grep -c -E "ERROR: AddressSanitizer|runtime error:|ERROR: LeakSanitizer" "$log" || true)
  leaks=$(grep -c -E "^(Direct|Indirect) leak" "$log" || true)
  echo "soak $mode: ${seconds} s, exit $status, $reports sanitizer reports, $leaks leaks," \
    "memory start $((start / 1024)) MiB, end $((last / 1024)) MiB, peak $((peak / 1024)) MiB (log $log)"
  if [ "$status" -ne 0 ] || [ "$reports" -ne 0 ]; then failed=1; fi
done
exit $failed
