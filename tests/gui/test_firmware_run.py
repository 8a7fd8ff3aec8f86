#!/usr/bin/python3
"""A run started by the start button reads the firmware and saves two files."""

import os
import shutil
import tempfile

import guilib
from guilib import APP, WRITING, GuiTest, fixture, poll, read_bytes
from tables import HeldTables

FIXTURE = "seabios-pc-default"
BUTTON = (10 + 150, 10 + 10)


class ButtonRun(GuiTest):
    def setUp(self):
        super().setUp()
        self.tables = os.path.join(guilib.FIXTURES, FIXTURE)
        self.env = {"SMBIOS_TABLES_DIR": self.tables}
        self.expected = self.expected_log(env=self.env)
        self.assertTrue(self.expected.endswith(WRITING + "\n-> All process done.\n"))

    def press_start(self):
        self.screen.click(self.x0 + BUTTON[0], self.y0 + BUTTON[1])

    def test_output_files_of_the_window_program(self):
        self.start(APP, env=self.env)
        self.press_start()
        txt = os.path.join(self.cwd, "guitest-pc_bios_dump.txt")
        bin_ = os.path.join(self.cwd, "guitest-pc_bios_dump.bin")
        # The blob is saved after the log file, and in one step.
        poll(lambda: os.path.exists(bin_), what="the .bin file")
        self.assertEqual(read_bytes(bin_), read_bytes(fixture(FIXTURE)))
        log_end = self.expected.index(WRITING) + len(WRITING)
        self.assertEqual(read_bytes(txt).decode("latin-1"), self.expected[:log_end])
        self.close_when_idle()
        self.assertEqual(self.outputs(), ["guitest-pc_bios_dump.bin", "guitest-pc_bios_dump.txt"])

    def test_log_and_what_the_strip_does_afterwards(self):
        self.start(env=self.env)
        self.press_start()
        self.runs_ended(1)
        self.assert_log(self.expected)
        saved = {n: read_bytes(os.path.join(self.cwd, n)) for n in self.outputs()}
        self.assertEqual(len(saved), 2)

        # The button stays inactive; the strip takes a dropped file, whose run
        # saves nothing. Were the button still live, its run would be busy when
        # the drop arrives and the drop would not start a run.
        self.press_start()
        blob = os.path.join(self.dir, "saved.bin")
        shutil.copyfile(fixture("seabios-pc-ep64"), blob)
        drag = self.files(blob)
        drag.do("move " + self.at(400, 20), "status accepted")
        drag.do("drop", "finished")
        self.runs_ended(2)
        self.assert_log(self.expected_log(blob, env=self.env))
        self.assertEqual({n: read_bytes(os.path.join(self.cwd, n)) for n in self.outputs()},
                         saved)
        self.assertEqual(self.run_count(), 2)
        self.close_when_idle()

    def test_button_after_a_file_run(self):
        # A run started by a drop leaves the button as it was.
        self.start(env=self.env)
        blob = os.path.join(self.dir, "dropped.bin")
        shutil.copyfile(fixture("ovmf-q35-default"), blob)
        drag = self.files(blob)
        drag.do("move " + self.at(400, 20), "status accepted")
        drag.do("drop", "finished")
        self.runs_ended(1)
        self.assert_log(self.expected_log(blob))
        self.press_start()
        self.runs_ended(2)
        self.assert_log(self.expected)
        self.assertEqual(read_bytes(os.path.join(self.cwd, "guitest-pc_bios_dump.bin")),
                         read_bytes(fixture(FIXTURE)))
        self.close_when_idle()

    def test_strip_refuses_drags_during_a_button_run(self):
        held = HeldTables(tempfile.mkdtemp(dir=self.dir), self.tables)
        self.start(env={"SMBIOS_TABLES_DIR": held.folder})
        self.press_start()
        self.mirror.wait_for("quorvelt version : ")
        blob = os.path.join(self.dir, "dropped.bin")
        shutil.copyfile(fixture("ovmf-q35-default"), blob)
        drag = self.files(blob)
        for at in ((400, 20), BUTTON):
            with self.subTest(at=at):
                drag.do("move " + self.at(*at), "status refused")
        drag.do("drop", "refused")
        held.release()
        self.runs_ended(1)
        self.assert_log(self.expected)
        self.assertEqual(self.run_count(), 1)
        # Active again once the run has ended.
        drag.do("move " + self.at(400, 20), "status accepted")
        drag.do("drop", "finished")
        self.runs_ended(2)
        self.assert_log(self.expected_log(blob))
        self.close_when_idle()


if __name__ == "__main__":
    guilib.main()
