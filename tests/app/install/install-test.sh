#!/usr/bin/env bash
# Installs the built player under a fresh prefix, as tools/install does, and checks what a desktop needs: the
# binary, its content, the desktop entry naming the binary and the icon; then runs the installed binary from
# elsewhere, without being told where its content is, and checks that it plays the installed content.
# Usage: install-test.sh BUILD_DIR
set -euo pipefail
build="$1"
prefix=$(mktemp -d "${TMPDIR:-/tmp}/gearlings_install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "install-test: $*" >&2; exit 1; }
for file in bin/gearlings share/gearlings/content/Scenes/Splash.scene.json \
            share/applications/gearlings.desktop share/icons/hicolor/256x256/apps/gearlings.png; do
  [[ -e "$prefix/$file" ]] || fail "missing $file"
done
grep -qx "Exec=$prefix/bin/gearlings" "$prefix/share/applications/gearlings.desktop" || fail "Exec is not the binary"
grep -qx "Icon=gearlings" "$prefix/share/applications/gearlings.desktop" || fail "no icon named"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$prefix/share/applications/gearlings.desktop"; fi

cd "$prefix"
env -u GEARLINGS_CONTENT SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$prefix/bin/gearlings" --headless --frames 2 --prefs "$prefix/prefs.sqlite3" --log "$prefix/log.tsv" 2>/dev/null
grep -q "Starting scene 'Splash' from $prefix/share/gearlings/content" "$prefix/log.tsv" ||
  fail "the installed binary did not play its installed content: $(head -n 3 "$prefix/log.tsv")"
grep -q "Loaded scene 'Splash'" "$prefix/log.tsv" || fail "the first scene did not load"
echo "install-test: installed and played from $prefix"
