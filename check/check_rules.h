// The check's rules, one file each, shared by check_table.
#pragma once

#include <vector>

#include "check/finding.h"
#include "decode/decoded.h"
#include "smbios/definitions.h"
#include "smbios/structure_view.h"

// A finding placed on a structure.
Finding finding_at(const StructureView& s, Severity severity, const char* kind,
                   std::string text);

// Rules on one structure by itself: length for the version, string indexes,
// counted lists, placeholder strings, UUID, undefined values. `fields` is
// the decoder's room, kept from one structure to the next so that its
// memory serves them all.
void check_structure(const StructureView& s, smbios::Version version,
                     std::vector<DecodedField>* fields, Findings* out);

// Enumerations holding a value the standard does not define.
void check_undefined_values(const StructureView& s, smbios::Version version,
                            std::vector<DecodedField>* fields, Findings* out);

// Each handle's first structure in table order, sorted by handle: what a
// reference to the handle names.
using HandleIndex = std::vector<const StructureView*>;
HandleIndex handle_index(const std::vector<StructureView>& structures);
// The first structure with `handle`; null for none.
const StructureView* find_handle(const HandleIndex& index, uint16_t handle);

// Handle references that name no structure of the right type.
void check_references(const std::vector<StructureView>& structures, const HandleIndex& index,
                      Findings* out);

// Rules across structures: reserved handles, cache levels, memory device
// counts.
void check_consistency(const std::vector<StructureView>& structures, const HandleIndex& index,
                       smbios::Version version, Findings* out);
