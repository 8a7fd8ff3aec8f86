#!/usr/bin/python3
"""What the window shows: the log's colours and the drop highlight."""

import guilib
from guilib import APP, GuiTest, poll

BLACK, GREEN, WHITE, FILL = 0x000000, 0x00FF00, 0xFFFFFF, 0x886666

# The drop banner, DROP FILE HERE and three chevrons; "o" is white, the rest
# shows the fill. Its top-left corner is at 10, 10 of the window.
BANNER = [
    " " * 83,
    " oooo  oooo   ooo  oooo    ooooo o o     ooooo   o   o ooooo oooo  ooooo   o o o   ",
    " o   o o   o o   o o   o   o     o o     o       o   o o     o   o o        o o o  ",
    " o   o oooo  o   o oooo    oooo  o o     oooo    ooooo oooo  oooo  oooo      o o o ",
    " o   o o   o o   o o       o     o o     o       o   o o     o   o o        o o o  ",
    " oooo  o   o  ooo  o       o     o ooooo ooooo   o   o ooooo o   o ooooo   o o o   ",
    " " * 83,
]
STRIP = (0, 0, 500, 40)


def highlighted_strip():
    rows = [[FILL] * 500 for _ in range(40)]
    for r, line in enumerate(BANNER):
        for c, ch in enumerate(line):
            if ch == "o":
                rows[10 + r][10 + c] = WHITE
    return rows


def differences(got, wanted):
    return [(x, y, "%06X" % g, "%06X" % w)
            for y, (grow, wrow) in enumerate(zip(got, wanted))
            for x, (g, w) in enumerate(zip(grow, wrow)) if g != w]


class Screens(GuiTest):
    def test_log_is_green_on_black(self):
        self.start(APP)
        # Inside the log display's frame: the banner's text on black.
        flat = self.drawn_log()
        self.assertGreater(flat.count(BLACK), len(flat) * 0.9)
        # Text is green blended into black, never another hue.
        others = {"%06X" % p for p in flat if p & 0xFF00FF}
        self.assertEqual(others, set())

    def test_drop_highlight_over_the_strip_and_the_button(self):
        self.start(APP)
        self.drawn_log()
        before = self.screen.pixels(self.win, *STRIP)
        self.assertNotIn(FILL, [p for row in before for p in row])
        wanted = highlighted_strip()
        drag = self.files("/nonexistent/only-dragged.bin")
        for at in ((400, 20), (160, 20), (20, 12)):
            with self.subTest(at=at):
                drag.do("move " + self.at(*at), "status accepted")
                self.wait_strip(wanted, "the highlight")
        # Leaving restores the strip as it was, button and all.
        drag.do("leave", "left")
        self.wait_strip(before, "the strip restored")
        drag.do("move " + self.at(400, 20), "status accepted")
        self.wait_strip(wanted, "the highlight again")
        drag.do("move " + self.at(250, 300), "status refused")
        self.wait_strip(before, "the strip restored after moving off")
        drag.close()
        self.close_when_idle()

    def test_a_taller_window_grows_only_the_log(self):
        self.start(APP)
        self.drawn_log()
        strip = self.screen.pixels(self.win, *STRIP)
        self.win.configure(height=700)
        self.screen.d.sync()
        # The log's frame now ends 10 pixels above the bottom (the new area
        # may show black before the window is drawn again, hence the grey).
        edge = [[BLACK]] * 4 + [[0x666666]] * 4
        poll(lambda: self.screen.pixels(self.win, 250, 686, 1, 8) == edge, what="the log grown")
        self.assertEqual(self.screen.geometry(self.win), (500, 700))
        self.assertEqual(self.screen.pixels(self.win, *STRIP), strip)
        self.close_when_idle()

    def drawn_log(self):
        """The log's pixels, once its text is on the screen."""
        def green():
            flat = [p for row in self.screen.pixels(self.win, 12, 42, 476, 446) for p in row]
            return flat if GREEN in flat else None
        return poll(green, what="green text in the log")

    def wait_strip(self, wanted, what):
        try:
            poll(lambda: self.screen.pixels(self.win, *STRIP) == wanted, what=what)
        except AssertionError:
            got = self.screen.pixels(self.win, *STRIP)
            raise AssertionError("%s: first differing pixels (x, y, got, wanted): %s" % (
                what, differences(got, wanted)[:10]))


if __name__ == "__main__":
    guilib.main()
