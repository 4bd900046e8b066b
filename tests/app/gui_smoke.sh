#!/usr/bin/env bash
# Starts the real program on a private X display, closes the About box like a user would,
# checks that the menus and the status bar are there and keeps a screenshot.
#   gui_smoke.sh PROGRAM OUTPUT_DIR [SOURCE_DIR]
# Exit 77 (skipped) when no X server for tests is installed.
set -u
prog=$1; out=$2; src=${3:-}
mkdir -p "$out"
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
# The test runner may ask every program for the offscreen platform; this one needs the X server.
unset QT_QPA_PLATFORM
export KOPIREX_DATA="$data" LANG=hu_HU.UTF-8 LC_ALL= tmp="$data/tmp" XDG_STATE_HOME="$data/state"

tools=
for t in "${KOPIREX_GUI_TOOLS:-}" "$src/../shared/tools" "$src/../../shared/tools"; do
  [ -n "$t" ] && [ -x "$t/gui_session.sh" ] && [ -f "$t/atspi.py" ] && { tools=$(cd "$t" && pwd); break; }
done

if [ -n "$tools" ] && command -v Xvfb >/dev/null && [ -x /usr/libexec/at-spi-bus-launcher ]; then
  # Through the accessibility tree: what a screen reader (and a person) finds.
  exec "$tools/gui_session.sh" /usr/bin/python3 - "$prog" "$out" "$tools" <<'PY'
import subprocess, sys, time
prog, out, tools = sys.argv[1:4]
sys.path.insert(0, tools)
import atspi
p = subprocess.Popen([prog])
try:
    app = atspi.wait_for_app(p.pid, timeout=30)
    # The private display has an English keyboard: keep it.
    atspi.wait_for(lambda: atspi.find(app, role='push button', name='OK', showing=True)
                   or atspi.find(app, role='push button', name='Nem', showing=True), timeout=20)
    keep = atspi.find(app, role='push button', name='Nem', showing=True)
    if keep:
        atspi.click(keep)
    ok = atspi.wait_find(app, timeout=20, role='push button', name='OK')
    about = '\n'.join(atspi.texts(app))
    atspi.screenshot(out + '/about.png')
    atspi.click(ok)
    # The login, cancelled (the unnamed student), then the mode message.
    cancel = atspi.wait_find(app, timeout=20, role='push button', name='Mégse')
    atspi.screenshot(out + '/login.png')
    atspi.click(cancel)
    atspi.wait_for(lambda: not atspi.find(app, role='push button', name='Mégse', showing=True), timeout=10)
    atspi.wait_find(app, timeout=20, role='push button', name='OK')
    for _ in range(5):
        button = atspi.find(app, role='push button', name='OK', showing=True)
        if not button:
            break
        atspi.click(button)
        time.sleep(0.5)
    atspi.wait_for(lambda: not atspi.find(app, role='push button', name='OK', showing=True), timeout=10)
    status = atspi.wait_find(app, timeout=10, name_contains='Hozzáférési jogosultságok rendben')
    atspi.type_text('Kopirex proba')
    atspi.wait_for(lambda: atspi.find(app, name_contains='Leütésszám:'), timeout=10)
    tree = atspi.dump(app)
    atspi.screenshot(out + '/main.png')
    open(out + '/tree.txt', 'w').write(tree)
    bar = atspi.find(app, role='menu bar')
    menus = [atspi.name_of(m).strip() for m in atspi.children(bar)] if bar else []
    wanted = ['Fájl', 'Beállítások', 'Dolgozat', 'Etalon', 'Előzmények', 'Eszközök', 'Súgó']
    missing = [w for w in wanted if w not in menus]
    problems = []
    if missing:
        problems.append('menus missing: %s (found %s)' % (missing, menus))
    for text in ('Sor:  1 Oszlop: 14', 'Módosítva', 'Leütésszám:  14   Szótagszám:   5'):
        if text not in tree:
            problems.append('status bar lacks %r' % text)
    if '1.7.6 verzió' not in about:
        problems.append('about box lacks the version')
    if problems:
        print('\n'.join(problems)); print(tree)
        sys.exit(1)
    print('menus:', menus)
finally:
    p.kill()
PY
fi

command -v xvfb-run >/dev/null && command -v xdotool >/dev/null || { echo "no Xvfb: skipped"; exit 77; }
# Without the accessibility tools: the windows by their titles, and a screenshot.
exec xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  "$0" & pid=$!
  trap "kill $pid 2>/dev/null" EXIT
  # The private display has an English keyboard: the layout question comes first.
  for _ in $(seq 100); do
    xdotool search --name "^N.*vjegy$" >/dev/null 2>&1 && break
    xdotool search --name "^Meger" >/dev/null 2>&1 && { xdotool key Escape; sleep 0.3; }
    sleep 0.2; done
  xdotool search --name "^N.*vjegy$" >/dev/null || { echo "no about box"; exit 1; }
  xdotool key Return
  # The login: cancelled, which is the unnamed student; then the mode message.
  for _ in $(seq 100); do
    xdotool search --name "^Bejelentkez" >/dev/null 2>&1 && break; sleep 0.1; done
  xdotool search --name "^Bejelentkez" >/dev/null || { echo "no login dialog"; exit 1; }
  sleep 0.3
  import -window root "$1/login.png"
  xdotool key Escape
  sleep 0.5
  xdotool key Return
  for _ in $(seq 50); do
    [ "$(xdotool search --name "^N.*vtelen$" 2>/dev/null | head -1)" ] && break; sleep 0.1; done
  xdotool search --name "^N.*vtelen$" >/dev/null || { echo "main window not captioned"; exit 1; }
  import -window root "$1/main.png"
  xdotool search --name "^.*ra$" >/dev/null || { echo "no clock window"; exit 1; }
' "$prog" "$out"
