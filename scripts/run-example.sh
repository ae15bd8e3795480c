#!/usr/bin/env bash
# Builds Talvora and opens the simulator TLV on a copy of the bundled lathe example. Without a display
# it runs the example through the simulation chain instead and leaves the machined part as
# build/example/EjeTorno.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTALVORA_BENCH=OFF
cmake --build "$root/build"
work="$root/build/example"
rm -rf "$work" && mkdir -p "$work"
cp -r "$root/build/talvora/Plantillas/." "$work/"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$root/build/talvora/TLV" "$work/Torno/EjeTorno.prj"
fi
# OpenGL needs an X display; without one the picture is drawn on a virtual one.
xvfb-run -a "$root/build/talvora/talvora-sim" "$work/Torno/EjeTorno.prj" --image "$work/EjeTorno.png" --views 2
echo "Picture of the machined part: $work/EjeTorno.png"
