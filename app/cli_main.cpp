// biosdump-cli: the dump run for a terminal, the log on standard output.
#include <cstdio>
#include <cstring>

#include "app/terminal_log.h"
#include "report/dump_run.h"

namespace {

const char kUsage[] =
    "Usage: biosdump-cli [FILE]\n"
    "Prints the SMBIOS table as a hex dump and its BIOS, System and Board\n"
    "information.\n"
    "  (no FILE)  read the table from the firmware and write NAME_bios_dump.txt\n"
    "             and NAME_bios_dump.bin in the current folder, NAME being\n"
    "             COMPUTERNAME or else the host name; on Linux the table is read\n"
    "             from SMBIOS_TABLES_DIR when set, else /sys/firmware/dmi/tables\n"
    "  FILE       print the report of a saved NAME_bios_dump.bin; writes nothing\n"
    "  -h, --help show this help\n"
    "Exit status: 0 done, 1 the table could not be read or a file not written,\n"
    "2 usage error.\n";

struct TerminalHost : RunHost {
    const char* path = "";

    const char* dropped_path() override { return path; }
    void clear_log() override { terminal_log_clear(); }
    void show_load_error() override {
        std::fflush(stdout);
        std::fputs("Could not load BIOS information from file !\n", stderr);
    }
    void pause() override {}
    int save_log(const char* name) override { return terminal_log_save(name); }
    bool stop_requested() override { return false; }
    void end_run() override {}
};

int usage_error(const char* what, const char* arg) {
    std::fprintf(stderr, "biosdump-cli: %s '%s'\n%s", what, arg, kUsage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    TerminalHost host;
    bool options = true;
    bool have_file = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (options && std::strcmp(arg, "--") == 0) {
            options = false;
        } else if (options && (std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help") == 0)) {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (options && arg[0] == '-' && arg[1] != '\0') {
            return usage_error("unknown option", arg);
        } else if (have_file || arg[0] == '\0') {
            return usage_error(have_file ? "one FILE only, got also" : "empty FILE", arg);
        } else {
            host.path = arg;
            have_file = true;
        }
    }
    bool done = dump_run(host);
    if (std::fflush(stdout) != 0) return 1;
    return done ? 0 : 1;
}
