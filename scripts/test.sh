#!/usr/bin/env bash
# Builds Talvora with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/check-format.sh"
build="$root/build-test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DTALVORA_SANITIZE=ON -DTALVORA_WERROR=ON -DTALVORA_BENCH=OFF
cmake --build "$build"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# -noreset: without it the virtual display resets whenever its last client leaves, and a test that
# connects during the reset cannot open its windows. A test that still fails once for the machine's
# sake is run once more; one that fails twice fails the run.
cd "$build" && xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
  ctest --output-on-failure -j"$(nproc)" --timeout 600 --repeat until-pass:2
