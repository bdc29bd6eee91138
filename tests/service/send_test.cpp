// A field of a message takes only the C++ type of its wire form: a number of another width or sign
// is refused where it is written, before it can change the bytes.
#include "service/send.h"

namespace tolvane::service {
namespace {

enum class Byte : std::uint8_t { one = 1 };
enum class Wide : int { one = 1 };

template <typename Form, typename... Types>
constexpr bool takes_all = (std::is_constructible_v<Form, Types> && ...);

template <typename Form, typename... Types>
constexpr bool takes_none = (!std::is_constructible_v<Form, Types> && ...);

static_assert(takes_all<U8, std::uint8_t, bool, Byte, wire::ToClient>);
static_assert(takes_none<U8, int, unsigned, std::int8_t, std::size_t, char, Wide>);
static_assert(takes_all<U16, std::uint16_t>);
static_assert(
    takes_none<U16, int, std::int16_t, std::uint8_t, std::uint32_t, std::size_t, bool, Byte>);
static_assert(takes_all<U32, std::uint32_t>);
static_assert(takes_none<U32, int, std::int32_t, std::uint16_t, std::uint64_t, std::size_t>);
static_assert(takes_all<S32, std::int32_t>);
static_assert(takes_none<S32, std::uint32_t, std::int16_t, std::int64_t, long, double>);
static_assert(takes_all<S64, std::int64_t>);
static_assert(takes_none<S64, int, std::int32_t, std::uint64_t, double>);
static_assert(takes_all<F32, float> && takes_none<F32, double, int>);
static_assert(takes_all<F64, double> && takes_none<F64, float, std::int64_t>);

// Nothing becomes a field without naming its form.
static_assert(!std::is_convertible_v<int, Field> && !std::is_convertible_v<std::uint8_t, Field>);
static_assert(!std::is_convertible_v<double, Field> && !std::is_convertible_v<bool, Field>);
static_assert(!std::is_convertible_v<std::string_view, Field>);
static_assert(!std::is_convertible_v<wire::ByteSpan, Field>);
static_assert(std::is_convertible_v<U16, Field> && std::is_convertible_v<String, Field>);

} // namespace
} // namespace tolvane::service
