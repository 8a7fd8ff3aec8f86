// The table check over arbitrary bytes: as a dump file of any layout (the
// check's own reading, which goes on past a wrong entry point), with its
// text and JSON; and as a bare table of one of four versions whose rules
// differ (chosen by the input's size, so that each input costs one check).
// Every finding says what is wrong and lies inside the table; the JSON is
// one document.
#include <iterator>
#include <utility>

#include "check/check_output.h"
#include "check/table_check.h"
#include "cli/check_source.h"
#include "fuzz/fuzz_file.h"
#include "fuzz/json_check.h"
#include "fuzz/stages.h"

namespace {

void require_sound(const Findings& findings, size_t table_size) {
    for (const Finding& f : findings) {
        fuzz_require(!f.text.empty() && !f.kind.empty());
        fuzz_require(f.offset < 0 || size_t(f.offset) < table_size);
    }
}

}  // namespace

void fuzz_stage(const uint8_t* data, size_t size) {
    CheckSource src;
    std::string err;
    if (load_check_source(write_fuzz_file(data, size, 0), &src, &err)) {
        Findings findings = std::move(src.findings);
        Findings table = check_table(src.table);
        require_sound(findings, src.table.present);
        require_sound(table, src.table.present);
        findings.insert(findings.end(), std::make_move_iterator(table.begin()),
                        std::make_move_iterator(table.end()));
        const CheckedSource checked{src.name, src.layout, &src.table};
        fuzz_require(!check_text(checked, findings).empty());
        fuzz_require(is_json(check_json(checked, findings)));
    } else {
        fuzz_require(!err.empty());
    }
    const smbios::Version versions[] = {{2, 0}, {2, 8}, {3, 5}, {2, 31}};
    const smbios::Version v = versions[size % 4];
    CheckedTable t;
    t.table = data;
    t.present = size;
    t.declared = size + (v.major == 3);
    t.declared_is_maximum = v.major == 3;
    t.version = v;
    t.declared_count = size % 7;
    t.declared_largest = long(size / 3);
    require_sound(check_table(t), size);
}
