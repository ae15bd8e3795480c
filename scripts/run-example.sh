#!/usr/bin/env bash
# Builds Talvora and runs the bundled lathe example through the simulation chain; the machined part is
# left as build/example/EjeTorno.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTALVORA_BENCH=OFF
cmake --build "$root/build"
work="$root/build/example"
rm -rf "$work" && mkdir -p "$work"
cp -r "$root/build/talvora/Plantillas/." "$work/"
run=()
# OpenGL needs an X display; without one the picture is drawn on a virtual one.
if [ -z "${DISPLAY:-}" ]; then run=(xvfb-run -a); fi
"${run[@]}" "$root/build/talvora/talvora-sim" "$work/Torno/EjeTorno.prj" --image "$work/EjeTorno.png" --views 2
echo "Picture of the machined part: $work/EjeTorno.png"
