// Types 0, 1 and 2: the BIOS, system and baseboard records the report prints.
#include "engine/parsers.h"
#include "engine/raw_read.h"
#include "engine/strings.h"

void parse_bios(SmbiosDump& d) {
    if (!can_parse(d)) return;
    BiosInfo& b = d.bios;
    copy_head(d, b.formatted, sizeof b.formatted);
    StringSlots s;
    collect_strings(d, 3, s);
    b.vendor = s.slot[b.formatted[0x04]];
    b.version = s.slot[b.formatted[0x05]];
    b.release_date = s.slot[b.formatted[0x08]];
}

void parse_system(SmbiosDump& d) {
    static const GatedSpan spans[] = {{0x00, 0x08, 1}, {0x08, 0x11, 2}, {0x19, 0x02, 5}};
    if (!can_parse(d)) return;
    SystemInfo& y = d.system;
    const bool all = copy_gated_spans(d, spans, y.formatted) == 3;
    StringSlots s;
    collect_strings(d, all ? 6 : 4, s);
    y.manufacturer = s.slot[y.formatted[0x04]];
    y.product_name = s.slot[y.formatted[0x05]];
    y.version = s.slot[y.formatted[0x06]];
    y.serial_number = s.slot[y.formatted[0x07]];
    y.sku_number = s.slot[y.formatted[0x19]];
    y.family = s.slot[y.formatted[0x1A]];
}

void parse_board(SmbiosDump& d) {
    if (!can_parse(d)) return;
    BoardInfo& b = d.board;
    copy_head(d, b.formatted, sizeof b.formatted);
    StringSlots s;
    collect_strings(d, 6, s);
    b.manufacturer = s.slot[b.formatted[0x04]];
    b.product_name = s.slot[b.formatted[0x05]];
    b.version = s.slot[b.formatted[0x06]];
    b.serial_number = s.slot[b.formatted[0x07]];
    b.asset_tag = s.slot[b.formatted[0x08]];
    b.location_in_chassis = s.slot[b.formatted[0x0A]];
}
