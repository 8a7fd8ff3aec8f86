// The table as the decoding commands take it: the blob that the table
// source's dump gives, decoded without the engine's record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cli/dump_source.h"
#include "decode/decoded.h"

// The command's table as a blob in the RawSMBIOSData layout (header, then
// the table), as load_file and read_firmware would fill the record with it;
// false with the reason in *err.
bool load_blob(const CliOptions& options, std::vector<uint8_t>* blob, std::string* err);

// Writes each break of the table to standard error as a warning; true when
// there was none.
bool warn_breaks(const DecodedTable& t);
