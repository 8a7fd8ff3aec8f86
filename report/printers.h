// The readable part of the report: the blob header and the BIOS, System and
// Board sections, one log_append per line.
#pragma once

#include "engine/smbios_dump.h"

void print_header_block(const RawSMBIOSData& header);
void print_bios_section(const BiosInfo& bios);
void print_system_section(const SystemInfo& system);
void print_board_section(const BoardInfo& board);
