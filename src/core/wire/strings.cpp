/*
 * Strings are written with a count or as bare characters, and read back as views that stop at the
 * first zero byte.
 */
#include "core/wire/strings.h"

#include <algorithm>

namespace tolvane::wire {

void XServer_writestring(Writer& out, std::string_view text) {
    // The check comes before any output, so a refused text leaves no half-written field, and the
    // cast below cannot truncate.
    if (text.size() > longest_text) {
        out.fail();
        return;
    }
    out.u16(static_cast<std::uint16_t>(text.size()));
    XShs_buffer_writechars(out, text);
}

std::string_view XServer_readstring(Reader& in) {
    return XShs_buffer_readchars(in, in.u16());
}

void XShs_buffer_writechars(Writer& out, std::string_view text) {
    out.bytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

std::string_view XShs_buffer_readchars(Reader& in, std::size_t count) {
    const ByteSpan bytes = in.bytes(count);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // All `count` bytes are consumed even when the text ends sooner, so the next field starts in
    // the right place.
    return text.substr(0, text.find('\0'));
}

std::string_view read_terminated_text(Reader& in) {
    const ByteSpan rest = in.unread();
    const auto length = std::find(rest.begin(), rest.end(), 0) - rest.begin();
    // The extra one takes in the zero byte. If there is none, the count exceeds what is left and
    // the read fails.
    return XShs_buffer_readchars(in, static_cast<std::size_t>(length) + 1);
}

} // namespace tolvane::wire
