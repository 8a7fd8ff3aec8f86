#!/usr/bin/python3
"""The Table menu and its windows in biosdump.exe under Wine: the same cases
as the Linux window's (tests/gui/test_table_windows.py), with the Windows
file dialog, the paths as Wine shows them, and biosdump-cli.exe's output to
compare with. Run by tests/wine/run.sh in its Wine prefix."""

import os
import subprocess

import winelib  # puts the Linux window tests' harness (tests/gui) on the path
from winelib import OK, WineGuiTest, dos

import guilib  # noqa: E402
import test_table_windows as linux  # noqa: E402


def cli_exe(*args):
    """biosdump-cli.exe's standard output for `args`, as the console wrote
    it (CR LF line ends)."""
    return subprocess.run([winelib.WINE, winelib.CLI, *args], stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, timeout=120).stdout


def lf(text):
    return text.replace(b"\r\n", b"\n")


class WineTableWindows(WineGuiTest, linux.TableWindows):
    def path_for_program(self, path):
        return dos(path)

    def paste_into_chooser(self, chooser, opening, pasted):
        # The Windows dialog's name field has the focus once Wine has made
        # the dialog the active window.
        self.screen.chord(chooser, "End")
        self.screen.chord(chooser, "shift+Home")
        self.screen.chord(chooser, "ctrl+v")
        guilib.poll(pasted, timeout=5, what="the paste")

    def expected_json(self, source):
        return cli_exe("--json", dos(source))

    def expected_dump_bin(self, source):
        out = os.path.join(self.dir, "terminal.bin")
        subprocess.run([winelib.WINE, winelib.CLI, "--dump-bin", dos(out), dos(source)],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120,
                       check=True)
        return guilib.read_bytes(out)

    # The clipboard's text reaches X with the line ends of X.
    def expected_check(self, source):
        return lf(cli_exe("--check", dos(source)))

    def expected_diff(self, source, other):
        return lf(cli_exe("--diff", dos(source), dos(other)))

    def decoded_blocks(self, type, source):
        return linux.blocks(lf(cli_exe("--decode", "-t", type, dos(source))))

    def expected_hwids(self, source):
        return lf(cli_exe("--hwids", dos(source)))

    def test_saves_give_the_terminal_programs_files(self):
        self.check_saves(self.copy(linux.CUSTOM, "custom strings.bin"))

    def test_structures_check_and_compare_windows(self):
        self.check_windows(self.copy(linux.TWO_SOCKETS, "two.bin"),
                           self.copy(linux.OTHER, "other.bin"))

    def test_items_inactive_before_a_table(self):
        self.check_inactive_before_a_table()

    def test_hardware_ids_window(self):
        self.check_hwids_window(self.copy(linux.CUSTOM, "custom.bin"),
                                self.copy(linux.OTHER, "other.bin"))

    def test_open_dump_then_a_drop_updates_the_structures(self):
        self.check_open_dump_then_a_drop_updates(self.copy(linux.TWO_SOCKETS, "first.bin"),
                                                 self.copy(linux.OTHER, "second.bin"))

    def test_items_inactive_while_a_run_is_busy(self):
        self.check_inactive_while_busy(self.copy(linux.TWO_SOCKETS, "first.bin"),
                                       self.copy(linux.OTHER, "second.bin"))

    def test_right_click_in_the_log_opens_the_menu(self):
        self.check_log_menu(self.copy(linux.TWO_SOCKETS, "two.bin"))

    def test_save_into_a_read_only_folder(self):
        # Wine's server opens the files, as root: the folder is a read-only
        # file system of its own.
        folder = os.path.join(self.dir, "read-only")
        os.mkdir(folder)
        mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=1m", "tmpfs", folder],
                                 stderr=subprocess.DEVNULL).returncode == 0
        if not mounted:
            self.skipTest("mounting a read-only folder needs root")
        self.addCleanup(subprocess.run, ["umount", "-l", folder])
        with open(os.path.join(folder, "old.json"), "wb") as f:
            f.write(b"old\r\n")
        subprocess.run(["mount", "-o", "remount,ro", folder], check=True)
        self.check_refused_save(self.copy(linux.OTHER, "source.bin"), folder, {})


if __name__ == "__main__":
    guilib.main()
