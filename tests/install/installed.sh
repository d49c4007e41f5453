#!/usr/bin/env bash
# Installs the build into a fresh temporary prefix and checks the result as a
# user would meet it.
#   installed.sh program <build-folder> <source-folder>
#       every file in its place; the installed Varidex, started offscreen on
#       a sample document, runs from its own tree: its catalogue, its gauge
#       library and its sample documents, the document opened.
#   installed.sh desktop <build-folder> <source-folder>
#       the installed tree moved elsewhere whole, as the README allows, with
#       its bin on PATH: the desktop entries validate and name the programs
#       as the desktop finds them on PATH; the desktop takes a .VRQ file for
#       a Varidex document, and opening one starts the moved Varidex with it.
set -euo pipefail

mode="$1"
build="$2"
source="$3"

work="$(mktemp -d)"
pid=""
cleanup() {
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

prefix="$work/prefix with space"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "cmake --install failed"; }
share="$prefix/share/varidex"

if [ "$mode" = program ]; then
  expected=(bin/varidex bin/mockmill bin/libkvcomm.so
    share/varidex/DESIGNS.db share/varidex/TABLES.db share/varidex/VRXlang.db
    share/varidex/CueCards.TXT
    share/varidex/SAMPDATA/Screening.VRQ share/varidex/SAMPDATA/Catalyst.VRQ
    share/varidex/SAMPDATA/Blocked.VRQ)
  for page in "$source"/data/help/*.html; do
    expected+=("share/varidex/help/$(basename "$page")")
  done
  for f in "${expected[@]}"; do
    [ -f "$prefix/$f" ] || fail "not installed: $f"
  done
  for f in varidex mockmill; do
    [ -x "$prefix/bin/$f" ] || fail "not executable: bin/$f"
  done

  # The user's folders are empty, so everything the program finds comes
  # from the installed tree.
  export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
  export QT_QPA_PLATFORM=offscreen
  document="$share/SAMPDATA/Catalyst.VRQ"
  "$prefix/bin/varidex" "$document" >"$work/out" 2>"$work/err" &
  pid=$!
  settings="$XDG_CONFIG_HOME/Qerdal.INI"
  # Start-up ends by writing the settings, the opened document first in
  # the recent-file list. A generous bound: the machine may be busy.
  for _ in $(seq 1 600); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid" && rc=0 || rc=$?
      pid=""
      cat "$work/err" >&2
      fail "the installed program ended (exit $rc) instead of showing its window"
    fi
    grep -qF "File1=$document" "$settings" 2>/dev/null && break
    sleep 0.1
  done
  grep -qF "File1=$document" "$settings" 2>/dev/null ||
    fail "the installed program did not open $document"
  grep -qF "$share/VRXlang.db" <(ls -l "/proc/$pid/fd") ||
    fail "the installed program does not read its own catalogue $share/VRXlang.db"
  grep -qF "$prefix/bin/libkvcomm.so" "/proc/$pid/maps" ||
    fail "the installed program did not load its gauge library $prefix/bin/libkvcomm.so"
  for f in Screening Catalyst Blocked; do
    [ -f "$XDG_DATA_HOME/Varidex/SAMPDATA/$f.VRQ" ] ||
      fail "the sample document $f.VRQ was not copied to the user's folder"
  done
  if grep -q '^varidex:' "$work/err"; then
    cat "$work/err" >&2
    fail "the installed program reported a problem"
  fi
  echo "installed under $prefix; the program runs from there"
  exit 0
fi

if [ "$mode" = desktop ]; then
  # The tree is moved after the install: nothing may lead back to where it was.
  moved="$work/moved tree"
  mv "$prefix" "$moved"
  prefix="$moved"
  share="$prefix/share/varidex"
  export PATH="$prefix/bin:$PATH"
  apps="$prefix/share/applications"
  for entry in varidex mockmill; do
    file="$apps/$entry.desktop"
    [ -f "$file" ] || fail "not installed: share/applications/$entry.desktop"
    out="$(desktop-file-validate "$file" 2>&1)" || { echo "$out" >&2; fail "$entry.desktop does not validate"; }
    if grep -qi "error" <<<"$out"; then echo "$out" >&2; fail "$entry.desktop has errors"; fi
    grep -qxF "TryExec=$entry" "$file" || fail "$entry.desktop does not name the program $entry"
    grep -q "^Exec=$entry\( \|\$\)" "$file" || fail "$entry.desktop does not start the program $entry by name"
    [ "$(command -v "$entry")" = "$prefix/bin/$entry" ] || fail "$entry is not found on PATH in the moved tree"
    icon="$(sed -n 's/^Icon=//p' "$file")"
    [ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "$entry.desktop: no icon $icon.svg"
  done

  # The desktop as a file manager asks it (GIO), looking in the installed
  # tree and the system's, with an empty user folder.
  export XDG_CURRENT_DESKTOP=GNOME XDG_DATA_HOME="$work/userdata"
  export XDG_DATA_DIRS="$prefix/share:/usr/share"
  cp "$share/SAMPDATA/Screening.VRQ" "$work/Trial run.VRQ"
  type="$(xdg-mime query filetype "$work/Trial run.VRQ")"
  [ "$type" = application/x-varidex-problem ] || fail "a .VRQ file is taken for '$type'"
  cp "$share/SAMPDATA/Screening.VRQ" "$work/lower.vrq"
  type="$(xdg-mime query filetype "$work/lower.vrq")"
  [ "$type" = application/x-varidex-problem ] || fail "a .vrq file is taken for '$type'"
  # xdg-mime's own answer for the default splits folders at spaces; GIO's
  # is the one file managers use.
  handler="$(gio mime application/x-varidex-problem | sed -n 's/^Default application for .*: //p')"
  [ "$handler" = varidex.desktop ] || fail "a Varidex document opens with '$handler'"

  # Opening the document as a file manager does starts the installed Varidex
  # with it: start-up ends by writing the settings, the document first in the
  # recent-file list.
  export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" QT_QPA_PLATFORM=offscreen
  document="$work/Trial run.VRQ"
  gio open "$document" >"$work/out" 2>"$work/err" || { cat "$work/err" >&2; fail "gio open failed"; }
  for _ in $(seq 1 600); do
    grep -qF "File1=$document" "$XDG_CONFIG_HOME/Qerdal.INI" 2>/dev/null && break
    sleep 0.1
  done
  # The program gio started, found by its executable, ends here.
  for exe in /proc/[0-9]*/exe; do
    if [ "$(readlink "$exe" 2>/dev/null)" = "$prefix/bin/varidex" ]; then
      p="${exe#/proc/}"
      kill "${p%/exe}" 2>/dev/null || true
    fi
  done
  grep -qF "File1=$document" "$XDG_CONFIG_HOME/Qerdal.INI" 2>/dev/null ||
    fail "opening $document from the desktop did not start Varidex with it"
  echo "desktop entries valid; .VRQ documents open with $handler"
  exit 0
fi

fail "unknown mode $mode"
