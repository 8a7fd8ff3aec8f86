// Types 3 and 4: the chassis and processor records.
#include "engine/parsers.h"
#include "engine/raw_read.h"
#include "engine/strings.h"

namespace {

// The fields of each version group; the first group whose gate fails ends
// the reading.
void read_chassis_fields(const SmbiosDump& d, ChassisInfo& c) {
    if (!version_at_least(d, 0)) return;
    c.type = field8(d, 0x00);
    c.length = field8(d, 0x01);
    c.handle = field16(d, 0x02);
    c.manufacturer_index = field8(d, 0x04);
    c.chassis_type = field8(d, 0x05);
    c.version_index = field8(d, 0x06);
    c.serial_number_index = field8(d, 0x07);
    c.asset_tag_index = field8(d, 0x08);
    if (!version_at_least(d, 1)) return;
    c.boot_up_state = field8(d, 0x09);
    c.power_supply_state = field8(d, 0x0A);
    c.thermal_state = field8(d, 0x0B);
    c.security_status = field8(d, 0x0C);
    if (!version_at_least(d, 3)) return;
    c.oem_defined = field32(d, 0x0D);
    c.height = field8(d, 0x11);
    c.power_cord_count = field8(d, 0x12);
    c.element_count = field8(d, 0x13);
    c.element_record_length = field8(d, 0x14);
    const size_t bytes = size_t(c.element_count) * c.element_record_length;
    // n times m can reach 65025; only what `elements` holds is kept.
    const size_t kept = bytes < sizeof c.elements ? bytes : sizeof c.elements;
    for (size_t i = 0; i < kept; ++i) c.elements[i] = field8(d, 0x15 + i);
    if (version_at_least(d, 7)) c.sku_number_index = field8(d, 0x15 + bytes);
}

}  // namespace

void parse_chassis(SmbiosDump& d) {
    if (!can_parse(d)) return;
    ChassisInfo& c = d.chassis;
    read_chassis_fields(d, c);
    StringSlots s;
    collect_strings(d, 5, s);
    c.manufacturer = s.slot[c.manufacturer_index];
    c.version = s.slot[c.version_index];
    c.serial_number = s.slot[c.serial_number_index];
    c.asset_tag = s.slot[c.asset_tag_index];
    c.sku_number = s.slot[c.sku_number_index];
}

void parse_processor(SmbiosDump& d) {
    static const GatedSpan spans[] = {{0x00, 0x1A, 0}, {0x1A, 0x06, 1}, {0x20, 0x03, 3},
                                      {0x23, 0x05, 5}, {0x28, 0x02, 6}, {0x2A, 0x07, 7}};
    if (!can_parse(d)) return;
    ProcessorInfo& p = d.processor;
    const bool all = copy_gated_spans(d, spans, p.formatted) == 6;
    StringSlots s;
    collect_strings(d, all ? 7 : 6, s);
    p.socket_designation = s.slot[p.formatted[0x04]];
    p.manufacturer = s.slot[p.formatted[0x07]];
    p.version = s.slot[p.formatted[0x10]];
    p.serial_number = s.slot[p.formatted[0x20]];
    p.asset_tag = s.slot[p.formatted[0x21]];
    p.part_number = s.slot[p.formatted[0x22]];
}
