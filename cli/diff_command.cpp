// --diff A B: what changed from dump A to dump B, structure by structure,
// as text or JSON, written as it is made. Exit status 0 equal, 1 different,
// 2 not written, 3 a dump not read.
#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "cli/dump_source.h"
#include "diff/diff_output.h"
#include "diff/structure_index.h"

namespace {

constexpr int kDifferent = 1;
constexpr int kError = 2;

}  // namespace

int run_diff(const CliOptions& options) {
    // Both dumps are read before a byte is written.
    DumpFile fa, fb;
    std::string err;
    if (!read_path_dump(options.files[0], &fa, &err) || !read_path_dump(options.files[1], &fb, &err))
        return no_table(err);
    const std::vector<uint8_t> blob_a = dump_blob(fa), blob_b = dump_blob(fb);
    DecodedTable header_a, header_b;
    const DiffTable a = index_blob(blob_a.data(), blob_a.size(), options.types, &header_a);
    const DiffTable b = index_blob(blob_b.data(), blob_b.size(), options.types, &header_b);
    std::string out;
    out.reserve(2 * kWriteDiffAt);
    bool written = true;
    const auto flush = [&written](std::string* text) {
        written = std::fwrite(text->data(), 1, text->size(), stdout) == text->size() && written;
        text->clear();
    };
    const bool equal =
        write_diff(options.files[0], a, options.files[1], b, options.json, &out, flush);
    flush(&out);
    if (!written || std::fflush(stdout) != 0) return kError;
    return equal ? 0 : kDifferent;
}
