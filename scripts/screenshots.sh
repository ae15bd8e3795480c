#!/usr/bin/env bash
# Writes a PNG of every window built into a folder, under Xvfb, from an existing build (it builds nothing):
#   scripts/screenshots.sh BUILD_FOLDER OUTPUT_FOLDER
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_FOLDER OUTPUT_FOLDER" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)

# The picture programs, relative to the build folder; each takes the output folder as its argument.
programs=(
  tests/widgets/widgets_screenshots
  tools/screenshots/screenshots_main
  tests/simulator/simulator_screenshots
  tests/editor/editor_screenshots
  tests/editor/assistant_screenshots
  tests/engine/render-tools/engine_tool_screenshots
  tests/manager/manager_screenshots
  tests/manager/machine_stock_screenshots
  tests/manager/tool_pages_screenshots
  tests/manager/machine_page_screenshots
  tests/manager/manager_pages_screenshots
  tests/manager/manager_window_screenshots
)
# The programs read the assembled program folder (texts, controls, plug-ins, examples).
export TALVORA_PROGRAM_FOLDER="$build/talvora"

# Pictures, not tests: a sanitized build's leak report at exit would only hide them.
export ASAN_OPTIONS=detect_leaks=0
for program in "${programs[@]}"; do
  if [ ! -x "$build/$program" ]; then
    echo "$build/$program is missing: build it first" >&2
    exit 1
  fi
  xvfb-run -a -s "-screen 0 1280x1024x24" "$build/$program" "$out"
done
ls "$out"/*.png
