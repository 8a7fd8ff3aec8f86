#!/usr/bin/python3
"""Closing the window, or pressing Escape, while a run is busy."""

import os
import tempfile

import guilib
from guilib import NO, WRITING, YES, GuiTest, fixture, read_bytes
from tables import HeldTables

FIXTURE = "seabios-pc-default"
IDENTIFICATION_END = "quorvelt version : 0.3b\n\n"


class CloseDuringRun(GuiTest):
    def busy_run(self, ask):
        """Starts a firmware run that waits for its table, then asks to close."""
        self.held = HeldTables(tempfile.mkdtemp(prefix="tables-", dir=self.dir),
                               os.path.join(guilib.FIXTURES, FIXTURE))
        self.env = {"SMBIOS_TABLES_DIR": self.held.folder}
        self.start(env=self.env)
        self.screen.click(self.x0 + 160, self.y0 + 20)
        self.mirror.wait_for(IDENTIFICATION_END)
        if ask == "close":
            self.screen.close_request(self.win)
        else:
            self.screen.move(self.x0 + 250, self.y0 + 250)
            self.screen.key(self.win, "Escape")
        self.screen.find("WARNING !")

    def expected_firmware_log(self):
        return self.expected_log(env={"SMBIOS_TABLES_DIR": os.path.join(guilib.FIXTURES, FIXTURE)})

    def test_answered_no_the_run_completes(self):
        for ask in ("close", "escape"):
            with self.subTest(ask=ask):
                self.busy_run(ask)
                self.answer("WARNING !", NO, "yellow")
                self.held.release()
                self.runs_ended(1)
                expected = self.expected_firmware_log()
                self.assert_log(expected)
                self.assertEqual(self.outputs(),
                                 ["guitest-pc_bios_dump.bin", "guitest-pc_bios_dump.txt"])
                self.assertEqual(read_bytes(os.path.join(self.cwd, "guitest-pc_bios_dump.bin")),
                                 read_bytes(fixture(FIXTURE)))
                saved = read_bytes(os.path.join(self.cwd, "guitest-pc_bios_dump.txt"))
                self.assertEqual(saved.decode("latin-1"),
                                 expected[:expected.index(WRITING) + len(WRITING)])
                # Once the run has ended, a close request ends the program at once.
                self.screen.close_request(self.win)
                self.exit_code()

    def test_answered_yes_the_run_stops_and_the_program_ends(self):
        for ask in ("close", "escape"):
            with self.subTest(ask=ask):
                self.busy_run(ask)
                # The box may stay drawn until the run has stopped, which it
                # does at its next step, once its read returns.
                self.answer("WARNING !", YES, "yellow", gone=False)
                self.held.release()
                self.exit_code()
                log = self.mirror.text()
                self.assertTrue(log.startswith("Profile name : guitest-pc\n"), log)
                self.assertTrue(log.endswith(IDENTIFICATION_END +
                                             "-> Terminating process ... Done.\n"), log)
                self.assertEqual(self.outputs(), [])


if __name__ == "__main__":
    guilib.main()
