// A field of a message takes only the C++ type of its wire form: a number of another width or sign
// is refused where it is written, before it can change the bytes.
#include "service/send.h"

#include "service/sessions.h"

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

/// One online client whose messages to it are read back as the tags that they carry.
struct Reader {
    Reader(SendQueues& queues, PlayerId id, Session* session) {
        peer.queues = &queues;
        peer.link = std::make_unique<Recorder>();
        peer.player.emplace(Player{peer, id, "reader", std::nullopt});
        peer.player->session = session;
        start_reading_news(peer);
    }

    std::vector<int> tags() {
        deliver(peer);
        std::vector<int> found;
        for (const auto& write : static_cast<Recorder&>(*peer.link).writes) {
            for (const auto& [id, tag] : heads(write)) {
                found.push_back(tag);
            }
        }
        return found;
    }

    Peer peer;
};

void tell(SendQueues& queues, const Audience& audience, int tag) {
    send_news(queues, audience, 1, ToClient::team_score,
              {U8{static_cast<std::uint8_t>(tag)}, F32{0.0F}});
}

void tell(Peer& to, int tag) {
    send(to, ToClient::team_score, {U8{static_cast<std::uint8_t>(tag)}, F32{0.0F}});
}

TEST(Send, NewsReachesThoseWhomItWasForThenInItsPlaceAmongWhatEachIsSent) {
    SendQueues queues{1 << 20};
    Session lobby{lobby_id};
    Session world{7};
    Reader adele(queues, 1, &lobby);
    Reader boris(queues, 2, &lobby);
    Reader cleo(queues, 3, &world);
    Reader emil(queues, 5, &lobby);
    Reader gus(queues, 6, &world);
    using enum Audience::Where;

    tell(queues, {.except = &adele.peer}, 1);
    tell(boris.peer, 2);
    tell(queues, {.where = in_session, .session = lobby_id}, 3);
    // Cleo moves into the lobby: what came before is read as she stood.
    read_news(cleo.peer);
    cleo.peer.player->session = &lobby;
    tell(queues, {.where = outside_session, .session = lobby_id}, 4);
    Reader dora(queues, 4, nullptr);
    tell(queues, {.where = outside_session, .session = lobby_id}, 5);
    tell(queues, {}, 6);
    stop_reading_news(adele.peer);
    tell(queues, {}, 7);
    tell(emil.peer, 8);

    EXPECT_EQ(adele.tags(), (std::vector{3, 6}));
    EXPECT_EQ(boris.tags(), (std::vector{1, 2, 3, 6, 7}));
    EXPECT_EQ(cleo.tags(), (std::vector{1, 6, 7}));
    EXPECT_EQ(dora.tags(), (std::vector{6, 7}));
    EXPECT_EQ(emil.tags(), (std::vector{1, 3, 6, 7, 8}));
    EXPECT_EQ(gus.tags(), (std::vector{1, 4, 5, 6, 7}));
    // All read it as they were delivered, and what is forgotten is no more to anyone.
    forget_read_news(queues);
    tell(queues, {}, 9);
    EXPECT_EQ(boris.tags(), (std::vector{1, 2, 3, 6, 7, 9}));
    EXPECT_EQ(adele.tags(), (std::vector{3, 6}));
}

TEST(Send, FramesKeptForAListGiveBackTheRoomOfThoseWhoHaveLeftIt) {
    SendQueues queues{1 << 20};
    const std::string note(2000, 'x');
    PlayerFrames shown;
    const auto fill = [&] {
        for (PlayerId player = 1; player <= 40; ++player) {
            shown.start(player);
            shown.add(ToClient::chat, {Reference{player}, U32{std::uint32_t{0}}, String{note}});
        }
    };
    fill();
    const std::size_t full = shown.cost();
    for (PlayerId player = 1; player < 40; ++player) {
        shown.remove(player);
    }
    EXPECT_LT(shown.cost(), full / 4);
    const std::shared_ptr<const Frames> last = shown.share(queues);
    ASSERT_EQ(last->references.size(), 1u);
    EXPECT_EQ(last->references[0].player, 40);
    EXPECT_EQ(heads(last->bytes), (std::vector<std::pair<int, int>>{{10, 0}}));

    shown.remove(40);
    fill();
    shown.clear();
    EXPECT_LT(shown.cost(), full / 4);
}

TEST(Send, AConnectionThatEndsIsSentTheNewsFromBeforeItsEndAndNothingAfter) {
    // Room for two messages of a tag, not for three.
    SendQueues queues{20};
    Session lobby{lobby_id};
    Reader adele(queues, 1, &lobby);
    Reader boris(queues, 2, &lobby);

    tell(queues, {}, 1);
    end_connection(adele.peer, "it sent a malformed message");
    tell(queues, {}, 2);
    tell(queues, {}, 3);
    // Boris reads his news as this is sent, which overflows his queue: what follows goes nowhere.
    tell(boris.peer, 4);

    EXPECT_EQ(adele.tags(), (std::vector{1}));
    EXPECT_EQ(boris.tags(), (std::vector<int>{}));
    EXPECT_STREQ(boris.peer.ending, "it stopped reading");
}

} // namespace
} // namespace tolvane::service
