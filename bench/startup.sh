#!/usr/bin/env bash
# Start-up to the main window: Varidex against a bare Qt main window with a
# menu bar, both started on a fresh Xvfb display, alternately, each timed
# from launch until its window maps, and until its first picture is
# complete (build/bench/mapwatch --painted); prints each median and the
# ratios.
#   bench/startup.sh [runs]        (default 10; build folder: $VARIDEX_BUILD or build/)
# Build first (./test, or the targets varidex_program bench_bare_window mapwatch).
# Run it pinned away from other work, e.g. taskset -c 2-7 bench/startup.sh.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VARIDEX_BUILD:-$root/build}"
runs="${1:-10}"
watch="$build/bench/mapwatch"
bare="$build/bench/bench_bare_window"
varidex="$build/bin/varidex"
for f in "$watch" "$bare" "$varidex"; do
  [ -x "$f" ] || { echo "missing $f: build it first" >&2; exit 1; }
done

work="$(mktemp -d)"
xvfb=""
cleanup() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# A display of its own: Xvfb picks a free number and writes it to a pipe.
exec {dfd}<> <(:)
Xvfb -displayfd "$dfd" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 30 -u "$dfd" display || { cat "$work/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"

# The user's folders are the run's own, kept across the runs so that every
# run but the warm-up is a start like any after the first.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
export XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

once() { "$watch" --painted "$@" 2>>"$work/errors" || { cat "$work/errors" "$work/xvfb.log" >&2; exit 1; }; }
once "$bare" >/dev/null
once "$varidex" >/dev/null
: >"$work/bare" ; : >"$work/varidex"
for _ in $(seq 1 "$runs"); do
  once "$bare" >>"$work/bare"
  once "$varidex" >>"$work/varidex"
done

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
column() { awk -v c="$2" '{ print $c }' "$1"; }
for f in 1 2; do
  what=$([ "$f" = 1 ] && echo "mapped" || echo "painted")
  mb="$(column "$work/bare" "$f" | median)"
  mv="$(column "$work/varidex" "$f" | median)"
  echo "$what: bare Qt main window median $mb ms of $runs ($(column "$work/bare" "$f" | sort -g | tr '\n' ' '))"
  echo "$what: Varidex main window median $mv ms of $runs ($(column "$work/varidex" "$f" | sort -g | tr '\n' ' '))"
  awk -v v="$mv" -v b="$mb" -v w="$what" 'BEGIN { printf "%s ratio: %.2f\n", w, v / b }'
done
