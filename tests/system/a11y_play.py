"""Plays the game through the accessibility bus as a screen reader would:
finds the game's objects by role and name, shuffles through the menu's
action, then asks for a hint and presses the hinted tile through its action
until the picture is whole, listening to what the game announces. Checks
that the tiles' names describe a board the hints solve in the fewest moves,
that the win is announced with the result's rank and that the result enters
the score table there. Then plays a second game with the keyboard alone, as
a player who does not use a screen reader's own review: Ctrl+Z, Ctrl+T for
the hint, Tab until the hinted tile has the focus, Space; and walks the score
list with Down. Ends the game with "Konec".
Usage: a11y_play.py PID-OF-THE-GAME (run by Debian's python3 with pyatspi,
with the game's X display in DISPLAY and its main window focused).
"""
import collections
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

DEADLINE_SECONDS = 60
game_pid = int(sys.argv[1])
announced = []
# The names of the objects that took the focus, in turn.
focused = []


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def on_showing(event):
    # A notification that shows is what a screen reader speaks.
    if event.detail1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
        event.source.clearCache()
        announced.append(event.source.name)


def on_focused(event):
    if event.detail1:
        event.source.clearCache()
        focused.append(event.source.name or "")


def keys(*names):
    """Real key presses on the X server, as the player types them."""
    subprocess.run(["timeout", "60", "xdotool", "key", "--delay", "50"] + list(names), check=True)


def wait_until(condition, what):
    """Dispatches the bus's events until condition() holds."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + DEADLINE_SECONDS
    while True:
        while context.pending():
            context.iteration(False)
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            fail("waited in vain for " + what)
        time.sleep(0.02)


def game_application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == game_pid:
            return app
    return None


def find(root, role, name_pattern):
    matches = pyatspi.findAllDescendants(
        root, lambda o: o.getRole() == role and re.fullmatch(name_pattern, o.name or ""))
    return matches[0] if matches else None


def press(obj):
    action = obj.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names and "press" not in names:
        fail("%r offers no press, only %r" % (obj.name, names))
    action.doAction(names.index("Press") if "Press" in names else names.index("press"))


def board_of(window):
    """The board as the tiles' names tell it: the tile in each cell, 0 for the gap."""
    board = [None] * 9
    for tile in pyatspi.findAllDescendants(window, lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON):
        tile.clearCache()
        placed = re.fullmatch(r"Dílek (\d) v poli (\d)(, patří do pole \d|, na svém místě)", tile.name or "")
        gap = re.fullmatch(r"Mezera v poli (\d)", tile.name or "")
        if placed:
            board[int(placed.group(2)) - 1] = int(placed.group(1))
        elif gap:
            board[int(gap.group(1)) - 1] = 0
    if sorted(x for x in board if x is not None) != list(range(9)):
        fail("the tiles' names do not describe a board: %r" % board)
    return tuple(board)


def distance_home(board):
    """The fewest moves from the board to the whole picture, by breadth-first search."""
    home = (1, 2, 3, 4, 5, 6, 7, 8, 0)
    seen = {board: 0}
    queue = collections.deque([board])
    while queue:
        state = queue.popleft()
        if state == home:
            return seen[state]
        gap = state.index(0)
        for step in (-3, 3, -1, 1):
            other = gap + step
            if other < 0 or other > 8 or (step in (-1, 1) and other // 3 != gap // 3):
                continue
            moved = list(state)
            moved[gap], moved[other] = moved[other], moved[gap]
            moved = tuple(moved)
            if moved not in seen:
                seen[moved] = seen[state] + 1
                queue.append(moved)
    fail("the board cannot be solved: %r" % (board,))


def rank_in(table, entry):
    """The rank, from 1, of the last row that says entry."""
    names = [item.name or "" for item in table]
    return len(names) - names[::-1].index(entry) if entry in names else None


def check_win(told, moves, table, entry):
    wait_until(lambda: rank_in(table, entry), "the result in the score table")
    rank = rank_in(table, entry)
    expected = "Obrázek je složený, počet tahů %d. %d. místo v tabulce nejlepších." % (moves, rank)
    if not told.endswith(expected):
        fail("the win was announced as %r, not with %r" % (told, expected))


pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
pyatspi.Registry.registerEventListener(on_focused, "object:state-changed:focused")
app = wait_until(game_application, "the game on the accessibility bus")
window = wait_until(lambda: find(app, pyatspi.ROLE_FRAME, "Tahovnice"), "the main window")
first = wait_until(lambda: find(window, pyatspi.ROLE_PUSH_BUTTON, "Dílek 1 v poli 1, .*"), "tile 1")
if not first.getState().contains(pyatspi.STATE_FOCUSED):
    fail("the focus is not on the board at start")

press(wait_until(lambda: find(window, pyatspi.ROLE_MENU_ITEM, "Zamíchat"), "the menu item Zamíchat"))
wait_until(lambda: find(window, pyatspi.ROLE_PUSH_BUTTON, r"Mezera v poli \d"), "the gap after the shuffle")
shortest = distance_home(board_of(window))
hint_item = find(window, pyatspi.ROLE_MENU_ITEM, "Poradit tah")

moves = 0
while not any("Obrázek je složený" in told for told in announced):
    if moves > 40:
        fail("no win after %d moves; heard %r" % (moves, announced))
    del announced[:]
    press(hint_item)
    hint = wait_until(lambda: next((t for t in announced if t.startswith("Poradit tah")), None), "a hint")
    tile, cell = re.fullmatch(r"Poradit tah: dílek (\d) v poli (\d)\.", hint).groups()
    button = find(window, pyatspi.ROLE_PUSH_BUTTON, r"Dílek %s v poli %s, .*" % (tile, cell))
    if button is None:
        fail("no tile named as the hint says: " + hint)
    press(button)
    moves += 1
    wait_until(lambda: any(t.startswith("Tah %d: dílek %s" % (moves, tile)) for t in announced),
               "move %d announced" % moves)

if moves != shortest:
    fail("won in %d moves; the board the names told needed %d" % (moves, shortest))
told = [t for t in announced if "Obrázek je složený" in t][0]
table = find(window, pyatspi.ROLE_LIST, "Tabulka nejlepších")
check_win(told, moves, table, "%04d - TOLVAN (s nápovědou)" % moves)
print("won in %d moves, announced: %s" % (moves, told))

# The same with the keyboard alone.
del announced[:]
keys("ctrl+z")
shuffle = wait_until(lambda: next((t for t in announced if t.startswith("Zamícháno")), None), "the shuffle")
gap = find(window, pyatspi.ROLE_PUSH_BUTTON, r"Mezera v poli \d")
if not re.fullmatch(r"Zamícháno, mezera v poli %s\. Na svém místě: \d z 9\." % gap.name[-1], shuffle):
    fail("the shuffle was announced as %r, the gap is %r" % (shuffle, gap.name))
moves = 0
while not any("Obrázek je složený" in told for told in announced):
    if moves > 40:
        fail("no win by keyboard after %d moves; heard %r" % (moves, announced))
    del announced[:]
    keys("ctrl+t")
    hint = wait_until(lambda: next((t for t in announced if t.startswith("Poradit tah")), None), "a hint")
    tile, cell = re.fullmatch(r"Poradit tah: dílek (\d) v poli (\d)\.", hint).groups()
    wanted = "Dílek %s v poli %s, " % (tile, cell)
    tabs = 0
    while not (focused and focused[-1].startswith(wanted)):
        if tabs == 10:
            fail("Tab never reached the hinted tile; the focus went to %r" % focused[-10:])
        del focused[:]
        keys("Tab")
        tabs += 1
        wait_until(lambda: focused, "the focus after Tab")
    keys("space")
    moves += 1
    wait_until(lambda: any(t.startswith("Tah %d: dílek %s do pole" % (moves, tile)) for t in announced),
               "move %d announced after Space" % moves)
    told = next(t for t in announced if t.startswith("Tah %d:" % moves))
    if "Obrázek je složený" not in told and not re.search(r"\. Na svém místě: \d z 9\.$", told):
        fail("the move did not tell the cells in place: " + told)
told = [t for t in announced if "Obrázek je složený" in t][0]
check_win(told, moves, table, "%04d - TOLVAN (s nápovědou)" % moves)
print("won by keyboard in %d moves, announced: %s" % (moves, told))

# Tab reaches the score list, whose rows Down walks.
del focused[:]
for _ in range(10):
    if focused and focused[-1] == "Tabulka nejlepších":
        break
    keys("Tab")
    wait_until(lambda: focused, "the focus after Tab")
rows = [item.name for item in table]
del focused[:]
keys("Down")
wait_until(lambda: focused, "a row of the score list after Down")
if focused[-1] not in rows[1:3]:
    fail("Down in the score list went to %r, not to a row after the first of %r" % (focused[-1], rows))

press(find(window, pyatspi.ROLE_MENU_ITEM, "Konec"))
