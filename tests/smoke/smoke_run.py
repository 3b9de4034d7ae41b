"""Smoke run of the built program: every command, clicked as a user would.

Started by scripts/smoke.sh, which provides the X server, the session and
accessibility buses, the simulated VK300 and a scratch copy of the program
folder. Usage:

    smoke_run.py PROGRAM_PID WORK_DIR SCREENSHOT [--factory]

Each step prints its name and how long it took. The first failure stops the
run with its reason and a picture of the screen; at the end the program
must still be running with the table it had.
"""

import os
import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from ui import SmokeFailure, Table, Ui, extents, find, inside, role, showing, summary, texts, wait_for  # noqa: E402
import xwindows  # noqa: E402

APP = "Tavrin"
PROMPT = "Tavrin - Prompt"
RECORDS = 12  # what scripts/smoke.sh gives the simulator


class Run:
    def __init__(self, pid, work, factory):
        self.pid = pid
        self.work = work
        self.factory = factory
        self.ui = Ui(APP, pid)
        self.table = Table(self.ui)

    # -- small checks ----------------------------------------------------------

    def alive(self):
        try:
            os.kill(self.pid, 0)
        except ProcessLookupError:
            raise SmokeFailure("the program has ended") from None
        # A zombie still answers kill(0); its state tells.
        with open(f"/proc/{self.pid}/stat") as stat:
            if stat.read().split(") ", 1)[1][0] in "ZX":
                raise SmokeFailure("the program has ended")

    def names(self):
        return [r["Name"] for r in self.table.rows()]

    def wait_title(self, title):
        wait_for(f"the window title '{title}' (it is '{self.ui.title()}')",
                 lambda: self.ui.title() == title)

    def status(self):
        bar = find(self.ui.main, roles=("status bar",))
        return " ".join(texts(bar)) if bar else ""

    def toolbar(self, tooltip):
        bar = wait_for("the tool bar", lambda: find(self.ui.main, roles=("tool bar",)))
        button = wait_for(f"the tool bar button '{tooltip}'",
                          lambda: self._tool_button(bar, tooltip))
        self.ui.click(button, what=f"the tool bar button '{tooltip}'")

    @staticmethod
    def _tool_button(bar, tooltip):
        for acc in bar:
            if acc is not None and role(acc) == "push button" and acc.description == tooltip \
                    and showing(acc):
                return acc
        return None

    def context_menu(self, row, entry):
        """Selects a row with a left click, then picks an entry of its context menu."""
        cell = self.table.cell(row, "Name")
        self.ui.click(cell, what=f"the name cell of row {row + 1}")
        wait_for(f"row {row + 1} to be the current row",
                 lambda: self.table.cell(row, "Name").getState().contains(pyatspi.STATE_FOCUSED))
        self.ui.click(cell, button=3, what=f"the name cell of row {row + 1}")
        item = wait_for(f"the context menu entry '{entry}'",
                        lambda: self._context_entry(entry))
        self.ui.click(item, what=f"the context menu entry '{entry}'")

    def _context_entry(self, entry):
        for window in self.ui.windows():
            item = find(window, entry, ("menu item",))
            if item is not None:
                return item
        return None

    def file_dialog(self, title, path):
        dialog = self.ui.window(title)
        self.ui.fill(dialog, "File name:", path)
        self.ui.key("Return")
        self.ui.gone(dialog, f"the file dialog '{title}'")

    def print_dialog(self, pdf):
        """Answers the printer dialog: printing to a PDF file, or cancelling."""
        dialog = self.ui.window("Print")
        if pdf is None:
            self.ui.press(dialog, "Cancel")
        else:
            printer = self.ui.control(dialog, "Print to File (PDF)", ("combo box",))
            if not showing(printer):
                raise SmokeFailure("the printer dialog does not offer printing to a file")
            self.ui.fill(dialog, "Output file:", pdf)
            self.ui.press(dialog, "Print")
        self.ui.gone(dialog, "the printer dialog")

    def wait_file(self, path, starts_with=None, timeout=60):
        def written():
            if not os.path.isfile(path) or os.path.getsize(path) == 0:
                return False
            if starts_with is None:
                return True
            with open(path, "rb") as f:
                return f.read(len(starts_with)) == starts_with
        wait_for(f"the file {path}", written, timeout)

    def wait_main_enabled(self, timeout=60):
        wait_for("the main window to be enabled again",
                 lambda: self.ui.main.getState().contains(pyatspi.STATE_ENABLED)
                 and find(self.ui.main, "Export Selected Information", ("push button",))
                 .getState().contains(pyatspi.STATE_ENABLED), timeout)

    def path(self, name):
        return os.path.join(self.work, name)

    # -- the steps, in the order a user might take them -------------------------

    def start_up(self):
        wait_for("the instrument model VK300 in the status bar",
                 lambda: "Instrument model: VK300" in self.status())
        if self.table.rows():
            raise SmokeFailure("the table is not empty at start-up")
        if self._tool_button(find(self.ui.main, roles=("tool bar",)), "保存"):
            raise SmokeFailure("the tool bar offers Save with an empty table")

    def about(self):
        self.ui.menu("Help(H)", "About(A)")
        box = self.ui.window("About Tavrin")
        if not any(t.startswith("Version: ") for t in texts(box)):
            raise SmokeFailure(f"the About box shows no version: {texts(box)}")
        self.ui.press(box, "OK")
        self.ui.gone(box, "the About box")

    def _manual_shown(self):
        window = self.ui.window("Tavrin - User Manual")
        browser = self.ui.control(window, "User manual")
        text = browser.queryText()
        if text.characterCount < 200:
            raise SmokeFailure(f"the user manual shows only {text.characterCount} characters")
        self.close_until_gone("Tavrin - User Manual", window, "the help window")

    def close_until_gone(self, title, window, what):
        """Asks the window to close, as its close button does, until it has.

        Qt drops a close request that reaches a window while a modal message
        it had open is still winding down, which a loaded machine makes
        likely; a user clicks the close button again, and so does this run,
        a few times before it gives up."""
        for attempt in range(4):
            if xwindows.close_window(title) < 1 and attempt == 0:
                raise SmokeFailure(f"{what} has no X window to close")
            try:
                self.ui.gone(window, what, timeout=5)
                return
            except SmokeFailure:
                print(f"  note: {what} stayed open after close request {attempt + 1}", flush=True)
        self.ui.gone(window, what)

    def user_manual_menu(self):
        self.ui.menu("Help(H)", "User Manual(F1)")
        self._manual_shown()

    def user_manual_f1(self):
        self.ui.click(self.table.cell(0, "Name"), what="the table")
        self.ui.key("F1")
        self._manual_shown()

    def _upload_done(self):
        self.ui.message("Data uploaded successfully!", title=PROMPT, timeout=30)
        rows = self.table.wait_rows(f"{RECORDS} uploaded rows", lambda r: len(r) == RECORDS)
        if rows[0]["Name"] == "" or rows[0]["60°"] in ("", "-"):
            raise SmokeFailure(f"the uploaded rows are not filled in: {summary(rows)}")
        self.wait_title("Tavrin - Untitled")

    def upload_button(self):
        self.ui.press(self.ui.main, "Data Upload To PC")
        self._upload_done()

    def upload_menu(self):
        self.ui.menu("Operate(O)", "Data Upload To Computer(U)")
        self.ui.message("Save changes?", answer="No", title=PROMPT)
        self._upload_done()

    def upload_toolbar(self):
        self.toolbar("仪器数据上传电脑")
        self.ui.message("Save changes?", answer="No", title=PROMPT)
        self._upload_done()

    def measure(self):
        before = self.table.row_count()
        self.ui.menu("Operate(O)", "Measure(M)")
        select = self.ui.window("SELECT")
        self.ui.press(select, "Add the measurement data on the current data file")
        dialog = self.ui.window("Measurement")
        self.ui.press(dialog, "Measure")
        rows = self.table.wait_rows("a measured row", lambda r: len(r) == before + 1)
        if rows[-1]["60°"] in ("", "-"):
            raise SmokeFailure(f"the measured row has no 60° reading: {rows[-1]}")
        self.ui.click(self.ui.control(dialog, "Measure"), what="the measurement dialog")
        wait_for("the second measurement", lambda: self.table.row_count() == before + 2)
        self.ui.key("Escape")
        self.ui.gone(dialog, "the measurement dialog")

    def menus_locked_while_measuring(self):
        """While the measurement window is open, idle or measuring
        automatically, no main menu opens and no file can be opened into
        the table that takes its readings."""
        self.ui.menu("Operate(O)", "Measure(M)")
        select = self.ui.window("SELECT")
        self.ui.press(select, "Add the measurement data on the current data file")
        dialog = self.ui.window("Measurement")
        menus = list(self.ui.MAIN_MENUS)
        if self.factory:
            menus.append("Internal Calibration Function(N)")
        found = {}
        found["idle"] = self.ui.menus_that_open(menus)
        # A long interval: the table must not outgrow its view, which the
        # later steps click in; the state, not the readings, is tried here.
        self.ui.fill(dialog, "Time interval(s)：", "9")
        self.ui.press(dialog, "Start")
        self.ui.control(dialog, "Stop")
        found["measuring automatically"] = self.ui.menus_that_open(menus)
        found["Open File(O) by its accessible action"] = self.ui.entry_action_starts(
            "File(F)", "Open File(O)")
        self.ui.press(dialog, "Stop")
        self.ui.click(self.ui.control(dialog, "Start"), what="the measurement dialog")
        self.ui.key("Escape")
        self.ui.gone(dialog, "the measurement dialog")
        wrong = {when: what for when, what in found.items() if what}
        if wrong:
            raise SmokeFailure(f"usable while the measurement window was open: {wrong}")
        if len(self.ui.menus_that_open(menus, within=5.0)) != 2 * len(menus):
            raise SmokeFailure("the main menus do not open after the measurement window closed")

    def set_standard(self):
        self.context_menu(0, "Set As Standard Sample")
        rows = self.table.wait_rows("row 1 as the standard sample",
                                    lambda r: r[0]["Sort"] == "TYPE")
        judged = [r for r in rows[1:] if r["Result"] in ("OK", "NG")]
        if len(judged) != len(rows) - 1:
            raise SmokeFailure(f"not every row was judged against the standard: {rows}")

    def _history_count(self, window):
        """The History window's "N of M readings" as (N, M), or None while it searches."""
        for text in texts(window):
            words = text.split()
            if len(words) == 4 and words[1] == "of" and words[3] == "readings":
                return int(words[0]), int(words[2])
        return None

    def history(self):
        rows = self.table.row_count()
        self.ui.menu("Analysis(A)", "History")
        window = self.ui.window("History")
        # The window searches the last 30 days as it opens: three uploads and
        # the measured rows are in the archive by now.
        found = wait_for("the archived readings in the History window",
                         lambda: self._history_count(window))
        if found[1] < 3 * RECORDS or found[0] != found[1]:
            raise SmokeFailure(f"the History window found {found}, not the {3 * RECORDS}"
                               " uploaded readings and more")
        self.ui.fill(window, "Product no. or name", "no such product")
        self.ui.press(window, "Search")
        wait_for("no readings for an unknown product",
                 lambda: self._history_count(window) == (0, 0))
        self.ui.press(window, "Close")
        self.ui.gone(window, "the History window")
        if self.table.row_count() != rows:
            raise SmokeFailure("the History window changed the table")

    def statistics(self):
        self.ui.menu("Analysis(A)", "Statistics")
        window = self.ui.window("Statistics")
        grid = wait_for("the figures grid", lambda: find(window, "Figures per angle",
                                                           ("table",)))
        table = grid.queryTable()
        # Every line of figures in sight, the last (Cpk) included.
        lines = [table.getRowDescription(r) for r in range(table.nRows)]
        where = extents(window)
        for r in range(table.nRows):
            cell = table.getAccessibleAt(r, 0)
            if cell is None or not inside(extents(cell), extents(grid)) \
                    or not inside(extents(cell), where):
                raise SmokeFailure(f"the line '{lines[r]}' of the figures is not in sight")
        self.ui.press(window, "Close")
        self.ui.gone(window, "the Statistics window")

    def rename(self):
        self.context_menu(0, "Rename")
        dialog = self.ui.window("Rename")
        self.ui.fill(dialog, "Name(Less than 13 characters)：", "SMOKE-1")
        self.ui.press(dialog, "Save")
        self.ui.gone(dialog, "the rename dialog")
        self.table.wait_rows("the new name in row 1", lambda r: r[0]["Name"] == "SMOKE-1")

    def delete_row(self):
        before = self.names()
        last = len(before) - 1
        self.context_menu(last, "Delete")
        self.ui.message("Make sure you want to delete this data?", answer="Yes", title=PROMPT)
        self.table.wait_rows("the deleted row gone", lambda r: [x["Name"] for x in r] == before[:-1])

    def select_all(self):
        box = self.ui.control(self.ui.main, "Select All", ("check box",))
        self.ui.click(box, what="Select All")
        count = self.table.row_count()

        def ticks():
            return [self.table.cell(r, "SEL").getState().contains(pyatspi.STATE_CHECKED)
                    for r in range(count)]
        wait_for("every row ticked", lambda: all(ticks()))
        self.ui.click(box, what="Select All")
        wait_for("every row unticked", lambda: not any(ticks()))

    def delete_selected(self):
        before = self.names()
        self.ui.press(self.ui.main, "Delete Selected Information")
        self.ui.message("No selected content!", title=PROMPT)
        last = len(before) - 1
        self.ui.click(self.table.cell(last, "SEL"), what="the tick box of the last row")
        wait_for("the last row ticked",
                 lambda: self.table.cell(last, "SEL").getState().contains(pyatspi.STATE_CHECKED))
        self.ui.press(self.ui.main, "Delete Selected Information")
        self.ui.message("Delete the selected data?", answer="Yes", title=PROMPT)
        self.table.wait_rows("the ticked row gone", lambda r: [x["Name"] for x in r] == before[:-1])

    def find(self):
        self.ui.click(self.table.cell(0, "Name"), what="the table")
        self.ui.key("ctrl+f")
        dialog = self.ui.window("Find")
        wanted = self.names()[4]
        self.ui.fill(dialog, "Content:", wanted)
        self.ui.press(dialog, "Next (N)")
        wait_for(f"the cell '{wanted}' as the current cell",
                 lambda: self.table.cell(4, "Name").getState().contains(pyatspi.STATE_FOCUSED))
        self.ui.no_message(0.3)
        self.ui.fill(dialog, "Content:", "no such name")
        self.ui.press(dialog, "Next (N)")
        self.ui.message("Search Content not found!", title=PROMPT)
        self.close_until_gone("Find", dialog, "the find window")

    def _tolerance(self, open_dialog, value):
        open_dialog()
        dialog = self.ui.window("Tolerance Setting")
        self.ui.fill(dialog, "Tolerance:", value)
        self.ui.press(dialog, "Save")
        self.ui.gone(dialog, "the tolerance dialog")
        self.ui.control(self.ui.main, f"Tolerance: {value}", ("label",))

    def tolerance_menu(self):
        self._tolerance(lambda: self.ui.menu("Seting(S)", "Tolerance Setting(T)"), "2.5")

    def tolerance_toolbar(self):
        self._tolerance(lambda: self.toolbar("容差设置"), "3")
        rows = self.table.rows()
        if not all(r["Result"] in ("OK", "NG") for r in rows[1:]):
            raise SmokeFailure(f"the rows were not judged again: {rows}")

    PRINT_INFO = [("Document NO. :", "DOC-7"), ("Company Name:", "Smoke Co"),
                  ("Department:", "QA"), ("User:", "tester"),
                  ("Produce NO. :", "P-42"), ("Produce Name:", "Panel")]

    def print_info_menu(self):
        self.ui.menu("Seting(S)", "Print Information Setting(I)")
        dialog = self.ui.window("Print Information Set")
        for caption, value in self.PRINT_INFO:
            self.ui.fill(dialog, caption, value)
        self.ui.press(dialog, "Save")
        self.ui.gone(dialog, "the print information dialog")
        shown = texts(self.ui.main)
        missing = [v for _, v in self.PRINT_INFO if v not in shown]
        if missing:
            raise SmokeFailure(f"the information panel does not show {missing}")

    def print_info_toolbar(self):
        self.toolbar("打印设置")
        dialog = self.ui.window("Print Information Set")
        box = self.ui.control(dialog, "Company Name:", ("text",))
        if self.ui.box_text(box) != "Smoke Co":
            raise SmokeFailure(f"the dialog does not show the saved company: "
                               f"'{self.ui.box_text(box)}'")
        self.ui.press(dialog, "Cancel")
        self.ui.gone(dialog, "the print information dialog")

    def _port_dialog(self, open_dialog, answer):
        open_dialog()
        dialog = self.ui.window("Communication Port Settings")
        # A combo box is known by its current text: the stored port.
        combo = self.ui.control(dialog, None, ("combo box",))
        port = combo.name
        if not port.startswith("/dev/"):
            raise SmokeFailure(f"the port dialog does not offer the simulator's port: '{port}'")
        self.ui.press(dialog, answer)
        self.ui.gone(dialog, "the port dialog")
        wait_for("the open port in the status bar",
                 lambda: "communication port is open" in self.status())
        wait_for("the instrument model VK300 in the status bar",
                 lambda: "VK300" in self.status(), timeout=20)
        return port

    def port_menu(self):
        self._port_dialog(lambda: self.ui.menu("Seting(S)", "Communication Port Setting(C)"),
                          "Save")

    def port_toolbar(self):
        self._port_dialog(lambda: self.toolbar("通信端口设置"), "Cancel")

    def _standard_values(self, open_dialog, write):
        open_dialog()
        dialog = self.ui.window("Standard Value Write")
        if write:
            for caption, value in (("20°(95--110)", "100"), ("60°(95--109)", "101.5"),
                                   ("85°(95--110)", "99")):
                self.ui.fill(dialog, caption, value)
            self.ui.press(dialog, "Write")
            self.ui.message("Write standard value success!", title=PROMPT)
        self.ui.press(dialog, "Exit")
        self.ui.gone(dialog, "the standard value dialog")

    def standard_values_menu(self):
        self._standard_values(lambda: self.ui.menu("Operate(O)", "Standard Value Write In(W)"),
                              True)

    def standard_values_toolbar(self):
        self.toolbar("标准值写入仪器")
        dialog = self.ui.window("Standard Value Write")
        box = self.ui.control(dialog, "60°(95--109)", ("text",))
        if self.ui.box_text(box) != "101.5":
            raise SmokeFailure(f"the last written 60° value is not shown: "
                               f"'{self.ui.box_text(box)}'")
        self.ui.press(dialog, "Exit")
        self.ui.gone(dialog, "the standard value dialog")

    def calibration_menu(self):
        self.ui.menu("Operate(O)", "Calibration(C)")
        self.ui.message("Make sure you want to do the operation of correction?", title=PROMPT)
        self.ui.message("Calibration is complete!", title="Gloss - Prompt", timeout=30)

    def calibration_toolbar(self):
        self.toolbar("校正")
        self.ui.message("Make sure you want to do the operation of correction?", answer="Cancel",
                        title=PROMPT)
        self.ui.no_message(0.5)

    def configuration(self):
        self.ui.menu("Operate(O)", "Instrument Configuration Download(D)")
        dialog = self.ui.window("Instrument Configuration Download")
        box = self.ui.control(dialog, "60° :", ("text",))
        wait_for("the configuration read from the instrument", lambda: self.ui.box_text(box))
        self.ui.press(dialog, "Downloaded ")
        self.ui.message("Written instrument configuration was successful!", title=PROMPT)
        self.ui.press(dialog, "Cancel")
        self.ui.gone(dialog, "the configuration dialog")

    def zero_correction(self):
        self.ui.menu("Internal Calibration Function(N)", "Zero Correction(Z)")
        self.ui.message("Zero calibration has been completed!", title="Gloss - Prompt",
                        timeout=30)

    def adjustment_factors(self):
        adj = os.path.join(self.work, "program", "data", "AdjData.ini")
        self.ui.menu("Internal Calibration Function(N)", "Data Adjustment Factor(D)")
        dialog = self.ui.window("因子写入")
        self.ui.press(dialog, "写入")
        self.ui.message("确定要写入", answer="Yes", title="Tavrin - 提示")
        self.ui.message("因子调整系数写入已完成！", title="Tavrin - 提示")
        self.wait_file(adj, timeout=10)
        self.ui.key("Escape")
        self.ui.gone(dialog, "the adjustment factor dialog")

    def _saved(self, path, names):
        self.wait_file(path)
        with open(path, "rb") as f:
            data = f.read()
        missing = [n for n in names if n.encode() not in data]
        if missing:
            raise SmokeFailure(f"{path} lacks the names {missing}")

    def save_as_menu(self):
        target = self.path("first.vk")
        self.ui.menu("File(F)", "Save As(E)")
        self.file_dialog("Save As", target)
        self.wait_title(f"Tavrin - {target}")
        self._saved(target, self.names())

    def save_menu(self):
        target = self.path("first.vk")
        self._rename_row(1, "SMOKE-2")
        before = os.path.getmtime(target)
        self.ui.menu("File(F)", "Save(S)")
        wait_for("the file saved again", lambda: os.path.getmtime(target) != before)
        self._saved(target, ["SMOKE-2"])

    def _rename_row(self, row, name):
        self.context_menu(row, "Rename")
        dialog = self.ui.window("Rename")
        self.ui.fill(dialog, "Name(Less than 13 characters)：", name)
        self.ui.key("Return")
        self.ui.gone(dialog, "the rename dialog")
        self.table.wait_rows(f"the name {name}", lambda r: r[row]["Name"] == name)

    def save_as_toolbar(self):
        target = self.path("second.vk")
        self.toolbar("另存为...")
        self.file_dialog("Save As", target)
        self.wait_title(f"Tavrin - {target}")
        self._saved(target, self.names())

    def save_toolbar(self):
        target = self.path("second.vk")
        self._rename_row(2, "SMOKE-3")
        before = os.path.getmtime(target)
        self.toolbar("保存")
        wait_for("the file saved again", lambda: os.path.getmtime(target) != before)
        self._saved(target, ["SMOKE-3"])

    def open_menu(self):
        expected = self.names()
        expected[2] = "S003"
        target = self.path("first.vk")
        self.ui.menu("File(F)", "Open File(O)")
        self.file_dialog("Open", target)
        self.wait_title(f"Tavrin - {target}")
        self.table.wait_rows("the rows of first.vk",
                             lambda r: [x["Name"] for x in r] == expected)

    def open_toolbar(self):
        target = self.path("second.vk")
        self.toolbar("打开")
        self.file_dialog("Open", target)
        self.wait_title(f"Tavrin - {target}")
        self.table.wait_rows("the rows of second.vk",
                             lambda r: len(r) >= 3 and r[2]["Name"] == "SMOKE-3")

    def export(self):
        target = self.path("export.xls")
        self.ui.click(self.ui.control(self.ui.main, "Select All", ("check box",)),
                      what="Select All")
        self.ui.press(self.ui.main, "Export Selected Information")
        self.file_dialog("Save the file", target)
        self.ui.message("Data export is completed！", title=PROMPT, timeout=90)
        self.wait_file(target, starts_with=b"\xd0\xcf\x11\xe0")  # a BIFF8 compound file
        self._check_workbook(target)

    def _check_workbook(self, path):
        try:
            import xlrd
        except ImportError:
            return  # the file's signature was checked; xlrd reads it where installed
        sheet = xlrd.open_workbook(path).sheet_by_index(0)
        cells = {str(sheet.cell_value(r, c)) for r in range(sheet.nrows)
                 for c in range(sheet.ncols)}
        missing = [n for n in self.names() if n not in cells]
        if missing:
            raise SmokeFailure(f"the exported workbook lacks the rows {missing}")

    def print_report(self):
        target = self.path("report.pdf")
        self.ui.press(self.ui.main, "Print Report")
        self.print_dialog(target)
        self.wait_file(target, starts_with=b"%PDF", timeout=90)
        self.wait_main_enabled()
        self.ui.no_message(0.3)

    def print_all_menu(self):
        self.ui.menu("File(F)", "Print All(P)")
        self.print_dialog(None)
        self.ui.no_message(0.5)

    def print_all_toolbar(self):
        target = self.path("all.pdf")
        self.toolbar("打印全部")
        self.print_dialog(target)
        self.wait_file(target, starts_with=b"%PDF", timeout=90)
        self.wait_main_enabled()
        self.ui.no_message(0.3)

    def exit_cancelled(self):
        self._rename_row(0, "SMOKE-END")
        self.ui.menu("File(F)", "Exit(Q)")
        self.ui.message("Save changes?", answer="Cancel", title=PROMPT)
        self.ui.no_message(0.3)
        self.alive()
        self.before_exit = self.names()

    def finish(self):
        """Alive, no window left open, the table as it was before Exit was cancelled."""
        self.ui.only_main_window()
        self.alive()
        names = self.names()
        if not names or names != self.before_exit:
            raise SmokeFailure(f"the table changed: {names}, expected {self.before_exit}")
        self.wait_title(f"Tavrin - {self.path('second.vk')}")
        return len(names)


def main():
    pid, work, screenshot = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    factory = "--factory" in sys.argv[4:]
    started = time.monotonic()
    step_name = "attach"
    try:
        run = Run(pid, work, factory)
        steps = [
            ("start-up: empty table, VK300 found", run.start_up),
            ("Help > About(A)", run.about),
            ("Help > User Manual(F1)", run.user_manual_menu),
            ("key F1", run.user_manual_f1),
            ("button Data Upload To PC", run.upload_button),
            ("Operate > Data Upload To Computer(U)", run.upload_menu),
            ("tool bar 仪器数据上传电脑 (upload)", run.upload_toolbar),
            ("Operate > Measure(M)", run.measure),
            ("menus locked while measuring", run.menus_locked_while_measuring),
            ("context menu Set As Standard Sample", run.set_standard),
            ("Analysis > History", run.history),
            ("Analysis > Statistics", run.statistics),
            ("context menu Rename", run.rename),
            ("context menu Delete", run.delete_row),
            ("check box Select All", run.select_all),
            ("button Delete Selected Information", run.delete_selected),
            ("key Ctrl+F (Find)", run.find),
            ("Seting > Tolerance Setting(T)", run.tolerance_menu),
            ("tool bar 容差设置 (tolerance)", run.tolerance_toolbar),
            ("Seting > Print Information Setting(I)", run.print_info_menu),
            ("tool bar 打印设置 (print information)", run.print_info_toolbar),
            ("Seting > Communication Port Setting(C)", run.port_menu),
            ("tool bar 通信端口设置 (port)", run.port_toolbar),
            ("Operate > Standard Value Write In(W)", run.standard_values_menu),
            ("tool bar 标准值写入仪器 (standard values)", run.standard_values_toolbar),
            ("Operate > Calibration(C)", run.calibration_menu),
            ("tool bar 校正 (calibration, cancelled)", run.calibration_toolbar),
            ("Operate > Instrument Configuration Download(D)", run.configuration),
        ]
        if factory:
            steps += [
                ("Internal Calibration Function > Zero Correction(Z)", run.zero_correction),
                ("Internal Calibration Function > Data Adjustment Factor(D)",
                 run.adjustment_factors),
            ]
        steps += [
            ("File > Save As(E)", run.save_as_menu),
            ("File > Save(S)", run.save_menu),
            ("tool bar 另存为 (save as)", run.save_as_toolbar),
            ("tool bar 保存 (save)", run.save_toolbar),
            ("File > Open File(O)", run.open_menu),
            ("tool bar 打开 (open)", run.open_toolbar),
            ("button Export Selected Information", run.export),
            ("button Print Report (to PDF)", run.print_report),
            ("File > Print All(P) (cancelled)", run.print_all_menu),
            ("tool bar 打印全部 (print all to PDF)", run.print_all_toolbar),
            ("File > Exit(Q) (cancelled)", run.exit_cancelled),
        ]
        if not factory:
            print("NOTE: no drive serial on this machine: the factory menu is not tried",
                  flush=True)
        for step_name, step in steps:
            t0 = time.monotonic()
            step()
            run.alive()
            print(f"  ok  {time.monotonic() - t0:5.1f} s  {step_name}", flush=True)
        step_name = "every window within the screen"
        if run.ui.misfits:
            raise SmokeFailure("windows or controls outside the screen:\n    "
                               + "\n    ".join(run.ui.misfits))
        print(f"  ok  {len(run.ui.looked_at)} windows within the screen {run.ui.screen[2]}x"
              f"{run.ui.screen[3]}", flush=True)
        step_name = "end: program alive, table intact"
        t0 = time.monotonic()
        rows = run.finish()
        print(f"  ok  {time.monotonic() - t0:5.1f} s  {step_name} ({rows} rows)",
              flush=True)
    except Exception as failure:  # SmokeFailure and whatever AT-SPI raises
        subprocess.run(["import", "-window", "root", screenshot], check=False)
        print(f"FAILED at '{step_name}': {failure}", file=sys.stderr, flush=True)
        print(f"Screen at the failure: {screenshot}", file=sys.stderr, flush=True)
        return 1
    print(f"Smoke run passed in {time.monotonic() - started:.1f} s", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
