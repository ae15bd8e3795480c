#!/usr/bin/env bash
# Builds the Debian package of a complete build with CPack into a temporary folder and checks its
# control fields and file list, then runs the simulation from the unpacked package.
# Usage: package_test.sh BUILD_FOLDER. Exits 77 (skipped) when the Debian tools are missing.
set -euo pipefail
build=$1
for tool in dpkg-deb dpkg-shlibdeps cpack; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing: the package is not checked"
    exit 77
  fi
done
work=$(mktemp -d "${TMPDIR:-/tmp}/talvora-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1) ||
  fail "cpack: $(cat "$work/cpack.log")"
deb=$(find "$work/out" -maxdepth 1 -name 'talvora_*.deb')
[ -f "$deb" ] || fail "no package: $(cat "$work/cpack.log")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = talvora ] || fail "package name $(field Package)"
[ "$(field Section)" = education ] || fail "section $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
[ -n "$(field Description)" ] || fail "no description"
depends=$(field Depends)
# From the libraries the programs link (shlibdeps) and from what they load at run time.
for package in libqt6widgets6 libqt6opengl6 libc6 qt6-qpa-plugins libgl1-mesa-dri xdg-utils; do
  [[ "$depends" == *"$package"* ]] || fail "Depends lacks $package: $depends"
done

dpkg-deb -c "$deb" >"$work/contents"
for entry in ./usr/lib/talvora/TLV ./usr/lib/talvora/talvora-sim ./usr/lib/talvora/talvora-runner \
  ./usr/lib/talvora/Pdr.so ./usr/lib/talvora/Language.sib ./usr/lib/talvora/help/es/index.html \
  ./usr/lib/talvora/help/en/index.html ./usr/lib/talvora/lib/ \
  "./usr/bin/talvora -> ../lib/talvora/TLV" "./usr/bin/talvora-sim -> ../lib/talvora/talvora-sim" \
  ./usr/share/applications/talvora.desktop ./usr/share/icons/hicolor/scalable/apps/talvora.svg \
  ./usr/share/mime/packages/talvora.xml; do
  grep -qF -- " $entry" "$work/contents" || fail "the package lacks $entry"
done
# The desktop's own caches are built on the machine by the triggers of its packages, never shipped.
! grep -qE '/usr/share/mime/(mime\.cache|globs2|magic)|/usr/share/applications/mimeinfo\.cache|icon-theme\.cache' \
  "$work/contents" || fail "the package ships a desktop cache"

# The unpacked package runs the bundled lathe example through its launcher.
dpkg-deb -x "$deb" "$work/root"
mkdir -p "$work/job" "$work/run"
chmod 700 "$work/run"
cp "$work/root/usr/lib/talvora/Plantillas/Torno/EjeTorno".* "$work/job/"
(unset TALVORA_PROGRAM_FOLDER
  export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/run"
  "$work/root/usr/bin/talvora-sim" "$work/job/EjeTorno.prj" --language 2 >"$work/sim.log" 2>&1) ||
  fail "talvora-sim from the package: $(cat "$work/sim.log")"
grep -q '^Blocks: [1-9]' "$work/sim.log" || fail "talvora-sim from the package: $(cat "$work/sim.log")"
echo "package $(basename "$deb") checked"
