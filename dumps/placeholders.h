// Texts that firmware puts in string fields where it has no value to give.
//
// A firmware default is a text that a firmware kit ships for the maker to
// replace ("To Be Filled By O.E.M.", "Chassis Asset Tag", "OEM_Define0"),
// matched as written, or as written but for case, spaces and punctuation
// ("To be filled by O.E.M"), or, for the defaults that kits number per slot
// ("SerNum", "AssetTagNum", "PartNum", "OEM_Define", a reference board's
// "Battery"), followed by one or two digits. A word that merely starts a value ("Asset 004711", "Serial 1234")
// makes no default.
#pragma once

#include <string_view>

// True for a firmware kit's default text.
bool is_firmware_default(std::string_view text);

// True for a text that identifies nothing: empty, one character repeated
// ("0000000", "   "), a word for no value ("Not Specified", "None", "N/A",
// "NO DIMM"),
// or a firmware default.
bool is_placeholder(std::string_view text);
