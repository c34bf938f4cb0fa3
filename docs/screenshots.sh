#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the user guide's pictures from the real program: starts it under Xvfb on
# the sample list, drives it with keys as a user would, and saves docs/images/*.png.
#   docs/screenshots.sh [PATH/TO/zellomir]      (needs Xvfb, xdotool, ImageMagick)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
program=$(realpath "${1:-$top/build/zellomir}")
images=$here/images
[ -x "$program" ] || { echo "screenshots.sh: no program at $program (build it first)" >&2; exit 2; }
for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || { echo "screenshots.sh: $tool is missing (make screenshots installs it)" >&2; exit 2; }
done

# A home of its own, so neither the user's recent files show nor anything is written there.
work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
    [ -z "$app_pid" ] || kill "$app_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
tries=0
while [ ! -s "$work/display" ]; do
    tries=$((tries + 1))
    [ "$tries" -le 100 ] || { echo "screenshots.sh: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
    sleep 0.1
done
DISPLAY=:$(cat "$work/display")
export DISPLAY

# The window named $1, once it is there and has the keyboard.
window() {
    id=$(timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n 1) ||
        { echo "screenshots.sh: no window \"$1\" appeared" >&2; exit 1; }
    xdotool windowfocus --sync "$id"
    sleep 0.5
    echo "$id"
}

# Saves window $1 as docs/images/$2.png, without the time stamps that would change the file on every run.
shoot() {
    sleep 0.5
    import -window "$1" -strip "png:$images/$2.png"
    echo "docs/images/$2.png"
}

mkdir -p "$images" "$work/home"
# The sample setups, where the program keeps setups, as `make run` puts them on a first start.
mkdir -p "$work/home/.local/share/Quorvane/Zellomir/setups"
cp "$top"/examples/setups/*.json "$work/home/.local/share/Quorvane/Zellomir/setups/"
# Started from the examples folder, as `make run` does: the first dialog offers spellist.qvl there.
(cd "$top/examples" && HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
    XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORMTHEME='' QT_STYLE_OVERRIDE=Fusion exec "$program") \
    >"$work/program.log" 2>&1 &
app_pid=$!

dialog=$(window '^Choose a Quorvane Data Source File$')
shoot "$dialog" load-dialog
xdotool key Return

main=$(window ' - Quorvane$')
xdotool key alt+g l
levels=$(window '^Spell Levels and Number of Spells to Generate$')
# The focus starts on OK; the tab order runs OK, Cancel, then level 1's button and
# field, level 2's button and field, and so on. Leaving a changed field presses its level.
xdotool key Tab Tab Tab ctrl+a
xdotool type 4
xdotool key Tab Tab ctrl+a
xdotool type 3
xdotool key Tab Tab ctrl+a
xdotool type 2
xdotool key Tab Tab ctrl+a
xdotool type 1
xdotool key Tab
shoot "$levels" levels-dialog
xdotool key Return

xdotool windowfocus --sync "$main"
xdotool key alt+g s
sources=$(window '^Spell Types and Sources$')
# Into the Spell Types list: switch off its second type; then the Sources list: its fourth source.
xdotool key Tab Tab Down space Tab Down Down Down space
shoot "$sources" sources-types-dialog
xdotool key Return

xdotool windowfocus --sync "$main"
xdotool key alt+g g
shoot "$main" main-window

# The context menu of a drawn spell: a right click on level 1's third line (its second
# holds the "!" spell). A menu is a window of its own, so the picture is cut from the
# screen where the main window lies.
xdotool mousemove --window "$main" 330 93 click 3
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$main")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -strip "png:$images/reroll-menu.png"
echo "docs/images/reroll-menu.png"
xdotool key Escape

# Generator Options with its Setups submenu open, cut from the screen as the menus are windows.
xdotool windowfocus --sync "$main"
xdotool key alt+g u
sleep 0.8
eval "$(xdotool getwindowgeometry --shell "$main")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -strip "png:$images/setups-menu.png"
echo "docs/images/setups-menu.png"
xdotool key Escape Escape

xdotool key alt+s e
editor=$(window '^Spell List Editor$')
# Level box, Remove Spell, Mode, Clear Spell Fields, then the list of the level's
# spells; typing a name's beginning selects it and loads it into the fields.
xdotool key Tab Tab Tab Tab
xdotool type Spark
shoot "$editor" spell-editor
xdotool key Escape
