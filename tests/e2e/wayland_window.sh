#!/usr/bin/env bash
# The main window on Wayland, pixel for pixel as on X: the program runs on a private Xvfb
# (platform xcb) and beside it on a private headless Weston (platform wayland), and the pixels of
# its two windows are compared; on both, the menu command "Выход" ends it with exit code 0.
# Usage: wayland_window.sh PROGRAM
#
# What is compared, and why it can be compared pixel for pixel:
# - The whole window: the menu bar and the client area below it. On Wayland Qt draws the title bar
#   and frame itself, inside its surface (Weston offers no server-side decorations); they are
#   turned off (QT_WAYLAND_DISABLE_WINDOWDECORATION), so that the surface is the window, as the
#   X window is on a server without a window manager.
# - Both windows without the keyboard focus: the headless compositor has no seat (no keyboard, no
#   pointer), so it never activates a window; the X window is likewise left without the focus,
#   with the pointer outside it. (With the focus, the grid's current cell carries a focus frame;
#   the other end-to-end tests see the focused window on X.)
# - Scale 1 on both, the same fonts through fontconfig, no cursor in either picture (ImageMagick's
#   import takes the window without it; the headless output has none).
# Wayland has no global window lookup: the compositor names the window's place and size in its
# scene graph, which its debug protocol (--debug) lets weston-debug read, and weston-screenshooter
# take a picture of the whole output.
# With no seat there is no keyboard or pointer to reach the menu, so "Выход" is pressed through its
# accessible action, as a screen reader would, on both platforms alike.

# Everything runs inside a session bus of its own, which ends with this script.
if [ -z "${HIRELINGS_E2E_PRIVATE_BUS:-}" ]; then
    exec env HIRELINGS_E2E_PRIVATE_BUS=1 dbus-run-session -- "$0" "$@"
fi

source "$(dirname "$0")/hirelings_session.sh"

program=$1
reader=$(dirname "$0")/accessibility.py
# The AT-SPI bindings live in the system's Python.
readonly python=/usr/bin/python3
readonly app_id=org.example.hirelings
readonly output_size=1280x1024
readonly exit_command="Выход"
# How long the two windows may take to show the same pixels; the comparison is repeated until
# then, since a window may be shown before its last frame is drawn.
readonly match_seconds=30

# The accessibility bus and the compositor put their sockets here, out of everyone else's way.
export XDG_RUNTIME_DIR=$session_dir/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Qt's bridge to the accessibility bus is on whether or not a reader listens: "Выход" is pressed
# through it.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1

# Asked without starting anything: a question to org.a11y.Bus itself would have the session bus
# start a launcher of its own, one this script could not end.
accessibility_bus_up() {
    dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true
}

bus_launcher=
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$candidate" ] && bus_launcher=$candidate && break
done
[ -n "$bus_launcher" ] || fail "at-spi-bus-launcher not found (at-spi2-core)"
"$python" -c 'import pyatspi' 2>/dev/null || fail "$python cannot import pyatspi (python3-pyatspi)"

# normalized IMAGE FILE: the image's colours alone (no alpha channel) as a PNG, so that pictures
# from different tools compare by their pixels only.
normalized() {
    convert "$1" -alpha off -depth 8 "png24:$2"
}

# quit_by_menu PLATFORM PID: presses "Выход" over AT-SPI and expects the program PID to end with
# exit code 0.
quit_by_menu() {
    timeout 60 "$python" "$reader" --press-menu-command "$2" "$exit_command" \
        >>"$session_dir/reader.log" 2>&1 ||
        fail "$1: could not press «$exit_command» over AT-SPI"
    wait_for_exit "$2" 10 || fail "$1: the program still runs after «$exit_command»"
    [ "$exit_status" -eq 0 ] ||
        fail "$1: «$exit_command» ended the program with exit code $exit_status, not 0"
    pass "$1: «$exit_command» ends the program with exit code 0"
}

# --- The servers: X, the accessibility bus, the compositor ----------------------------------
start_x_server "$output_size"
# The launcher starts the accessibility bus; the bus starts the registry when first asked.
"$bus_launcher" --launch-immediately >"$session_dir/bus-launcher.log" 2>&1 &
started_pids+=("$!")
wait_for 10 accessibility_bus_up || fail "the accessibility bus did not start"

readonly wayland_socket=hirelings-e2e-wayland
cat >"$session_dir/weston.ini" <<'INI'
[core]
shell=desktop-shell.so
# The screen never blanks or locks while the test runs.
idle-time=0

[shell]
# No panel, no start-up fade, no window animation: the output shows the windows as they are.
panel-position=none
startup-animation=none
animation=none
close-animation=none
locking=false
# A plain background, unlike anything in the window.
background-color=0xff00ff00

[input-method]
# No on-screen keyboard: there is no seat to type with.
path=
INI
weston --backend=headless-backend.so --use-pixman --debug --socket="$wayland_socket" \
    --width="${output_size%x*}" --height="${output_size#*x}" --config="$session_dir/weston.ini" \
    --log="$session_dir/weston.log" >"$session_dir/weston-output.log" 2>&1 &
compositor_pid=$!
started_pids+=("$compositor_pid")

# The compositor's tools reach it by its socket name; nothing of theirs reaches X.
wayland() {
    env -u DISPLAY WAYLAND_DISPLAY="$wayland_socket" "$@"
}

compositor_answers() {
    is_running "$compositor_pid" || fail "Weston ended: see weston.log"
    wayland weston-debug --list >/dev/null 2>&1
}
wait_for 20 compositor_answers || fail "Weston does not answer on $wayland_socket"

# --- The program on X: the reference ----------------------------------------------------------
# The pointer stands outside the window, which opens centred: nothing is hovered.
xdotool mousemove 0 0
env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" >"$session_dir/program-xcb.log" 2>&1 &
xcb_pid=$!
started_pids+=("$xcb_pid")
wait_for 20 window_exists "$main_title" || fail "xcb: no window titled «$main_title»"
main_window=$(window_by_name "$main_title")
# Once the grid's lines can be found, the window is drawn.
wait_for 10 measure_main_window || fail "xcb: could not find the grid in the main window"
window_size=$(identify -format '%wx%h' "$session_dir/measure.png")
[ "$window_size" = "${client_width}x$((client_top + client_height))" ] ||
    fail "xcb: the window is $window_size, not ${client_width}x$((client_top + client_height))"
pass "xcb: the window, a menu bar of $client_top pixels over the client area, is $window_size"

# --- The same program on Wayland --------------------------------------------------------------
# Started by env itself, not through a function, so that $! is the program's process.
env -u DISPLAY WAYLAND_DISPLAY="$wayland_socket" QT_QPA_PLATFORM=wayland \
    QT_WAYLAND_DISABLE_WINDOWDECORATION=1 "$program" >"$session_dir/program-wayland.log" 2>&1 &
wayland_pid=$!
started_pids+=("$wayland_pid")

# window_view: "X Y WIDTH HEIGHT" of the program's top-level window on the output, as the
# compositor's scene graph says: a view of the role xdg_toplevel, of the program's process, with
# the window's title and the program's application id (a Wayland desktop knows a window's
# desktop entry, and with it its icon, by that id alone).
window_view() {
    wayland weston-debug scene-graph 2>/dev/null | awk \
        -v owner="role xdg_toplevel, PID $wayland_pid," \
        -v window="top-level window '$main_title' of $app_id," '
        /^[ \t]*View / { found = index($0, owner) && index($0, window); next }
        found && /^[ \t]*position:/ {
            # "position: (X, Y) -> (RIGHT, BOTTOM)", the right and bottom edges exclusive.
            gsub(/[(),]|->/, " ")
            print $2, $3, $4 - $2, $5 - $3
            exit
        }'
}

view=
window_shown() {
    is_running "$wayland_pid" || fail "wayland: the program ended before its window was shown"
    view=$(window_view)
    [ -n "$view" ]
}
wait_for 20 window_shown || fail "wayland: no window titled «$main_title» of $app_id on the output"
read -r view_x view_y view_width view_height <<<"$view"
[ "${view_width}x$view_height" = "$window_size" ] ||
    fail "wayland: the window is ${view_width}x$view_height, not $window_size as on X"
[ "$view_x" -ge 0 ] && [ "$view_y" -ge 0 ] &&
    [ $((view_x + view_width)) -le "${output_size%x*}" ] &&
    [ $((view_y + view_height)) -le "${output_size#*x}" ] ||
    fail "wayland: the window at $view_x,$view_y lies partly outside the $output_size output"
pass "wayland: the window «$main_title» stands at $view_x,$view_y, $window_size as on X"

# --- Both windows compared ----------------------------------------------------------------------
# xcb_picture FILE: the X window's pixels, taken as the other tests take them.
xcb_picture() {
    screenshot "$main_window" "$session_dir/xcb-window.png"
    normalized "$session_dir/xcb-window.png" "$1"
}

# wayland_picture FILE: the window's part of a picture of the whole output.
wayland_picture() {
    local shots
    shots=$(mktemp -d "$session_dir/shots.XXXXXX")
    # The screenshooter writes its picture into the current folder, under a name of its own.
    (cd "$shots" && wayland weston-screenshooter) >>"$session_dir/screenshooter.log" 2>&1 ||
        fail "wayland: weston-screenshooter failed"
    local taken=("$shots"/*.png)
    [ -f "${taken[0]}" ] || fail "wayland: weston-screenshooter wrote no picture"
    convert "${taken[0]}" -crop "${window_size}+${view_x}+$view_y" +repage \
        "$session_dir/output-crop.png"
    normalized "$session_dir/output-crop.png" "$1"
    rm -rf "$shots"
}

# Both pictures are taken anew on each try: neither window is assumed to have drawn its last
# frame at the first one.
on_x=$session_dir/xcb.png
on_wayland=$session_dir/wayland.png
differing=
same_pixels_on_both() {
    xcb_picture "$on_x"
    wayland_picture "$on_wayland"
    differing=$(compare -metric AE "$on_x" "$on_wayland" null: 2>&1) || true
    [ "$differing" = 0 ]
}
# Bounded by the clock, not by a count of tries: each try takes two pictures and compares them.
deadline=$((SECONDS + match_seconds))
until same_pixels_on_both; do
    if [ "$SECONDS" -ge "$deadline" ]; then
        where=$(convert "$on_x" "$on_wayland" -compose difference -composite \
            -threshold 0 -format '%@' info: 2>/dev/null)
        fail "wayland: $differing pixels of the window differ from the X window's, within $where"
    fi
    sleep 0.1
done
pass "wayland: every pixel of the window, menu bar and client area ($window_size), is as on X"

# --- "Выход" on both --------------------------------------------------------------------------
quit_by_menu wayland "$wayland_pid"
window_gone() {
    [ -z "$(window_view)" ]
}
wait_for 10 window_gone || fail "wayland: the window is still on the output"
# Qt reports here what it cannot do on a platform: a missing plugin, an unsupported request.
[ ! -s "$session_dir/program-wayland.log" ] ||
    fail "wayland: the program wrote: $(cat "$session_dir/program-wayland.log")"
pass "wayland: the program wrote nothing to its output"
quit_by_menu xcb "$xcb_pid"
exit 0
