#!/usr/bin/python3
"""The Table menu and the windows that examine the table on view: saves
through the file chooser, the Structures, Check and Compare windows, what
they copy, and how they follow runs and the main window's close. What they
show is read back through the files saved and the clipboard, and compared
with biosdump-cli's output for the same table."""

import os
import shutil
import subprocess

from Xlib import X

import guilib
from guilib import OK, GuiTest, fixture, poll, read_bytes

# Two CPU structures of type 4 and one table that differs from it.
TWO_SOCKETS = "seabios-pc-2sockets-2cores"
OTHER = "seabios-pc-default"
# The fixture whose identifying strings the anonymised copy must lose.
CUSTOM = "seabios-pc-custom-strings"
SERIALS = [b"SN-0123456789", b"BSN-777", b"Board-Asset-1", b"CSN-31337", b"Chassis-Asset",
           b"CPU-SN-1", b"CPU-AT", b"MEM-SN-1", b"MEM-AT"]
# Places to click that do nothing but make the window the active one (Wine
# follows clicks, not the harness's focus requests): the strip's left end
# above the button (another window may cover its right part), the Structures
# window's counts (and its search box, which then has the focus), the Check window's counts, beside
# the Compare filter; and the log, which then has the keyboard focus.
SPOTS = {"main": (100, 4), "log": (60, 300), "Structures": (600, 20), "search": (200, 20),
         "Check": (300, 20), "Compare": (500, 20), "Hardware IDs": (600, 442)}
# Windows the items open; none may be open after a shortcut of an inactive item.
OPENED_TITLES = ("Save JSON as", "Save dmidecode dump as", "Save anonymised copy as",
                 "Compare with")


def cli(*args):
    """biosdump-cli's standard output for `args`."""
    return subprocess.run([guilib.CLI, *args], stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, timeout=60).stdout


def blocks(decoded):
    """--decode's text without its header line and the blank line after it."""
    return decoded.split(b"\n", 2)[2]


class TableWindows(GuiTest):
    """Shared steps; the cases below run them in the Linux window, and
    tests/wine runs them in biosdump.exe."""

    def path_for_program(self, path):
        return path

    def copy(self, name, to):
        path = os.path.join(self.dir, to)
        shutil.copyfile(fixture(name), path)
        return path

    def start(self, exe=None, env=None, args=()):
        # A home of its own: GTK's chooser keeps its settings there.
        home = os.path.join(self.dir, "home")
        os.makedirs(home, exist_ok=True)
        super().start(exe, dict(env or {}, HOME=home), args)

    def open_on_start(self, path, **start):
        """Starts the program with `path` on its command line and waits for
        the run that puts it on view."""
        self.start(args=(*start.pop("args", ()), self.path_for_program(path)), **start)
        self.runs_ended(1)

    def activate(self, win, kind):
        """Makes `win` (of `kind`, a key of SPOTS) the active window, with
        the keyboard focus."""
        x, y = self.screen.origin(win)
        # Raised first: the windows open over each other on a small screen.
        win.configure(stack_mode=X.Above)
        win.set_input_focus(X.RevertToPointerRoot, X.CurrentTime)
        self.screen.click(x + SPOTS[kind][0], y + SPOTS[kind][1])
        poll(lambda: self.screen.focused(win), what="the focus on " + kind)

    def press(self, win, kind, keys):
        self.activate(win, kind)
        self.screen.chord(win, keys)

    def assert_copied(self, win, kind, wanted):
        """Ctrl+C in `win` puts `wanted` on the clipboard (each case wants
        other text than the one before it, so the old text is not taken for
        the new)."""
        self.press(win, kind, "ctrl+c")
        try:
            poll(lambda: self.screen.clipboard() == wanted, what="the copied text")
        except AssertionError:
            self.maxDiff = 20000
            self.assertEqual(self.screen.clipboard(), wanted)

    def choose(self, keys, title, path, spot="main"):
        """Presses `keys` in the main window (clicked at `spot` first) and
        gives `path` to the file chooser titled `title`."""
        self.press(self.win, spot, keys)
        chooser = self.screen.find(title, timeout=60)
        offer = guilib.ClipboardOffer(self.path_for_program(path))
        opening = title in ("Open dump", "Compare with")
        # A chooser still setting itself up may lose the first keys (its
        # fields come and take the focus when they are ready): the path is
        # given again until the chooser has taken it and gone.
        try:
            for _ in range(10):
                if not self.screen.windows(title):
                    return
                served = offer.served
                try:
                    self.paste_into_chooser(chooser, opening, lambda: offer.served > served)
                    self.screen.chord(chooser, "Return")
                    self.screen.wait_gone(title, timeout=5)
                    return
                except AssertionError:
                    continue
            raise AssertionError("the chooser did not take " + path)
        finally:
            offer.close()

    def paste_into_chooser(self, chooser, opening, pasted):
        """Pastes the path in one piece (typed, it would race with the
        chooser's completion of folder names), replacing what the name field
        proposes. GTK's open dialog first shows its location field (Ctrl+L)."""
        chooser.set_input_focus(X.RevertToPointerRoot, X.CurrentTime)
        poll(lambda: self.screen.focused(chooser), what="the focus on the chooser")
        if opening:
            self.screen.chord(chooser, "ctrl+l")
        self.screen.chord(chooser, "End")
        self.screen.chord(chooser, "shift+Home")
        self.screen.chord(chooser, "ctrl+v")
        # Return goes after the text has reached the chooser.
        poll(pasted, timeout=5, what="the paste")

    def saved(self, path):
        return poll(lambda: os.path.exists(path) and read_bytes(path), timeout=60,
                    what="the saved file " + path)

    def title(self, kind, source):
        return "%s - %s" % (kind, self.path_for_program(source))

    def check_saves(self, source):
        out = os.path.join(self.dir, "out")
        os.mkdir(out)
        self.open_on_start(source)
        json, dump_bin, anonymised = (os.path.join(out, n) for n in
                                      ("table.json", "table_dmidecode.bin", "anonymised.bin"))
        self.choose("ctrl+j", "Save JSON as", json)
        self.assertEqual(self.saved(json), self.expected_json(source))
        self.choose("ctrl+b", "Save dmidecode dump as", dump_bin)
        self.assertEqual(self.saved(dump_bin), self.expected_dump_bin(source))
        # The menu's shortcuts reach it from the log too (Ctrl+Shift+A is not
        # the log's select all).
        self.choose("ctrl+shift+a", "Save anonymised copy as", anonymised, spot="log")
        copy = self.saved(anonymised)
        self.assertEqual(len(copy), len(read_bytes(source)))
        self.assertEqual([s for s in SERIALS if s in copy], [])
        self.assertEqual(sorted(os.listdir(out)), sorted(map(os.path.basename,
                                                             (json, dump_bin, anonymised))))
        self.close_when_idle()

    def expected_json(self, source):
        return cli("--json", source)

    def expected_dump_bin(self, source):
        out = os.path.join(self.dir, "terminal.bin")
        subprocess.run([guilib.CLI, "--dump-bin", out, source], stdout=subprocess.DEVNULL,
                       timeout=60, check=True)
        return read_bytes(out)

    def check_windows(self, source, other):
        self.open_on_start(source)
        self.press(self.win, "main", "ctrl+t")
        structures = self.screen.find(self.title("Structures", source))
        # The first structure is selected. Down moves through the tree: types
        # 1 and 3 with their one structure each, then type 4, whose item
        # copies the blocks of its two structures, then each of these.
        self.assert_copied(structures, "Structures", self.decoded_blocks("0", source))
        cpus = self.decoded_blocks("4", source)
        for _ in range(5):
            self.screen.chord(structures, "Down")
        self.assert_copied(structures, "Structures", cpus)
        self.screen.chord(structures, "Down")
        self.screen.chord(structures, "Down")
        second_cpu = cpus.split(b"\n\n")[1] + b"\n\n"
        self.assert_copied(structures, "Structures", second_cpu)
        # The search keeps the structures that hold its text, the first of
        # them selected: the other CPU's block.
        self.activate(structures, "search")
        self.screen.type_text(structures, "CPU 0")
        self.assert_copied(structures, "Structures", cpus.split(b"\n\n")[0] + b"\n\n")
        self.press(self.win, "main", "ctrl+k")
        check = self.screen.find(self.title("Check", source))
        self.assert_copied(check, "Check", self.expected_check(source))
        # Selecting a finding selects its structure: the note is about type 1.
        x, y = self.screen.origin(check)
        self.screen.click(x + 100, y + 60)
        self.assert_copied(structures, "Structures", self.decoded_blocks("1", source))
        self.choose("ctrl+d", "Compare with", other)
        compare = self.screen.find("Compare - %s / %s" % (self.path_for_program(source),
                                                          self.path_for_program(other)))
        self.assert_copied(compare, "Compare", self.expected_diff(source, other))
        # Closing one of them leaves the program running; the main window's
        # close takes the others with it, and the program ends with 0.
        self.screen.close_request(check)
        self.screen.wait_gone(self.title("Check", source))
        self.assertIsNone(self.app.proc.poll())
        self.close_when_idle()
        self.assertEqual(self.screen.windows(self.title("Structures", source)), [])

    def decoded_blocks(self, type, source):
        """The blocks of --decode -t TYPE."""
        return blocks(cli("--decode", "-t", type, source))

    def expected_check(self, source):
        return cli("--check", source)

    def expected_diff(self, source, other):
        return cli("--diff", source, other)

    def check_hwids_window(self, source, other):
        # Ctrl+H opens the IDs of the table on view, the first one (the most
        # precise, HardwareID-0) selected; Ctrl+C copies its GUID, the arrows
        # move to the next line, Ctrl+Shift+C copies what --hwids prints.
        self.open_on_start(source)
        self.press(self.win, "main", "ctrl+h")
        hwids = self.screen.find(self.title("Hardware IDs", source))
        ids = self.expected_ids(source)
        self.assertEqual([n for n, _ in ids], list(range(15)))
        self.assert_copied(hwids, "Hardware IDs", ids[0][1])
        self.screen.chord(hwids, "Down")
        self.assert_copied(hwids, "Hardware IDs", ids[1][1])
        self.press(hwids, "Hardware IDs", "ctrl+shift+c")
        poll(lambda: self.screen.clipboard() == self.expected_hwids(source),
             what="the whole text of --hwids")
        # A drop while it is open shows the new table's IDs; the ID selected
        # is not among them, so the first one made is: HardwareID-2 (the
        # table has no family).
        drag = self.files(other)
        drag.do("move " + self.at(60, 20), "status accepted")
        drag.do("drop", "finished")
        self.runs_ended(2)
        hwids = self.screen.find(self.title("Hardware IDs", other))
        first = self.expected_ids(other)[0]
        self.assertEqual(first[0], 2)
        self.assert_copied(hwids, "Hardware IDs", first[1])
        self.close_when_idle()
        self.assertEqual(self.screen.windows(self.title("Hardware IDs", other)), [])

    def expected_hwids(self, source):
        return cli("--hwids", source)

    def expected_ids(self, source):
        """(number, GUID) of each ID that --hwids prints, the GUID as the
        window copies it: the lines after the heading are HardwareID-0 to
        HardwareID-14, an ID or the line that leaves it out."""
        lines = self.expected_hwids(source).split(b"\n")
        lines = lines[lines.index(b"Hardware IDs") + 2:]
        return [(n, line[1:37]) for n, line in enumerate(lines) if line.startswith(b"{")]

    def check_inactive_before_a_table(self):
        # The shortcuts of the items that need a table do nothing; Open dump,
        # pressed last, is the first to open a window.
        self.start()
        for keys in ("ctrl+t", "ctrl+k", "ctrl+d", "ctrl+h", "ctrl+j", "ctrl+b", "ctrl+shift+a",
                     "ctrl+o"):
            self.screen.chord(self.win, keys)
        chooser = self.screen.find("Open dump", timeout=60)
        for title in OPENED_TITLES:
            self.assertEqual(self.screen.windows(title), [], title)
        names = [w.get_wm_name() for w in self.screen.root.query_tree().children]
        self.assertEqual([n for n in names if n and n.startswith(("Structures", "Check", "Hardware IDs"))],
                         [])
        self.screen.chord(chooser, "Escape")
        self.screen.wait_gone("Open dump", timeout=60)
        self.close_when_idle()

    def check_inactive_while_busy(self, first, second):
        # While a run is under way the items that need a table do nothing,
        # though a table is on view; once it has ended they work again, on
        # the new table. The run's one-second pause leaves time to press them.
        self.open_on_start(first)
        drag = self.files(second)
        drag.do("move " + self.at(60, 20), "status accepted")
        drag.do("drop nowait", "dropped")
        poll(lambda: self.run_count() == 2 and self.states()[-1] == "busy", what="the second run")
        for keys in ("ctrl+t", "ctrl+k", "ctrl+h", "ctrl+j", "ctrl+b"):
            self.screen.chord(self.win, keys)
        self.runs_ended(2)
        self.assertEqual(self.states(), ["busy", "idle", "busy", "idle"])
        names = [w.get_wm_name() for w in self.screen.root.query_tree().children]
        self.assertEqual([n for n in names if n and n.startswith(
            ("Structures", "Check", "Hardware IDs", "Save JSON as", "Save dmidecode dump as"))], [])
        self.press(self.win, "main", "ctrl+t")
        structures = self.screen.find(self.title("Structures", second))
        self.assert_copied(structures, "Structures", self.decoded_blocks("0", second))
        self.close_when_idle()

    def check_log_menu(self, source):
        # A right click in the log opens the Table menu with its corner
        # where it is clicked; a click on its second item, of eight rows,
        # opens the Structures window.
        self.open_on_start(source)
        self.activate(self.win, "log")
        shown = set(w.id for w in self.screen.root.query_tree().children)
        x, y = self.screen.origin(self.win)
        x, y = x + SPOTS["log"][0], y + SPOTS["log"][1]
        self.screen.click(x, y, button=3)
        menu = poll(lambda: self.new_window(shown), what="the menu")
        self.assertEqual(self.screen.origin(menu), (x, y))
        self.screen.click(x + 40, y + menu.get_geometry().height * 3 // 16)
        structures = self.screen.find(self.title("Structures", source))
        self.assert_copied(structures, "Structures", self.decoded_blocks("0", source))
        self.assertIsNone(self.new_window(shown | {structures.id}))
        self.close_when_idle()

    def new_window(self, known):
        """A window on view that is not one of `known` (ids), or None."""
        for w in self.screen.root.query_tree().children:
            try:
                if w.id not in known and w.get_attributes().map_state == X.IsViewable:
                    return w
            except Exception:  # the window went away while looking
                continue
        return None

    def check_open_dump_then_a_drop_updates(self, first, second):
        # Open dump runs the file as a drop does; a drop while the Structures
        # window is open shows the new table there.
        self.start()
        self.choose("ctrl+o", "Open dump", first)
        self.runs_ended(1)
        self.assert_log(self.expected_log(self.path_for_program(first)))
        self.press(self.win, "main", "ctrl+t")
        self.screen.find(self.title("Structures", first))
        drag = self.files(second)
        # Left on the strip: the Structures window may cover its right part.
        drag.do("move " + self.at(60, 20), "status accepted")
        drag.do("drop", "finished")
        self.runs_ended(2)
        structures = self.screen.find(self.title("Structures", second))
        self.assert_copied(structures, "Structures", self.decoded_blocks("0", second))
        self.close_when_idle()

    def check_refused_save(self, source, folder, start):
        # A save the system refuses gives the "Error." box and leaves every
        # file as it was.
        before = {n: read_bytes(os.path.join(folder, n)) for n in os.listdir(folder)}
        self.open_on_start(source, **start)
        self.choose("ctrl+j", "Save JSON as", os.path.join(folder, "new.json"))
        self.answer("Error.", OK, "red")
        self.assertEqual({n: read_bytes(os.path.join(folder, n)) for n in os.listdir(folder)},
                         before)
        self.close_when_idle()


class LinuxTableWindows(TableWindows):
    def test_saves_give_the_terminal_programs_files(self):
        self.check_saves(self.copy(CUSTOM, "custom strings.bin"))

    def test_structures_check_and_compare_windows(self):
        self.check_windows(self.copy(TWO_SOCKETS, "two.bin"), self.copy(OTHER, "other.bin"))

    def test_items_inactive_before_a_table(self):
        self.check_inactive_before_a_table()

    def test_hardware_ids_window(self):
        self.check_hwids_window(self.copy(CUSTOM, "custom.bin"), self.copy(OTHER, "other.bin"))

    def test_open_dump_then_a_drop_updates_the_structures(self):
        self.check_open_dump_then_a_drop_updates(self.copy(TWO_SOCKETS, "first.bin"),
                                                 self.copy(OTHER, "second.bin"))

    def test_items_inactive_while_a_run_is_busy(self):
        self.check_inactive_while_busy(self.copy(TWO_SOCKETS, "first.bin"),
                                       self.copy(OTHER, "second.bin"))

    def test_right_click_in_the_log_opens_the_menu(self):
        self.check_log_menu(self.copy(TWO_SOCKETS, "two.bin"))

    def test_save_into_a_read_only_folder(self):
        # As root, the program runs without the capability that writes
        # through a folder's permissions.
        folder = os.path.join(self.dir, "read-only")
        os.mkdir(folder)
        with open(os.path.join(folder, "old.json"), "wb") as f:
            f.write(b"old\n")
        os.chmod(folder, 0o555)
        self.addCleanup(os.chmod, folder, 0o755)
        start = {}
        if os.geteuid() == 0:
            setpriv = shutil.which("setpriv")
            if not setpriv:
                self.skipTest("setpriv is needed to run without root's file rights")
            start = {"exe": setpriv, "args": ("--bounding-set=-dac_override,-dac_read_search",
                                              guilib.PROBE)}
        self.check_refused_save(self.copy(OTHER, "source.bin"), folder, start)


if __name__ == "__main__":
    guilib.main()
