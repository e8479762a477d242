#!/usr/bin/env bash
# Runs a Windows program under wine in a prefix of the build's own, on a
# private virtual X screen large enough for a 1920x1536 window.
#   run_under_wine.sh --prepare PREFIX       creates the prefix once
#   run_under_wine.sh PREFIX PROGRAM [ARG]... runs PROGRAM, answers its exit code
set -euo pipefail

export WINEDEBUG=-all
# No Mono or Gecko installers (they would download): neither is needed.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
export LC_ALL=C.UTF-8

if [ "$1" = "--prepare" ]; then
  export WINEPREFIX=$2
  if [ ! -f "$WINEPREFIX/.zavo-ready" ]; then
    mkdir -p "$WINEPREFIX"
    start=$(date +%s)
    env -u DISPLAY wineboot -i >"$WINEPREFIX/../wineboot.log" 2>&1
    wineserver -w
    touch "$WINEPREFIX/.zavo-ready"
    echo "wine prefix made in $(( $(date +%s) - start )) s: $WINEPREFIX"
  else
    echo "wine prefix ready: $WINEPREFIX"
  fi
  exit 0
fi

export WINEPREFIX=$1
shift
[ -f "$WINEPREFIX/.zavo-ready" ] || { echo "no wine prefix at $WINEPREFIX" >&2; exit 2; }

# Xvfb picks a free display itself and writes its number on fd 3.
displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 3840x2160x24 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
xvfb=$!
cleanup() { kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -f "$displayfile"; }
trap cleanup EXIT
for _ in $(seq 100); do
  [ -s "$displayfile" ] && break
  kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 2; }
  sleep 0.1
done
[ -s "$displayfile" ] || { echo "Xvfb gave no display" >&2; exit 2; }
export DISPLAY=":$(head -n1 "$displayfile")"

set +e
wine "$@"
rc=$?
set -e
# The prefix's server ends on its own shortly after the last program.
wineserver -w
exit $rc
