"""Driving the window program from outside, in a real X session (Xvfb).

Every wait polls for a state (a window, a line in the log mirror, a pixel)
with a generous time limit; nothing waits for a fixed time.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from Xlib import X, XK, Xatom, display
from Xlib.ext import xtest
from Xlib.protocol import event

TIMEOUT = 20.0
# The title carries the project's version, which the caller passes on.
TITLE = "Quillmar's BIOS dumper, version " + os.environ["BIOSDUMP_VERSION"]
# The toolkit's Yes/No box: Return takes the default button, Yes; Escape is No.
YES, NO, OK = "Return", "Escape", "Return"
WRITING = "-> Writing current information ... \n"
HERE = os.path.dirname(os.path.abspath(__file__))
DRAG_TOOL = os.path.join(HERE, "xdnd_drag.py")
LSAN_SUPPRESSIONS = os.path.join(HERE, "lsan.supp")

# The modifiers' names in chords.
MODIFIERS = {"ctrl": "Control_L", "shift": "Shift_L", "alt": "Alt_L"}

APP = os.environ.get("BIOSDUMP_APP", "")
PROBE = os.environ.get("BIOSDUMP_PROBE", "")
CLI = os.environ.get("BIOSDUMP_CLI", "")
FIXTURES = os.environ.get("BIOSDUMP_FIXTURES", "")


def poll(check, timeout=TIMEOUT, what="a state", step=0.01):
    """Returns the first true value of `check()`; fails after `timeout`."""
    end = time.monotonic() + timeout
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(step)


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def fixture(name, file="blob.bin"):
    return os.path.join(FIXTURES, name, file)


class Screen:
    """One X connection for looking at windows and faking input."""

    def __init__(self):
        self.d = display.Display()
        self.root = self.d.screen().root
        self.atom = self.d.intern_atom

    def windows(self, title):
        found = []
        for w in self.root.query_tree().children:
            try:
                if w.get_attributes().map_state != X.IsViewable:
                    continue
                name = w.get_full_property(Xatom.WM_NAME, X.AnyPropertyType)
                if name and name.value.decode("latin-1") == title:
                    found.append(w)
            except Exception:  # the window went away while looking
                continue
        return found

    def find(self, title, timeout=TIMEOUT):
        return poll(lambda: (self.windows(title) or [None])[0], timeout,
                    'a window titled "%s"' % title)

    def wait_gone(self, title, timeout=TIMEOUT):
        poll(lambda: not self.windows(title), timeout, 'no window "%s"' % title)

    def origin(self, win):
        pos = self.root.translate_coords(win, 0, 0)
        return pos.x, pos.y

    def geometry(self, win):
        g = win.get_geometry()
        return g.width, g.height

    def close_request(self, win):
        """What a window manager sends when the user closes the window."""
        protocols = self.atom("WM_PROTOCOLS")
        msg = event.ClientMessage(
            window=win, client_type=protocols,
            data=(32, [self.atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        win.send_event(msg, event_mask=0, propagate=False)
        self.d.flush()

    def key(self, win, name):
        """Focuses `win`, then presses and releases the key `name`."""
        win.set_input_focus(X.RevertToPointerRoot, X.CurrentTime)
        code = self.d.keysym_to_keycode(XK.string_to_keysym(name))
        xtest.fake_input(self.d, X.KeyPress, code)
        xtest.fake_input(self.d, X.KeyRelease, code)
        self.d.sync()

    def chord(self, win, keys):
        """Focuses `win`, then presses `keys` ("ctrl+shift+a", "Down") as one
        chord: the modifiers held while the last key goes down and up."""
        win.set_input_focus(X.RevertToPointerRoot, X.CurrentTime)
        names = keys.split("+")
        codes = [self.d.keysym_to_keycode(XK.string_to_keysym(MODIFIERS.get(n, n)))
                 for n in names]
        for code in codes:
            xtest.fake_input(self.d, X.KeyPress, code)
        for code in reversed(codes):
            xtest.fake_input(self.d, X.KeyRelease, code)
        self.d.sync()

    def clipboard(self, timeout=TIMEOUT):
        """The CLIPBOARD selection's text as UTF-8 bytes, asked of its owner
        through a window of the harness's own; None when no one owns it."""
        clipboard, target = self.atom("CLIPBOARD"), self.atom("UTF8_STRING")
        owner = self.d.get_selection_owner(clipboard)
        if getattr(owner, "id", owner) == X.NONE:
            return None
        win = self.root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        prop = self.atom("BIOSDUMP_CLIP")
        win.convert_selection(clipboard, target, prop, X.CurrentTime)
        self.d.flush()
        end = time.monotonic() + timeout
        try:
            while time.monotonic() < end:
                while self.d.pending_events():
                    e = self.d.next_event()
                    if e.type == X.SelectionNotify and e.requestor == win:
                        if e.property == X.NONE:
                            return None
                        got = win.get_full_property(prop, X.AnyPropertyType, sizehint=1 << 22)
                        return bytes(got.value) if got else b""
                time.sleep(0.01)
            raise AssertionError("the clipboard's owner did not answer")
        finally:
            win.destroy()
            self.d.flush()

    def type_text(self, win, text):
        """Types `text` (letters, digits and spaces) in `win`."""
        win.set_input_focus(X.RevertToPointerRoot, X.CurrentTime)
        shift = self.d.keysym_to_keycode(XK.XK_Shift_L)
        for ch in text:
            code = self.d.keysym_to_keycode(XK.string_to_keysym("space" if ch == " " else ch))
            if ch.isupper():
                xtest.fake_input(self.d, X.KeyPress, shift)
            xtest.fake_input(self.d, X.KeyPress, code)
            xtest.fake_input(self.d, X.KeyRelease, code)
            if ch.isupper():
                xtest.fake_input(self.d, X.KeyRelease, shift)
        self.d.sync()

    def focused(self, win):
        """Whether the keyboard focus is on `win` or inside it."""
        focus = self.d.get_input_focus().focus
        while focus and not isinstance(focus, int) and focus.id not in (win.id, self.root.id):
            try:
                focus = focus.query_tree().parent
            except Exception:  # the window went away
                return False
        return bool(focus) and not isinstance(focus, int) and focus.id == win.id

    def move(self, x, y):
        xtest.fake_input(self.d, X.MotionNotify, x=x, y=y)
        self.d.sync()

    def click(self, x, y, button=1):
        self.move(x, y)
        xtest.fake_input(self.d, X.ButtonPress, button)
        xtest.fake_input(self.d, X.ButtonRelease, button)
        self.d.sync()

    def pixels(self, win, x, y, w, h):
        """The window's pixels in the rectangle, as rows of 0xRRGGBB."""
        img = win.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF)
        data = img.data
        step = len(data) // (w * h)
        order = "little" if self.d.display.info.image_byte_order == X.LSBFirst else "big"
        rows = []
        for r in range(h):
            row = data[r * w * step:(r + 1) * w * step]
            rows.append([int.from_bytes(row[i:i + step], order) & 0xFFFFFF
                         for i in range(0, len(row), step)])
        return rows


class ClipboardOffer:
    """Owns the CLIPBOARD selection with `text` and gives it to whoever asks
    (a paste), from a thread with an X connection of its own, until closed."""

    def __init__(self, text):
        self.text = text.encode()
        self.d = display.Display()
        self.win = self.d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        self.clipboard = self.d.intern_atom("CLIPBOARD")
        self.targets = self.d.intern_atom("TARGETS")
        self.kinds = [self.d.intern_atom("UTF8_STRING"), Xatom.STRING,
                      self.d.intern_atom("TEXT")]
        self.win.set_selection_owner(self.clipboard, X.CurrentTime)
        self.d.sync()
        self.done = False
        self.served = 0  # the requests for the text answered
        self.thread = threading.Thread(target=self._serve, daemon=True)
        self.thread.start()

    def _serve(self):
        while not self.done:
            while self.d.pending_events():
                e = self.d.next_event()
                if e.type == X.SelectionRequest:
                    self._answer(e)
            time.sleep(0.005)

    def _answer(self, e):
        prop = e.property or e.target
        if e.target == self.targets:
            e.requestor.change_property(prop, Xatom.ATOM, 32, [self.targets, *self.kinds])
        elif e.target in self.kinds:
            e.requestor.change_property(prop, e.target, 8, self.text)
            self.served += 1
        else:
            prop = X.NONE
        e.requestor.send_event(event.SelectionNotify(
            time=e.time, requestor=e.requestor, selection=e.selection, target=e.target,
            property=prop), event_mask=0)
        self.d.flush()

    def close(self):
        self.done = True
        self.thread.join()
        self.win.destroy()
        self.d.close()


class App:
    """The window program (or the probe) as a child process in a temp dir."""

    def __init__(self, exe, cwd, log_path, env=None, args=()):
        full = dict(os.environ)
        full.update({"LC_ALL": "C", "COMPUTERNAME": "guitest-pc"})
        # Only read by a sanitizer build.
        lsan = [full.get("LSAN_OPTIONS", ""), "suppressions=" + LSAN_SUPPRESSIONS]
        full["LSAN_OPTIONS"] = ":".join(o for o in lsan if o)
        full.update(env or {})
        self.log_path = log_path
        self.log = open(self.log_path, "wb")
        self.proc = subprocess.Popen([exe, *args], cwd=cwd, env=full,
                                     stdout=self.log, stderr=subprocess.STDOUT)

    def wait_exit(self, timeout=TIMEOUT):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("the program did not exit")

    def output(self):
        self.log.flush()
        return read_bytes(self.log_path).decode("latin-1")

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        self.log.close()


class Mirror:
    """A text file that the probe keeps equal to the log."""

    def __init__(self, path):
        self.path = path

    def text(self):
        try:
            return read_bytes(self.path).decode("latin-1")
        except FileNotFoundError:
            return ""

    def wait_for(self, check, timeout=TIMEOUT, what=None):
        """Waits until `check(text)` holds, or `check` (a string) is in the text."""
        if isinstance(check, str):
            needle = check
            check = lambda text: needle in text
            what = what or repr(needle)
        return poll(lambda: (lambda t: t if check(t) else None)(self.text()),
                    timeout, what or "the log")


class Drag:
    """The XDND drag source, a separate X client."""

    def __init__(self, *payload):
        self.proc = subprocess.Popen([sys.executable, DRAG_TOOL, *payload],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     text=True)
        self.replies = []
        self.cond = threading.Condition()
        threading.Thread(target=self._read, daemon=True).start()
        self.expect("ready")

    def _read(self):
        for line in self.proc.stdout:
            with self.cond:
                self.replies.append(line.strip())
                self.cond.notify_all()
        with self.cond:
            self.replies.append("<exit>")
            self.cond.notify_all()

    def send(self, *commands):
        """Sends commands without waiting for their replies."""
        self.proc.stdin.write("".join(c + "\n" for c in commands))
        self.proc.stdin.flush()

    def reply(self, timeout=TIMEOUT):
        with self.cond:
            if not self.cond.wait_for(lambda: self.replies, timeout):
                raise AssertionError("the drag source did not answer")
            return self.replies.pop(0)

    def expect(self, wanted, timeout=TIMEOUT):
        got = self.reply(timeout)
        if got != wanted:
            raise AssertionError("drag source: wanted %r, got %r" % (wanted, got))

    def do(self, command, wanted, timeout=TIMEOUT):
        self.send(command)
        self.expect(wanted, timeout)

    def close(self):
        if self.proc.poll() is None:
            try:
                self.send("quit")
                self.proc.wait(TIMEOUT)
            except (BrokenPipeError, subprocess.TimeoutExpired):
                self.proc.kill()
                self.proc.wait()
        self.proc.stdin.close()
        self.proc.stdout.close()


_screen = None


def screen():
    """The harness's X connection, open for the whole test program: the X
    server resets whenever its last client leaves, and refuses connections
    while it does."""
    global _screen
    if _screen is None:
        _screen = Screen()
    return _screen


class GuiTest(unittest.TestCase):
    """Base: a temp dir, an X connection, and clean-up of what a test starts."""

    def setUp(self):
        if not (APP and PROBE and CLI and FIXTURES):
            self.skipTest("BIOSDUMP_APP, BIOSDUMP_PROBE, BIOSDUMP_CLI and "
                          "BIOSDUMP_FIXTURES must be set")
        self.dir = tempfile.mkdtemp(prefix="biosdump-gui-")
        self.screen = screen()
        self.addCleanup(shutil.rmtree, self.dir, True)

    def start(self, exe=None, env=None, args=()):
        """Starts the program in a fresh folder and waits for its main window."""
        if getattr(self, "app", None):
            self.app.stop()
        # The window of a program that just ended, or of one left by a failed
        # subtest, must not be taken for the new one.
        self.screen.wait_gone(TITLE)
        run_dir = tempfile.mkdtemp(prefix="run-", dir=self.dir)
        env = dict(env or {})
        self.mirror = Mirror(os.path.join(run_dir, "log-mirror.txt"))
        self.state_path = os.path.join(run_dir, "probe-state.txt")
        env.update(BIOSDUMP_LOG_MIRROR=self.mirror.path, BIOSDUMP_PROBE_STATE=self.state_path)
        self.cwd = os.path.join(run_dir, "cwd")
        os.mkdir(self.cwd)
        self.app = App(exe or PROBE, self.cwd, os.path.join(run_dir, "program-output.txt"),
                       env, args)
        self.addCleanup(self.app.stop)
        try:
            self.win = self.screen.find(TITLE)
        except AssertionError:
            raise AssertionError("no main window; program said:\n" + self.app.output())
        self.x0, self.y0 = self.screen.origin(self.win)

    def drag(self, *payload):
        d = Drag(*payload)
        self.addCleanup(d.close)
        return d

    def files(self, *paths):
        return self.drag("--files", *paths)

    def at(self, x, y):
        """A root position from one in the main window."""
        return "%d %d" % (self.x0 + x, self.y0 + y)

    def states(self):
        """The probe's record of the busy flag: "busy" and "idle", one per change."""
        try:
            return read_bytes(self.state_path).decode().split()
        except FileNotFoundError:
            return []

    def runs_ended(self, count, timeout=TIMEOUT):
        """Waits until the probe has seen `count` runs end (busy flag cleared)."""
        poll(lambda: self.states().count("idle") >= count and self.states()[-1] == "idle",
             timeout, "%d finished runs" % count)

    def run_count(self):
        return self.states().count("busy")

    def answer(self, title, key, glyph, gone=True):
        """Waits for the message box `title`, checks the colour of its icon's
        glyph ("yellow" warning, "blue" information, "red" error) and answers
        it with `key`; then waits for the box to go, unless told not to."""
        box = self.screen.find(title)
        poll(lambda: self.glyph_colours(box), what="the glyph of " + title)
        self.assertEqual(self.glyph_colours(box), {glyph}, "the glyph of " + title)
        self.screen.key(box, key)
        if gone:
            self.screen.wait_gone(title)

    def glyph_colours(self, box):
        """The strong colours of which the box shows more than a few pixels."""
        w, h = self.screen.geometry(box)
        counts = {}
        for p in (p for row in self.screen.pixels(box, 0, 0, w, h) for p in row):
            r, g, b = p >> 16, (p >> 8) & 0xFF, p & 0xFF
            name = ("red" if r >= 200 and g <= 60 and b <= 60 else
                    "blue" if b >= 200 and r <= 60 and g <= 60 else
                    "yellow" if min(r, g) >= 120 and b <= 80 and abs(r - g) <= 30 else None)
            counts[name] = counts.get(name, 0) + 1
        return {n for n, c in counts.items() if n and c >= 20}

    def close_when_idle(self):
        """Closes the main window. A run that is just ending may still ask
        first; then the answer is No and the request comes again. A request
        that arrives while a modal window is still going away is dropped by
        the toolkit, as a window manager's would be, so one that has had no
        effect after a while is sent again."""
        end = time.monotonic() + TIMEOUT
        while True:
            self.screen.close_request(self.win)
            try:
                seen = poll(lambda: "exit" if self.app.proc.poll() is not None
                            else self.screen.windows("WARNING !"),
                            timeout=min(5.0, max(0.1, end - time.monotonic())),
                            what="the program to end")
            except AssertionError:
                if time.monotonic() > end:
                    raise
                if self.app.proc.poll() is None:
                    continue
                seen = "exit"
            if seen == "exit":
                self.exit_code()
                return
            self.answer("WARNING !", NO, "yellow")
            end = time.monotonic() + TIMEOUT

    def exit_code(self, timeout=TIMEOUT):
        code = self.app.wait_exit(timeout)
        self.assertEqual(code, 0, "exit code; program said:\n" + self.app.output())

    def expected_log(self, *args, env=None):
        """The log of the same run from the terminal front end, which shares
        the run with the window."""
        cwd = tempfile.mkdtemp(dir=self.dir)
        full = dict(os.environ, LC_ALL="C", COMPUTERNAME="guitest-pc")
        full.update(env or {})
        done = subprocess.run([CLI, *args], cwd=cwd, env=full, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, timeout=TIMEOUT)
        return done.stdout.decode("latin-1")

    def assert_log(self, expected, timeout=TIMEOUT):
        """Waits for the log to read `expected`; shows the difference if it never does."""
        try:
            self.mirror.wait_for(lambda t: t == expected, timeout)
        except AssertionError:
            self.maxDiff = 20000
            self.assertEqual(self.mirror.text(), expected)

    def outputs(self):
        """What the program wrote into its current folder."""
        return sorted(os.listdir(self.cwd))


def main():
    unittest.main(verbosity=2)
