# Sourced by the window tests with the arguments to run again with:
#   . "$(dirname "$0")/under_xvfb.sh" ARG...
# Outside Xvfb it runs the calling script again with those arguments under a
# fresh X server whose screen is the game's window size (540x960); inside it
# returns. fail MESSAGE prints the message under the test's name and exits 1.

if [ -z "${LP_UNDER_XVFB:-}" ]; then
    export LP_UNDER_XVFB=1
    exec xvfb-run -a -s "-screen 0 540x960x24" "$0" "$@"
fi

fail() { echo "$(basename "$0" .sh): $*" >&2; exit 1; }
