// Per-type parsers. Each is entered with `cursor` on its structure's type
// byte and leaves it on the first byte of the next structure, or unchanged
// when the structure's length byte is 0.
#pragma once

struct SmbiosDump;

void parse_bios(SmbiosDump& d);
void parse_system(SmbiosDump& d);
void parse_board(SmbiosDump& d);
void parse_chassis(SmbiosDump& d);
void parse_processor(SmbiosDump& d);
void parse_memory_controller(SmbiosDump& d);
void parse_memory_module(SmbiosDump& d);
void parse_cache(SmbiosDump& d);
void parse_memory_array(SmbiosDump& d);
void parse_system_reset(SmbiosDump& d);
