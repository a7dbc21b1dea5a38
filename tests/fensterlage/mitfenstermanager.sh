#!/bin/sh
# Runs a test program on a private X display (Xvfb) under a window manager (openbox), so that the
# program's windows get real frames. Exits with 77 (skipped) when either is not installed.
command -v Xvfb >/dev/null 2>&1 || exit 77
command -v openbox >/dev/null 2>&1 || exit 77

arbeit=$(mktemp -d) || exit 1
xpid=""
wmpid=""
aufraeumen() {
    [ -n "$wmpid" ] && kill "$wmpid" 2>/dev/null
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
    rm -rf "$arbeit"
}
trap aufraeumen EXIT

# Waits up to 30 s until the file $1 holds something; $2 names what did not start otherwise.
warte_auf() {
    n=0
    while [ ! -s "$1" ]; do
        n=$((n + 1))
        [ "$n" -gt 300 ] && { echo "$2 did not start" >&2; exit 1; }
        sleep 0.1
    done
}

# Xvfb picks a free display itself and writes its number into the file.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$arbeit/anzeige" >/dev/null 2>&1 &
xpid=$!
warte_auf "$arbeit/anzeige" Xvfb
DISPLAY=":$(head -n 1 "$arbeit/anzeige")"
export DISPLAY
mkdir -m 700 "$arbeit/runtime" "$arbeit/home"
XDG_RUNTIME_DIR="$arbeit/runtime"
HOME="$arbeit/home"
export XDG_RUNTIME_DIR HOME
# Windows shown before the window manager has taken the display would stay unframed: wait until
# openbox runs its start-up command.
openbox --sm-disable --startup "sh -c 'echo 1 >$arbeit/bereit'" >/dev/null 2>&1 &
wmpid=$!
warte_auf "$arbeit/bereit" openbox

QT_QPA_PLATFORM=xcb "$@"
