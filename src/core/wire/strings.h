// Text on the wire. What the readers return points into the reader's bytes.
#pragma once

#include "core/wire/writer.h"

#include <string_view>

namespace tolvane::wire {

/// The most bytes that a wire string or a text value holds.
inline constexpr std::size_t longest_text = 65535;

/// Writes a wire string: a u16 byte count, then the bytes. A longer text fails the writer.
void XServer_writestring(Writer& out, std::string_view text);

/// Reads a wire string.
std::string_view XServer_readstring(Reader& in);

/// Writes the text's bytes alone.
void XShs_buffer_writechars(Writer& out, std::string_view text);

/// Reads `count` bytes as a text, which ends early at a zero byte.
std::string_view XShs_buffer_readchars(Reader& in, std::size_t count);

/// Reads up to and including a zero byte. Without one the reader fails.
std::string_view read_terminated_text(Reader& in);

} // namespace tolvane::wire
