// --check [FILE]: the table's health, one finding a line or as JSON; the
// exit status is the worst severity found.
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>

#include "check/check_output.h"
#include "check/table_check.h"
#include "cli/check_source.h"
#include "cli/commands.h"
#include "cli/dump_source.h"

namespace {

int exit_status(const Findings& findings) {
    if (findings.empty()) return 0;
    switch (worst(findings)) {
    case Severity::note: return 0;
    case Severity::warning: return 1;
    case Severity::error: return 2;
    }
    return 2;
}

// -t: the findings on structures of those types, and those on the whole
// table, which concern every type.
Findings of_types(const Findings& findings, const std::vector<int>& types) {
    Findings kept;
    for (const Finding& f : findings) {
        bool keep = f.type < 0;
        for (int t : types) keep = keep || t == f.type;
        if (keep) kept.push_back(f);
    }
    return kept;
}

}  // namespace

int run_check(const CliOptions& options) {
    CheckSource src;
    std::string err;
    const std::string path = options.files.empty() ? "" : options.files[0];
    if (!load_check_source(path, &src, &err)) {
        return no_table(err);
    }
    Findings findings = std::move(src.findings);
    Findings table = check_table(src.table);
    findings.insert(findings.end(), std::make_move_iterator(table.begin()),
                    std::make_move_iterator(table.end()));
    if (!options.types.empty()) findings = of_types(findings, options.types);
    const CheckedSource checked{src.name, src.layout, &src.table};
    const std::string out = options.json ? check_json(checked, findings) : check_text(checked, findings);
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0)
        return 2;
    return exit_status(findings);
}
