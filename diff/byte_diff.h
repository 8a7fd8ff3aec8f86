// The bytes of a matched pair of structures that its field changes do not
// show. Which field a byte belongs to is asked of the decoder itself: the
// byte (or one of its bits) is set to the other side's value in a copy of
// the structure, and the fields whose values that moves are the byte's. A
// byte that moves a field shown as changed is shown by it; any other
// differing byte is a change of its own:
//   "byte at offset 0x1F": "0x00" -> "0x01"   no field reads the byte
//   "byte at offset 0x12, bit 7": "0" -> "1"  a field reads the byte, but
//                                             not that bit (reserved bits)
// A byte that only one side's length holds is "(absent)" on the other.
// Changed fields that exactly the same differing bits and strings move read
// the same bytes: they are one change, the first field's, with the others
// as its `forms`.
#pragma once

#include <vector>

#include "decode/decoded.h"
#include "diff/table_diff.h"
#include "smbios/definitions.h"

// How many structures one diff may decode again to place its bytes: a pair
// of large tables that differ in every byte would otherwise take minutes
// (eight decodings per byte). Past it, a differing byte is shown whole. A
// byte is charged its eight decodings even where fewer are made, so that
// where the budget ends does not depend on them; a string one, and one more
// for each 16 strings of its structure's set, whose fields it decodes.
constexpr size_t kRedecodeBudget = 65536;

// Appends to *changes the bytes of a and b (a pair of one type) from offset
// 4 on that the changes already there do not show, and merges the changes
// that read the same bytes; *budget counts down the decodings left.
void add_byte_changes(const DecodedStructure& a, smbios::Version va, const DecodedStructure& b,
                      smbios::Version vb, size_t* budget, std::vector<FieldChange>* changes);
