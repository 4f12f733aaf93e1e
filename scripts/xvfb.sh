# xvfb.sh: sourced by the scripts that need a private virtual X display.
#
# start_xvfb DIR starts Xvfb on a display number it picks itself, with its log in
# DIR/xvfb.log, and returns once the server accepts clients, with xvfb_pid and
# xvfb_display (":N") set. It stops the script when the server does not start.
start_xvfb() {
    local dir=$1
    # Xvfb writes the display number it picked to descriptor 3 once it accepts clients.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 200); do
        [ -s "$dir/display" ] && break
        sleep 0.05
    done
    if [ ! -s "$dir/display" ]; then
        echo "Xvfb did not start:"
        cat "$dir/xvfb.log"
        exit 1
    fi
    xvfb_display=":$(cat "$dir/display")"
}
