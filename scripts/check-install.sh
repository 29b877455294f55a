#!/usr/bin/env bash
# Installs the build BUILD_DIR into a temporary prefix and checks what a desktop gets: exactly
# the listed files, a desktop entry and AppStream metadata that their validators accept, icons
# of the sizes they claim, and the installed program opening its main menu in French from its
# own data (and refusing to start without it). Needs an X display (DISPLAY); leaves its
# screenshots in the working folder.
set -euo pipefail
build_dir=$(cd "${1:?usage: check-install.sh BUILD_DIR}" && pwd)
id=org.chipsmith.Chipsmith
sizes=(16 24 32 48 64 128 256)

work=$(mktemp -d)
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "check-install: $*" >&2; exit 1; }

prefix=$work/prefix
cmake --install "$build_dir" --prefix "$prefix" >/dev/null

expected=(bin/chipsmith bin/chipsmith-cli
          share/applications/$id.desktop share/metainfo/$id.metainfo.xml
          share/icons/hicolor/scalable/apps/$id.svg)
for s in "${sizes[@]}"; do expected+=("share/icons/hicolor/${s}x${s}/apps/$id.png"); done
for f in "$(dirname "$0")"/../data/StreamingAssets/Localization/*.txt; do
  expected+=("share/chipsmith/StreamingAssets/Localization/$(basename "$f")")
done
diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$prefix" && find . -type f | sed 's|^\./||' | sort) ||
  fail "the installed files are not the listed ones (< listed, > installed)"

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate refused the entry"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli refused the metadata"
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" || fail "the entry does not name the icon $id"
grep -q "<id>$id</id>" "$prefix/share/metainfo/$id.metainfo.xml" || fail "the metadata has another id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "the metadata does not launch $id.desktop"
version=$("$prefix/bin/chipsmith" --version | sed 's/^chipsmith //')
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "the metadata has no release $version, the program's version"
for s in "${sizes[@]}"; do
  [ "$(identify -format '%wx%h' "$prefix/share/icons/hicolor/${s}x${s}/apps/$id.png")" = "${s}x${s}" ] ||
    fail "the ${s}x${s} icon is not ${s}x${s}"
done

# The installed program, started as a desktop would start it, with a settings folder and a data
# folder of its own. It prints to stderr where its texts came from.
run_app() {  # run_app PREFIX LANGUAGE NAME: leaves NAME.png and NAME.log
  local config=$work/$3-config
  mkdir -p "$config/Chipsmith"
  printf '[General]\nselectedLanguage=%s\n' "$2" >"$config/Chipsmith/Chipsmith.conf"
  XDG_CONFIG_HOME=$config XDG_DATA_HOME=$work/$3-data QT_QPA_PLATFORM=xcb \
    "$1/bin/chipsmith" --data "$work/$3-projects" 2>"$3.log" &
  app_pid=$!
  local window
  window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$app_pid" --name '^Chipsmith$' | head -1) ||
    fail "the installed program showed no window ($2; its log: $3.log)"
  sleep 3  # the menu's first frames
  import -window "$window" "$3.png"
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=
}

run_app "$prefix" French install-french
grep -qF "Texts in French from $prefix/share/chipsmith/StreamingAssets/Localization/French.txt" install-french.log ||
  fail "the installed program did not take its French texts from the prefix (install-french.log)"
run_app "$prefix" English install-english
differing=$(compare -metric AE install-french.png install-english.png null: 2>&1 || true)
[ "${differing:-0}" -gt 0 ] 2>/dev/null || fail "the main menu looks the same in French as in English ($differing pixels differ)"

# Moved elsewhere without its data, the program stops and says why rather than reading the
# files of some other tree.
mkdir -p "$work/bare/bin"
cp "$prefix/bin/chipsmith" "$work/bare/bin/"
status=0
QT_QPA_PLATFORM=xcb "$work/bare/bin/chipsmith" --data "$work/bare-projects" 2>"$work/bare.log" || status=$?
[ "$status" -eq 1 ] || fail "without its data the program exited with $status, not 1"
grep -q "translation files are missing" "$work/bare.log" || fail "without its data the program did not say why"
echo "check-install: all good"
