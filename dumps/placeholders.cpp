// Firmware defaults, compared in a normal form: small letters and digits
// only.
#include "dumps/placeholders.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace {

// Kit defaults, in normal form.
constexpr std::string_view kDefaults[] = {
    "tobefilledbyoem", "tobefiledbyoem", "tobefiledbymsft", "fillbyoem", "defaultstring", "oem",
    "systemproductname", "systemmanufacturer", "systemversion", "systemserialnumber", "systemsku",
    "systemskunumber", "systemfamily", "systemname", "systemassettag",
    "baseboardmanufacturer", "baseboardproductname", "baseboardversion", "baseboardserialnumber",
    "baseboardassettag", "boardserialnumber", "boardassettag", "boardversion",
    "chassismanufacture", "chassismanufacturer", "chassisversion", "chassisserialnumber",
    "chassisassettag", "chassissku", "oemchassisserialnumber", "serialnumber", "assettag",
    "assettagnumber",
    "0123456789", "123456789", "1234567890", "9876543210", "asset1234567890",
    "bsn12345678901234567",
};

// Defaults that kits number per slot: "SerNum0", "AssetTagNum3".
constexpr std::string_view kNumbered[] = {"sernum", "assettagnum", "partnum", "oemdefine",
                                          "battery"};
constexpr size_t kMostDigits = 2;

// Words for "no value", in normal form.
constexpr std::string_view kNoValue[] = {
    "", "notspecified", "none", "unknown", "na", "notapplicable", "notavailable", "notprovided",
    "notsupport", "notsupported", "empty", "invalid", "null", "noassettag", "noassetinformation",
    "undefined", "nodimm",
};

template <size_t N>
constexpr size_t longest(const std::string_view (&list)[N], size_t more = 0) {
    size_t n = 0;
    for (const std::string_view p : list) n = p.size() + more > n ? p.size() + more : n;
    return n;
}

// The longest normal form any list can match.
constexpr size_t kLongest = std::max({longest(kDefaults), longest(kNumbered, kMostDigits),
                                      longest(kNoValue)});

// A text's normal form, kept up to kLongest letters: a longer one matches
// nothing, and needs no memory of its own.
class NormalForm {
public:
    explicit NormalForm(std::string_view text) {
        for (const char c : text) {
            const unsigned char u = static_cast<unsigned char>(c);
            char kept;
            if (std::isdigit(u) || (u >= 'a' && u <= 'z')) kept = c;
            else if (u >= 'A' && u <= 'Z') kept = char(u - 'A' + 'a');
            else continue;
            if (size_ == kLongest) {
                too_long_ = true;
                return;
            }
            text_[size_++] = kept;
        }
    }
    bool empty() const { return size_ == 0 && !too_long_; }
    // Whether the form is one of the `n` of `list`; never when too long.
    bool listed_in(const std::string_view* list, size_t n) const {
        return !too_long_ && std::find(list, list + n, std::string_view(text_, size_)) != list + n;
    }
    // "SerNum0", "OEM_Define12": a numbered default and one or two digits.
    bool numbered_default() const {
        if (too_long_) return false;
        size_t digits = 0;
        while (digits < size_ && std::isdigit(static_cast<unsigned char>(text_[size_ - 1 - digits])))
            ++digits;
        if (digits == 0 || digits > kMostDigits || digits == size_) return false;
        const std::string_view word(text_, size_ - digits);
        return std::find(std::begin(kNumbered), std::end(kNumbered), word) != std::end(kNumbered);
    }

private:
    char text_[kLongest];
    size_t size_ = 0;
    bool too_long_ = false;
};

template <size_t N>
bool listed(const std::string_view (&list)[N], const NormalForm& n) {
    return n.listed_in(list, N);
}

bool firmware_default(std::string_view text, const NormalForm& n) {
    if (n.empty()) return false;
    if (listed(kDefaults, n) || n.numbered_default()) return true;
    // Insyde's kits: "Type2 - Board Serial Number" and the like.
    return text.size() > 8 && text.compare(0, 4, "Type") == 0 &&
           std::isdigit(static_cast<unsigned char>(text[4])) && text.find(" - ") != std::string::npos &&
           text.find(" - ") <= 7;
}

}  // namespace

bool is_firmware_default(std::string_view text) { return firmware_default(text, NormalForm(text)); }

bool is_placeholder(std::string_view text) {
    if (text.find_first_not_of(text.empty() ? ' ' : text[0]) == std::string::npos) return true;
    const NormalForm n(text);
    return listed(kNoValue, n) || firmware_default(text, n);
}
