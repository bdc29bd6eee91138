#include "service/text.h"

#include <cstdint>

namespace tolvane::service {
namespace {

struct Lead {
    std::size_t length;
    char32_t least; ///< The smallest code point that needs this many bytes.
};

/// What a first byte says about its sequence; a length of 0 for a byte that cannot start one.
Lead lead_of(std::uint8_t byte) {
    if (byte < 0x80) {
        return {1, 0};
    }
    if ((byte & 0xe0) == 0xc0) {
        return {2, 0x80};
    }
    if ((byte & 0xf0) == 0xe0) {
        return {3, 0x800};
    }
    if ((byte & 0xf8) == 0xf0) {
        return {4, 0x10000};
    }
    return {0, 0};
}

} // namespace

bool is_utf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto first = static_cast<std::uint8_t>(text[at]);
        const Lead lead = lead_of(first);
        if (lead.length == 0 || at + lead.length > text.size()) {
            return false;
        }
        char32_t point = lead.length == 1 ? first : first & (0x7f >> lead.length);
        for (std::size_t next = 1; next < lead.length; ++next) {
            const auto byte = static_cast<std::uint8_t>(text[at + next]);
            if ((byte & 0xc0) != 0x80) {
                return false;
            }
            point = point << 6 | (byte & 0x3f);
        }
        if (point < lead.least || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) {
            return false;
        }
        at += lead.length;
    }
    return true;
}

bool is_utf8_or_number(const Value& value) {
    return !value.is_text() || is_utf8(value.text());
}

} // namespace tolvane::service
