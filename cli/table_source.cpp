#include "cli/table_source.h"

#include <cstdio>

#include "decode/output.h"

// A command that runs once per value for scripts starts faster without the
// record's half megabyte: the decoder needs only the blob.
bool load_blob(const CliOptions& options, std::vector<uint8_t>* blob, std::string* err) {
    DumpFile f;
    if (!read_command_dump(options, &f, err)) return false;
    *blob = dump_blob(f);
    return true;
}

bool warn_breaks(const DecodedTable& t) {
    for (const TableError& e : t.errors)
        std::fprintf(stderr, "biosdump-cli: warning: %s\n", error_text(e).c_str());
    return t.errors.empty();
}
