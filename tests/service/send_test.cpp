// A field of a message takes only the C++ type of its wire form: a number of another width or sign
// is refused where it is written, before it can change the bytes.
#include "service/send.h"

#include <gtest/gtest.h>

namespace tolvane::service {
namespace {

using wire::ToClient;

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

struct Recorder final : ByteLink {
    void write(wire::ByteSpan bytes) override { writes.emplace_back(bytes.begin(), bytes.end()); }
    std::size_t backlog() const override { return 0; }

    std::vector<std::vector<std::uint8_t>> writes;
};

/// Each frame as its id and its first byte: the index of a player that it names or defines.
std::vector<std::pair<int, int>> heads(wire::ByteSpan stream) {
    std::vector<std::pair<int, int>> found;
    while (std::optional<wire::Message> message =
               wire::take_frame(stream, wire::Direction::to_client)) {
        found.emplace_back(message->mid, message->u8());
    }
    return found;
}

TEST(Send, APlayerIsDefinedBeforeTheFirstFrameThatNamesItEvenIfThatFrameWasDropped) {
    SendQueues queues{1 << 20};
    Peer peer;
    peer.queues = &queues;
    const Recorder& seen = static_cast<Recorder&>(*(peer.link = std::make_unique<Recorder>()));
    send(peer, ToClient::p2p, {Reference{501}, U8{std::uint8_t{1}}});
    // Too long to send, but the player is bound all the same.
    send(peer, ToClient::chat,
         {Reference{502}, U32{std::uint32_t{0}}, String{std::string(70'000, 'x')}});
    deliver(peer);
    send(peer, ToClient::p2p, {Reference{502}, U8{std::uint8_t{2}}});
    send(peer, ToClient::p2p, {Reference{501}, U8{std::uint8_t{3}}});
    deliver(peer);
    constexpr int definition = static_cast<int>(ToClient::player_definition);
    constexpr int p2p = static_cast<int>(ToClient::p2p);
    using Heads = std::vector<std::pair<int, int>>;
    ASSERT_EQ(seen.writes.size(), 2u);
    EXPECT_EQ(heads(seen.writes[0]), (Heads{{definition, 2}, {p2p, 2}, {definition, 3}}));
    EXPECT_EQ(heads(seen.writes[1]), (Heads{{p2p, 3}, {p2p, 2}}));
}

} // namespace
} // namespace tolvane::service
