// Values the standard does not define: an enumeration's number that DSP0134
// gives no name, as the decoder reads it.
#include "check/check_rules.h"
#include "decode/decoder.h"

void check_undefined_values(const StructureView& s, smbios::Version version,
                            std::vector<DecodedField>* fields, Findings* out) {
    if (s.type >= smbios::kFirstOemType) return;
    decode_fields(s, version, fields);
    for (const DecodedField& f : *fields) {
        if (!f.undefined) continue;
        out->push_back(finding_at(s, Severity::note, "undefined-value",
                                  join({f.name, " is ", std::to_string(f.number), " (",
                                        hex(f.number, 2),
                                        "), a value the standard does not define"})));
    }
}
