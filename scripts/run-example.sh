#!/usr/bin/env bash
# Builds Talvora and runs the bundled lathe example through the simulation chain.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTALVORA_BENCH=OFF
cmake --build "$root/build"
work="$root/build/example"
rm -rf "$work" && mkdir -p "$work"
cp -r "$root/build/talvora/Plantillas/." "$work/"
"$root/build/talvora/talvora-sim" "$work/Torno/EjeTorno.prj"
