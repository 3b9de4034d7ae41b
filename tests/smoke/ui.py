"""Drives a running Tavrin the way a user does, seen through AT-SPI.

Reading goes through the accessibility tree (window titles, labels, the
table's cells). Input goes through the X server (xdotool: real pointer
moves, clicks and key presses), never through accessible actions: a menu
entry that opens a modal dialog would keep an accessible action's reply
back until the dialog closes, and a user's click has no such side path.

Every wait has a deadline and polls a condition; nothing assumes that the
program answers within a fixed time.
"""

import os
import subprocess
import threading
import time

import pyatspi

# Generous on purpose: a busy CI machine may take seconds to paint a dialog.
DEFAULT_TIMEOUT = 15.0
POLL = 0.05


class SmokeFailure(Exception):
    pass


def wait_for(what, condition, timeout=DEFAULT_TIMEOUT):
    """Returns the first truthy result of condition() or fails naming `what`."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            result = condition()
            if result:
                return result
        except Exception as error:  # a window vanishing while being read
            last_error = error
        if time.monotonic() > deadline:
            detail = f" (last error: {last_error})" if last_error else ""
            raise SmokeFailure(f"timed out after {timeout:.0f} s waiting for {what}{detail}")
        time.sleep(POLL)


def role(acc):
    return acc.getRoleName()


def showing(acc):
    state = acc.getState()
    return state.contains(pyatspi.STATE_SHOWING) and state.contains(pyatspi.STATE_VISIBLE)


def enabled(acc):
    return acc.getState().contains(pyatspi.STATE_ENABLED)


def children(acc):
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            yield child


def descendants(acc):
    """Depth first; a table's cells are left out (read them with Table)."""
    for child in children(acc):
        yield child
        if role(child) != "table":
            yield from descendants(child)


def find(root, name=None, roles=None, visible=True, contains=False):
    for acc in descendants(root):
        if roles and role(acc) not in roles:
            continue
        if name is not None:
            if contains and name not in (acc.name or ""):
                continue
            if not contains and acc.name != name:
                continue
        if visible and not showing(acc):
            continue
        return acc
    return None


def texts(root):
    """The visible texts of labels below root, in tree order."""
    return [acc.name for acc in descendants(root) if role(acc) == "label" and acc.name]


# Controls that must lie whole within their window and the screen.
CONTROL_ROLES = ("push button", "check box", "radio button", "text", "combo box", "label",
                 "spin button", "page tab")


def extents(acc):
    e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def inside(inner, outer, slack=1):
    x, y, w, h = inner
    ox, oy, ow, oh = outer
    return (x >= ox - slack and y >= oy - slack and x + w <= ox + ow + slack
            and y + h <= oy + oh + slack)


class Ui:
    def __init__(self, app_name, pid):
        self.pid = pid
        self.app = wait_for(f"the application '{app_name}' on the accessibility bus",
                            lambda: self._find_app(app_name), timeout=30)
        self.main = wait_for("the main window",
                             lambda: self.window_where(lambda w: role(w) == "frame"
                                                       and w.name.startswith(app_name)))
        # Every window met is looked at once: whether it and its controls fit
        # the screen, and (with TAVRIN_SMOKE_SHOTS) a picture of the screen.
        self.shots = os.environ.get("TAVRIN_SMOKE_SHOTS")
        self.looked_at = set()
        self.misfits = []
        geometry = subprocess.run(["xdotool", "getdisplaygeometry"], check=True,
                                  capture_output=True, text=True).stdout.split()
        self.screen = (0, 0, int(geometry[0]), int(geometry[1]))
        self.look_at(self.main, "main window")

    def look_at(self, window, title=None):
        """Checks once per title that the window and its controls fit the
        screen, and takes its picture when asked to."""
        title = title or window.name or role(window)
        if title in self.looked_at:
            return
        self.looked_at.add(title)
        try:
            where = extents(window)
            if not inside(where, self.screen):
                self.misfits.append(f"'{title}' at {where} is not within the screen {self.screen}")
            for acc in descendants(window):
                if role(acc) in CONTROL_ROLES and showing(acc):
                    e = extents(acc)
                    if e[2] > 0 and e[3] > 0 and not (inside(e, where) and inside(e, self.screen)):
                        self.misfits.append(f"'{acc.name}' ({role(acc)}) of '{title}' at {e} "
                                            f"is outside its window {where}")
        except Exception as error:  # a window closing while being read
            print(f"  note: '{title}' could not be looked at: {error}", flush=True)
        if self.shots:
            os.makedirs(self.shots, exist_ok=True)
            time.sleep(0.3)  # let the window finish painting
            name = "".join(c if c.isalnum() else "-" for c in title)[:60]
            path = os.path.join(self.shots, f"{len(self.looked_at):02d}-{name}.png")
            subprocess.run(["import", "-window", "root", path], check=False)

    def _find_app(self, name):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                try:
                    if app.get_process_id() != self.pid:
                        continue
                except Exception:
                    pass
                return app
        return None

    # -- windows -------------------------------------------------------------

    def windows(self):
        return [w for w in children(self.app) if showing(w)]

    def window_where(self, predicate):
        for w in self.windows():
            if predicate(w):
                return w
        return None

    def window(self, title, timeout=DEFAULT_TIMEOUT):
        found = wait_for(f"the window '{title}'",
                         lambda: self.window_where(lambda w: w.name == title), timeout)
        self.look_at(found)
        return found

    def gone(self, window, what, timeout=DEFAULT_TIMEOUT):
        def closed():
            try:
                return not showing(window)
            except Exception:
                return True  # the window's object is gone with it
        wait_for(f"{what} to close", closed, timeout)

    def only_main_window(self, timeout=DEFAULT_TIMEOUT):
        """Waits until no dialog, message or progress window is left open."""
        def alone():
            others = [w for w in self.windows() if w.name != self.main.name or role(w) != "frame"]
            return not others
        wait_for("every dialog to close (open: %s)" % self.window_names(), alone, timeout)

    def window_names(self):
        try:
            return ", ".join(f"{role(w)} '{w.name}'" for w in self.windows()) or "none"
        except Exception:
            return "?"

    def title(self):
        return self.main.name

    # -- input ---------------------------------------------------------------

    def _xdotool(self, *args):
        subprocess.run(["xdotool", *args], check=True)

    def centre(self, acc):
        e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if e.width <= 0 or e.height <= 0:
            raise SmokeFailure(f"'{acc.name}' ({role(acc)}) has no place on the screen")
        return e.x + e.width // 2, e.y + e.height // 2

    def click_at(self, x, y, button=1):
        # One call: the server takes the move before the click. (xdotool's
        # --sync would wait for ever when the pointer is there already.)
        self._xdotool("mousemove", str(x), str(y), "click", str(button))

    def click(self, acc, button=1, what=None):
        wait_for(f"{what or repr(acc.name)} to be enabled", lambda: enabled(acc))
        x, y = self.centre(acc)
        self.click_at(x, y, button)

    def key(self, *keys):
        self._xdotool("key", "--clearmodifiers", *keys)

    def type(self, text):
        self._xdotool("type", "--delay", "5", text)

    def control(self, root, name, roles=None, timeout=DEFAULT_TIMEOUT, contains=False):
        what = f"the control '{name}'" + (f" ({'/'.join(roles)})" if roles else "")
        return wait_for(what, lambda: find(root, name, roles, contains=contains), timeout)

    def press(self, root, name, roles=("push button",), timeout=DEFAULT_TIMEOUT):
        button = self.control(root, name, roles, timeout)
        self.click(button, what=f"the button '{name}'")

    def fill(self, root, name, text, roles=("text",)):
        """Clicks into a text box, replaces its text by typing, checks it."""
        box = self.control(root, name, roles)
        self.click(box, what=f"the text box '{name}'")
        wait_for(f"the focus in the text box '{name}'",
                 lambda: box.getState().contains(pyatspi.STATE_FOCUSED))
        # Keys that type no character: the program's entry filters drop
        # typed control characters such as Ctrl+A.
        self.key("End", "shift+Home", "BackSpace")
        self.type(text)
        wait_for(f"'{text}' in the text box '{name}'", lambda: self.box_text(box) == text)

    @staticmethod
    def box_text(box):
        t = box.queryText()
        return t.getText(0, t.characterCount)

    def menu(self, top, entry):
        """Opens a menu of the menu bar with the pointer and clicks an entry."""
        bar = wait_for("the menu bar", lambda: find(self.main, roles=("menu bar",)))
        title = wait_for(f"the menu '{top}'", lambda: find(bar, top, ("menu item", "menu")))
        item = None
        for attempt in range(3):
            self.click(title, what=f"the menu '{top}'")
            try:
                item = wait_for(f"the entry '{entry}' of the menu '{top}'",
                                lambda: find(title, entry, ("menu item",)), timeout=5)
                break
            except SmokeFailure:
                # The menu did not open (a click that landed while the window
                # was still disabled); Escape closes a half-open one.
                self.key("Escape")
        if item is None:
            raise SmokeFailure(f"the menu '{top}' does not open or has no entry '{entry}'")
        self.click(item, what=f"the entry '{entry}'")

    MAIN_MENUS = ("File(F)", "Seting(S)", "Operate(O)", "Analysis(A)", "Help(H)")

    def menus_that_open(self, menus, within=1.0):
        """The main menus that say they are enabled or open when clicked.

        A menu that stays shut is only known after a while: each gets
        `within` seconds to open. A slow machine can make a menu that
        should not open look shut, never the other way round."""
        bar = wait_for("the menu bar", lambda: find(self.main, roles=("menu bar",)))
        opened = []
        for top in menus:
            title = wait_for(f"the menu '{top}'", lambda: find(bar, top, ("menu item", "menu")))
            if enabled(title):
                opened.append(f"{top} (enabled)")
            # Clicked whether it says it is enabled or not: a user's click
            # does not ask first.
            self.click_at(*self.centre(title))
            deadline = time.monotonic() + within
            while time.monotonic() < deadline:
                if find(title, roles=("menu item",)) is not None:
                    opened.append(f"{top} (opened)")
                    # A second click on the title shuts it and leaves the
                    # menu bar (Escape would keep the bar's keyboard focus).
                    self.click_at(*self.centre(title))
                    wait_for(f"the menu '{top}' to shut",
                             lambda: find(title, roles=("menu item",)) is None)
                    break
                time.sleep(POLL)
        return opened

    def entry_action_starts(self, top, entry, within=1.5):
        """Invokes a menu entry's accessible action, past its closed menu,
        and returns the windows that it opened within `within` seconds
        (cancelled again)."""
        bar = wait_for("the menu bar", lambda: find(self.main, roles=("menu bar",)))
        title = wait_for(f"the menu '{top}'", lambda: find(bar, top, ("menu item", "menu")))
        item = wait_for(f"the entry '{entry}'",
                        lambda: find(title, entry, ("menu item",), visible=False))
        before = {(role(w), w.name) for w in self.windows()}
        # An entry that opens a modal window keeps its action's reply back
        # until that window closes, so the action runs beside this check.
        worker = threading.Thread(target=lambda: item.queryAction().doAction(0), daemon=True)
        worker.start()
        opened = []
        deadline = time.monotonic() + within
        while time.monotonic() < deadline and not opened:
            opened = [w for w in self.windows() if (role(w), w.name) not in before]
            time.sleep(POLL)
        names = [f"{role(w)} '{w.name}'" for w in opened]
        for w in opened:
            for answer in ("Cancel", "No"):
                button = find(w, answer, ("push button",))
                if button is not None:
                    self.click(button, what=f"'{answer}' in '{w.name}'")
                    break
        return names

    # -- message boxes -------------------------------------------------------

    def message(self, expected, answer="OK", title=None, timeout=DEFAULT_TIMEOUT):
        """Waits for a message box that says `expected`, answers it, returns its text."""
        def box():
            for w in self.windows():
                if role(w) not in ("alert", "dialog"):
                    continue
                if title is not None and w.name != title:
                    continue
                said = " | ".join(texts(w))
                if expected in said:
                    return w, said
            return None
        try:
            window, said = wait_for(f"the message '{expected.strip()}'", box, timeout)
        except SmokeFailure as failure:
            shown = []
            for w in self.windows():
                if role(w) in ("alert", "dialog"):
                    shown.append(f"'{w.name}': " + " | ".join(texts(w)))
            raise SmokeFailure(f"{failure}; open boxes: {shown or 'none'}") from None
        self.look_at(window, f"{window.name}: {expected.strip()}")
        self.press(window, answer)
        self.gone(window, f"the message '{expected.strip()}'")
        return said

    def no_message(self, within=1.0):
        """Fails when a message box shows up within `within` seconds."""
        deadline = time.monotonic() + within
        while time.monotonic() < deadline:
            for w in self.windows():
                if role(w) == "alert" or (role(w) == "dialog" and w.name.endswith("Prompt")):
                    raise SmokeFailure(f"unexpected message '{w.name}': " + " | ".join(texts(w)))
            time.sleep(POLL)


class Table:
    """The measurement table as its accessible cells show it."""

    def __init__(self, ui, name="Measurement table"):
        self.ui = ui
        self.acc = wait_for("the measurement table",
                            lambda: find(ui.main, name, ("table",)))
        self.headers = None

    def _columns(self, table):
        if self.headers is None:
            self.headers = [table.getColumnDescription(c) or
                            table.getColumnHeader(c).name for c in range(table.nColumns)]
        return self.headers

    def rows(self):
        """Every data row (its "NO." cell not empty) as a dict by column title."""
        table = self.acc.queryTable()
        columns = self._columns(table)
        result = []
        for r in range(table.nRows):
            number = table.getAccessibleAt(r, 0)
            if number is None or not number.name:
                break
            row = {}
            for c, title in enumerate(columns):
                cell = table.getAccessibleAt(r, c)
                row[title.strip()] = cell.name if cell is not None else ""
            result.append(row)
        return result

    def row_count(self):
        return len(self.rows())

    def cell(self, row, column_title):
        """The accessible cell of a data row (0 = first data row)."""
        table = self.acc.queryTable()
        columns = [t.strip() for t in self._columns(table)]
        return table.getAccessibleAt(row, columns.index(column_title))

    def wait_rows(self, what, predicate, timeout=DEFAULT_TIMEOUT):
        holder = {}

        def check():
            holder["rows"] = self.rows()
            return predicate(holder["rows"])
        try:
            wait_for(what, check, timeout)
        except SmokeFailure as failure:
            raise SmokeFailure(f"{failure}; the table holds {len(holder.get('rows', []))} "
                               f"rows: {summary(holder.get('rows', []))}") from None
        return holder["rows"]


def summary(rows, limit=4):
    shown = [f"{r.get('NO.')}:{r.get('Name')}:{r.get('Sort')}" for r in rows[:limit]]
    return ", ".join(shown) + (" ..." if len(rows) > limit else "")
