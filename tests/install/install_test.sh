#!/usr/bin/env bash
# Installs a complete build into a temporary root as an administrator would (cmake --install with
# DESTDIR, prefix /usr), then checks the layout, the desktop files, and that the installed programs find
# their program folder through the launchers and write nothing into it.
# Usage: install_test.sh BUILD_FOLDER
set -euo pipefail
build=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/talvora-install.XXXXXX")
tlv_pid=
cleanup() {
  if [ -n "$tlv_pid" ]; then kill "$tlv_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log"
prefix="$work/root/usr"
folder="$prefix/lib/talvora"

# Everything the build assembled in its program folder is installed, and the help with it.
(cd "$build/talvora" && find . ! -type d | sort) >"$work/built"
(cd "$folder" && find . ! -type d | sort) >"$work/installed"
missing=$(comm -23 "$work/built" "$work/installed")
[ -z "$missing" ] || fail "not installed: $missing"
for file in TLV Gestor Gesmod.so talvora-sim talvora-runner Pdr.so Language.sib TLV.ini System/Config.ini \
  help/estilo.css help/es/index.html help/en/index.html; do
  [ -f "$folder/$file" ] || fail "missing from the program folder: $file"
done
[ -d "$folder/lib" ] || fail "missing from the program folder: lib/"

# The launchers lead to the programs of the program folder.
for launcher in talvora=TLV talvora-sim=talvora-sim; do
  name=${launcher%%=*}
  program=${launcher#*=}
  [ -L "$prefix/bin/$name" ] || fail "bin/$name is not a link"
  [ "$(readlink -f "$prefix/bin/$name")" = "$(readlink -f "$folder/$program")" ] ||
    fail "bin/$name leads to $(readlink -f "$prefix/bin/$name")"
done

# The desktop entry opens projects in TLV.
desktop="$prefix/share/applications/talvora.desktop"
[ -f "$desktop" ] || fail "no desktop entry"
grep -qx 'Exec=talvora %f' "$desktop" || fail "the desktop entry does not start bin/talvora with the file"
grep -qx 'MimeType=application/x-talvora-project;' "$desktop" || fail "the desktop entry takes no projects"
grep -qx 'Categories=Education;Engineering;' "$desktop" || fail "the desktop entry's categories"
grep -q '^Name\[es\]=\|^GenericName\[es\]=' "$desktop" || fail "the desktop entry has no Spanish name"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the desktop entry"
fi

# The icon of the entry, in the hicolor theme.
icon="$prefix/share/icons/hicolor/scalable/apps/talvora.svg"
[ -f "$icon" ] || fail "no icon"
grep -q '<svg' "$icon" || fail "the icon is no SVG picture"
if command -v xmllint >/dev/null; then xmllint --noout "$icon" || fail "the icon is not well-formed"; fi

# The project type: a database built from the installed description knows .prj files by name and by
# their first section.
mime="$work/share/mime"
mkdir -p "$mime/packages"
cp "$prefix/share/mime/packages/talvora.xml" "$mime/packages/"
XDG_DATA_DIRS="$work/share" update-mime-database "$mime" 2>"$work/mime.log" ||
  fail "update-mime-database: $(cat "$work/mime.log")"
[ ! -s "$work/mime.log" ] || fail "update-mime-database: $(cat "$work/mime.log")"
[ -f "$mime/application/x-talvora-project.xml" ] || fail "the project type is not in the database"
grep -q '^[0-9]*:application/x-talvora-project:\*\.prj$' "$mime/globs2" || fail "no *.prj glob"
grep -aq 'MAQUINA' "$mime/magic" || fail "no magic for the projects' first section"

# The installed programs find their program folder through the launchers, and the folder stays as it
# was installed: a user's files go to the user's own folders.
touch "$work/installed-at"
sleep 1
unset TALVORA_PROGRAM_FOLDER
mkdir -p "$work/job" "$work/run"
chmod 700 "$work/run"
cp "$folder/Plantillas/Torno/EjeTorno".* "$work/job/"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config-sim" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/run"
(cd "$work" && "$prefix/bin/talvora-sim" "$work/job/EjeTorno.prj" --language 2 >"$work/sim.log" 2>&1) ||
  fail "talvora-sim: $(cat "$work/sim.log")"
grep -q '^Blocks: [1-9]' "$work/sim.log" || fail "talvora-sim: $(cat "$work/sim.log")"
# The engine's settings: the shipped file with the job's folder filled in.
grep -q '^Language = ' "$work/config-sim/talvora/System/Config.ini" &&
  grep -q "^JobsPath = $work/job" "$work/config-sim/talvora/System/Config.ini" ||
  fail "talvora-sim did not take the engine's Config.ini from its program folder"

if [ -n "${DISPLAY:-}" ]; then
  # TLV seeds the user's settings from its program folder's copies and starts its engine there.
  export XDG_CONFIG_HOME="$work/config"
  "$prefix/bin/talvora" >"$work/tlv.log" 2>&1 &
  tlv_pid=$!
  for _ in $(seq 1 300); do
    if grep -qs '^\[Preferencias\]' "$work/config/talvora/TLV.ini" && [ -s "$work/config/talvora/System/Config.ini" ]; then
      break
    fi
    kill -0 "$tlv_pid" 2>/dev/null || fail "TLV ended: $(cat "$work/tlv.log")"
    sleep 0.2
  done
  grep -qs '^\[Preferencias\]' "$work/config/talvora/TLV.ini" || fail "TLV did not seed TLV.ini from its program folder"
  [ -s "$work/config/talvora/System/Config.ini" ] || fail "TLV's engine did not seed Config.ini from its program folder"
  sleep 1
  kill -0 "$tlv_pid" 2>/dev/null || fail "TLV ended: $(cat "$work/tlv.log")"
  kill "$tlv_pid"
  wait "$tlv_pid" 2>/dev/null || true
  tlv_pid=
  ! grep -q "Can't find languaje resource" "$work/tlv.log" || fail "TLV: $(cat "$work/tlv.log")"
else
  echo "no display: the start of the installed TLV is not checked"
fi

written=$(find "$folder" -newer "$work/installed-at")
[ -z "$written" ] || fail "written into the program folder: $written"
echo "installed layout checked"
