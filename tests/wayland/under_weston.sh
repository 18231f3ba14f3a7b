#!/usr/bin/env bash
# Starts a headless Weston on a socket of its own and runs the editor on Qt's Wayland platform
# against it: first the program itself, which must map its window with fixed size hints and stay
# up, then the window tests given.
#
#   under_weston.sh EDITOR WINDOW_TESTS [GTEST_ARGS...]
set -euo pipefail
editor=$1
tests=$2
shift 2

command -v weston >/dev/null || { echo "under_weston: weston is not installed" >&2; exit 1; }
# The compositor's socket lives in a private runtime folder.
runtime=$(mktemp -d)
chmod 700 "$runtime"
socket=vnk-test-$$
weston_pid=
editor_pid=
cleanup() {
    [[ -n $editor_pid ]] && kill "$editor_pid" 2>/dev/null
    [[ -n $weston_pid ]] && kill "$weston_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$runtime"
}
trap cleanup EXIT
# Stopped from outside (CTest's time limit, a closed pipe), it still takes Weston down with it.
trap 'exit 1' HUP INT PIPE TERM
failed() {
    echo "under_weston: $*" >&2
    echo "--- weston's log" >&2
    cat "$runtime/weston.log" >&2 || true
    exit 1
}

# Every wait below is for a condition, polled, and bounded only to end a failure: on a machine
# busy with other work each step may take many times as long as on a quiet one.
wait_for() {  # wait_for SECONDS COMMAND...: true once COMMAND succeeds, false at the deadline
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket="$socket" --idle-time=0 \
    --no-config --log="$runtime/weston.log" >/dev/null 2>&1 &
weston_pid=$!
weston_ready() {
    [[ -S $runtime/$socket ]] && return 0
    kill -0 "$weston_pid" 2>/dev/null || failed "weston ended at its start"
    return 1
}
wait_for 120 weston_ready || failed "weston opened no socket"

export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
unset DISPLAY
# The program's settings and kept unsaved work stay in the private folder: neither the user's
# nor another test's can put a question in front of the window.
export XDG_CONFIG_HOME=$runtime/config XDG_STATE_HOME=$runtime/state
# In a sanitizer build: what Qt's Wayland platform leaves to the process's end is not a finding.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# The program: its window is mapped once it has acknowledged a configure and committed after it.
log=$runtime/editor.log
: >"$log"
WAYLAND_DEBUG=client "$editor" >"$log" 2>&1 &
editor_pid=$!
mapped=
editor_mapped_or_ended() {
    if grep -q 'ack_configure' "$log" && sed -n '/ack_configure/,$p' "$log" | grep -q '\.commit()'
    then mapped=1; return 0; fi
    ! kill -0 "$editor_pid" 2>/dev/null
}
wait_for 180 editor_mapped_or_ended || true
if [[ -z $mapped ]] || ! kill -0 "$editor_pid" 2>/dev/null; then
    tail -n 40 "$log" >&2
    failed "the editor did not map its window, or ended"
fi
grep -q 'set_min_size(620, 356)' "$log" && grep -q 'set_max_size(620, 356)' "$log" || {
    grep -E 'set_m(in|ax)_size' "$log" >&2
    failed "the editor's window has no fixed size hints"
}
! grep -q 'wl_display@1.error' "$log" || failed "$(grep 'wl_display@1.error' "$log")"
echo "ok: the editor maps a 620 x 356 window with equal minimum and maximum size on Weston"
kill "$editor_pid"
wait "$editor_pid" 2>/dev/null || true
editor_pid=

"$tests" -platform wayland "$@" || failed "the window tests failed"
