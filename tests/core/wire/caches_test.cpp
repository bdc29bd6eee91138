/*
 * Checks the caches that let a name or a player be sent once and then be referred to by a one-byte
 * index. The sending side binds an index and puts its definition in the stream ahead of the
 * message that uses it; the receiving side fills its own table from such definitions. Indexes run
 * from 2 to 255, since 0 and 1 in that place mark a name written out in full with a text or a
 * number. The fixture keeps one outbox and one inbox throughout a test, so the result of a send
 * depends on the sends before it.
 */
#include "core/wire/inbox.h"
#include "core/wire/outbox.h"
#include "support/peer/bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <random>

namespace tolvane::wire {
namespace {

struct WireCaches : testing::Test {
    /// What a message with that one field adds to the stream, definitions included.
    Bytes send(std::string_view name, const Value& value, Scope scope = Scope::player) {
        begin_message(outbox);
        XServer_writevariable(outbox, scope, name, value, default_precision);
        return finish();
    }

    Bytes send(PlayerId player) {
        begin_message(outbox);
        XShs_cache_player_write(outbox, player);
        return finish();
    }

    Bytes finish() {
        end_message(outbox, ToService::player_variable);
        const Bytes stream = bytes_in(outbox.send_buffer);
        // Clearing the buffer leaves the caches in the outbox alone, so the next call returns its
        // own bytes but still sees the earlier bindings.
        outbox.send_buffer.clear();
        return stream;
    }

    void define(std::uint8_t mid, Fields payload) {
        const Bytes bytes = bytes_of(payload);
        Message message(mid, bytes);
        (mid == 140 ? read_player_definition : read_name_definition)(message, inbox);
    }

    // Decodes one variable and expects it to use up the bytes exactly. The name is copied into a
    // string so that the result owns it.
    std::pair<std::string, Value> read(Scope scope, const Bytes& bytes) {
        Reader in(bytes);
        const Variable variable = read_variable(in, inbox, scope);
        EXPECT_FALSE(in.failed());
        EXPECT_EQ(in.remaining(), 0u);
        return {std::string(variable.name), variable.value};
    }

    Outbox outbox{Direction::to_service};
    Inbox inbox{Direction::to_client};
};

TEST_F(WireCaches, ANameIsBoundAtItsSecondSendInTheSameForm) {
    EXPECT_EQ(send("score", 5), framed({3, 1, "score", f64(5)}));
    // Each frame opens with twice its length: 20 for the ten bytes of the definition, 4 for the
    // two of the message. The definition ends in 197, a form that already implies the value 5, so
    // the message needs no value.
    EXPECT_EQ(send("score", 5), (Bytes{20, 133, 2, 5, 0, 's', 'c', 'o', 'r', 'e', 197, 4, 3, 2}));
    EXPECT_EQ(send("score", 5), (Bytes{4, 3, 2}));
    EXPECT_EQ(send("score", 6), framed({3, record("score", 6)}));

    // Scopes do not share bindings: score is written out again here, and n below can take index 2
    // as well.
    EXPECT_EQ(send("score", 5, Scope::instance), framed({3, record("score", 5)}));
    EXPECT_EQ(send("n", "ab", Scope::instance), framed({3, 0, "n", "ab"}));
    // The form 122 fixes a text of two bytes but not its content, so cd can reuse the form of ab
    // and follows the index without a length.
    EXPECT_EQ(send("n", "cd", Scope::instance),
              (Bytes{12, 138, 2, 1, 0, 'n', 122, 8, 3, 2, 'c', 'd'}));
}

TEST_F(WireCaches, ANameTooLongForADefinitionAlwaysTravelsInline) {
    // With 122 characters the definition takes 127 bytes: message id, index, two length bytes, the
    // name and the form. That is the most a one-byte prefix can state, 254 being twice 127. One
    // more character and the name is written out however often it is sent.
    const std::string longest(122, 'n');
    send(longest, 1);
    EXPECT_EQ(send(longest, 1), bytes_of({254, 133, 2, longest, 193, 4, 3, 2}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(send(longest + "n", 1), framed({3, record(longest + "n", 1)}));
    }
}

TEST_F(WireCaches, AFullNameCacheRebindsItsLeastRecentlyUsedIndex) {
    for (int index = 2; index <= 255; ++index) {
        send(std::to_string(index), 0);
        ASSERT_EQ(send(std::to_string(index), 0).back(), index);
    }
    // Using index 2 again makes index 3 the oldest, so new takes it. The name 3 must then be bound
    // afresh, for which a single send is enough this time, and it gets index 4, the next oldest.
    EXPECT_EQ(send("2", 0), framed({3, 2}));
    send("new", 0);
    EXPECT_EQ(send("new", 0), bytes_of({framed({133, 3, "new", 192}), framed({3, 3})}));
    EXPECT_EQ(send("3", 0), bytes_of({framed({133, 4, "3", 192}), framed({3, 4})}));
    EXPECT_EQ(send("2", 0), framed({3, 2}));
}

TEST_F(WireCaches, APlayerIsBoundAtFirstUseAndRecycledLikeAName) {
    EXPECT_EQ(send(-2), (Bytes{20, 140, 2, 254, 255, 255, 255, 255, 255, 255, 255, 4, 3, 2}));
    // Players 0 to 252 take the indexes 3 to 255, which fills the cache.
    for (int index = 3; index <= 255; ++index) {
        ASSERT_EQ(send(index - 3).back(), index);
    }
    // After 3 and 2 are used again, index 4, held by player 1, is the oldest. Player 1000 takes
    // it, so player 1 comes back as new and gets index 5.
    EXPECT_EQ(send(0), framed({3, 3}));
    EXPECT_EQ(send(-2), framed({3, 2}));
    EXPECT_EQ(send(1000), bytes_of({framed({140, 4, s64(1000)}), framed({3, 4})}));
    EXPECT_EQ(send(1), bytes_of({framed({140, 5, s64(1)}), framed({3, 5})}));
}

TEST_F(WireCaches, OnlyAWholeDefinitionOfARealIndexBindsAName) {
    using Read = std::pair<std::string, Value>;
    define(135, {7, "old", 197});
    define(135, {7, "items>gems", 8});
    // A definition cut off before its form must not disturb the binding already there.
    define(135, {7, "cut short"});
    define(135, {0, "zero", 197});
    define(135, {1, "one", 197});

    EXPECT_EQ(read(Scope::player_ini, {7, 3}), Read("items>gems", 1.5));
    // Index 7 is bound for the player INI alone. Under the game scope the same bytes give an empty
    // name, without failing the reader.
    EXPECT_EQ(read(Scope::game_ini, {7, 3}), Read("", 3));
    EXPECT_EQ(read(Scope::player_ini, record("a", "text")), Read("a", "text"));
    EXPECT_EQ(read(Scope::player_ini, record("b", 0.125)), Read("b", 0.125));
}

TEST_F(WireCaches, OnlyAWholeDefinitionOfARealIndexBindsAPlayer) {
    // The two halves make one 64-bit id, low half first: 5 + 4,294,967,296 = 4,294,967,301. The
    // next definition holds half an id and is ignored.
    define(140, {9, u32(5), u32(1)});
    define(140, {9, u32(6)});
    define(140, {255, s64(-2)});
    define(140, {1, s64(8)});

    // Index 1 cannot be bound and 10 was never defined, so both read as player 0.
    const Bytes references{9, 255, 1, 10};
    Reader in(references);
    for (const PlayerId expected : {4'294'967'301LL, -2LL, 0LL, 0LL}) {
        EXPECT_EQ(XShs_cache_player_read(in, inbox), expected);
    }
}

/// The cache against a plain model of one that recycles its least recently used index, over ids
/// that come back after they have fallen out and that crowd together in the cache's own table.
TEST(PlayerSendCache, KeepsEachBindingUntilItsIndexIsTheLeastRecentlyUsed) {
    PlayerSendCache cache;
    std::list<std::pair<PlayerId, std::uint8_t>> model; // The most recently used first.
    for (int index = first_cache_index; index <= UINT8_MAX; ++index) {
        // The id -1 is not among those drawn below, so it marks a free index. Adding at the front
        // leaves index 2 at the back, to be handed out first.
        model.emplace_front(PlayerId{-1}, static_cast<std::uint8_t>(index));
    }
    // A fixed seed gives the same draws on every run, so a failing use can be reproduced.
    std::mt19937 random(7);
    for (int use = 0; use < 200'000; ++use) {
        const auto pick = static_cast<PlayerId>(random() % 700);
        // Every third id is shifted up, so these ids have 20 zero bits at the bottom and differ
        // only above them.
        const PlayerId player = use % 3 == 0 ? pick << 20 : pick;
        auto found = std::find_if(model.begin(), model.end(),
                                  [&](const auto& entry) { return entry.first == player; });
        const bool is_new = found == model.end();
        if (is_new) {
            found = std::prev(model.end());
            found->first = player;
        }
        // splice relinks the entry instead of copying it, so found stays valid and the index moves
        // along with its player.
        model.splice(model.begin(), model, found);

        const Binding binding = cache.bind(player);
        ASSERT_EQ(binding.is_new, is_new) << "use " << use;
        ASSERT_EQ(binding.index, model.front().second) << "use " << use;
    }
}

} // namespace
} // namespace tolvane::wire
