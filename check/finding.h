// What a table check finds: a kind with a stable name, how bad it is, where
// it is and what is wrong, in words.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

enum class Severity { note, warning, error };

struct Finding {
    Severity severity = Severity::note;
    std::string kind;   // stable name for scripts, e.g. "duplicate-handle"
    long offset = -1;   // of the structure from the table's start; -1: the table
    int handle = -1;    // -1: none or unknown
    int type = -1;
    std::string text;
};

using Findings = std::vector<Finding>;

const char* severity_name(Severity s);

// "0x01DE" and the like: `value` in hex with at least `digits` digits.
std::string hex(unsigned long value, int digits);

// The parts as one text, made at its full size at once: a finding's words
// built by + took a new buffer at nearly every part.
std::string join(std::initializer_list<std::string_view> parts);

// The worst severity among the findings; note when there are none.
Severity worst(const Findings& findings);
