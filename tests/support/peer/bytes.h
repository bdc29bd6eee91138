// Spelling out wire bytes in a test, without the help of the code under test.
#pragma once

#include "core/wire/writer.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

using Bytes = std::vector<std::uint8_t>;

/// One field of a message. A plain number or an enumerator is one byte, and a text a wire string.
struct Field {
    Field(Bytes spelled) : bytes(std::move(spelled)) {}
    Field(int byte) : bytes{static_cast<std::uint8_t>(byte)} {}
    template <class Id>
    requires std::is_enum_v<Id> Field(Id id) : Field(static_cast<int>(id)) {}
    Field(const std::string& text);
    Field(const char* text) : Field(std::string(text)) {}

    Bytes bytes;
};

using Fields = std::initializer_list<Field>;

/// The fields one after another: `bytes_of({10, u32(255), "hello"})`.
Bytes bytes_of(Fields fields);

/// A frame around a message id and its payload, which together stay under 2,097,152 bytes.
Bytes framed(Fields message);

Bytes u16(std::uint16_t number);
Bytes u32(std::uint32_t number);
Bytes s32(std::int32_t number);
Bytes s64(std::int64_t number);
Bytes f32(float number);
Bytes f64(double number);
/// A text without its length.
Bytes chars(std::string_view text);

/// What has been written, in a form to compare.
Bytes bytes_in(const wire::Writer& writer);

/// A variable record that carries its name.
Bytes record(const std::string& name, double number);
Bytes record(const std::string& name, const std::string& text);

} // namespace tolvane
