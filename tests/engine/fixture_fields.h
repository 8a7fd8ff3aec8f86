// Parsed values of a record by name, as text, and the recorded tables'
// expected values, for table-driven checks against an independent decoder.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/smbios_dump.h"

// `key` names a member and field ("bios.vendor", "processor.max_speed",
// "cache1.socket_designation", ...). Strings give their text, "(null)" when
// absent; numbers are decimal, handles and IDs hexadecimal.
std::string field(const SmbiosDump& d, const std::string& key);

using Fields = std::vector<std::pair<std::string, std::string>>;

// One folder of tests/data/fixtures and what its table parses to.
struct FixtureCase {
    const char* name;
    Fields fields;
};

inline void PrintTo(const FixtureCase& c, std::ostream* os) { *os << c.name; }

const std::vector<FixtureCase>& recorded_fixtures();

std::string fixture_folder(const FixtureCase& c);

// A test name made of the folder name.
std::string fixture_test_name(const testing::TestParamInfo<FixtureCase>& info);

// Every field as expected, and the walk went through to the end-of-table
// structure.
void expect_fields(const SmbiosDump& d, const Fields& fields);
