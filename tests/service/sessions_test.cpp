/*
 * Tests sessions, and what players in the same or in different ones learn of each other, with
 * clients and service driven step by step in the test process. The fixture puts Adele and Boris
 * into the world "start" and Mona, who has an account, into "cave". A test then acts through one
 * client, calls `settle()` to let the messages arrive, and looks at the result through the others.
 * Nothing a client asks for can be relied on before that call.
 */
#include "service/party.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tolvane {
namespace {

// The order matters to the tests: Adele, Boris and Mona log in one after the other, and Adele
// enters "start" before Boris, which makes her its master.
struct Worlds : testing::Test, LocalParty {
    Gamer& adele = guest("Adele");
    Gamer& boris = guest("Boris");
    Gamer& mona = member("Mona");

    Worlds() {
        enter(adele, "start");
        enter(boris, "start");
        enter(mona, "cave");
    }

    static int session_of(const Gamer& gamer) { return shs_session_current_id(gamer.client); }

    void place(Gamer& gamer, double x, double y) {
        shs_self_set(gamer.client, "x", x);
        shs_self_set(gamer.client, "y", y);
        settle();
    }

    /// Where `other` stands for `viewer`, once the smoothing has got there.
    Point position_seen(Gamer& viewer, const Gamer& other) {
        // Positions glide towards their target, so 40 frames are run and the rest is rounded away.
        viewer.frame(40);
        return {std::round(seen(viewer, other, "x").real()),
                std::round(seen(viewer, other, "y").real())};
    }
};

TEST_F(Worlds, OneTagIsOneSessionUnlessItIsOfAnotherTypeOrEmpty) {
    const int start = session_of(adele);
    EXPECT_EQ(session_of(boris), start);
    EXPECT_EQ(shs_session_count(mona.client), 2);
    EXPECT_EQ(shs_session_player_count(mona.client, start), 2);

    // Mona asks for the tag "start" with another type, and the other two give no tag at all, so
    // none of them may end up in the old session or in a shared one.
    shs_session_create_ext(mona.client, 1, "start");
    shs_session_create(adele.client, 0);
    shs_session_create(boris.client, 0);
    settle();
    EXPECT_EQ((std::set{start, session_of(adele), session_of(boris), session_of(mona)}).size(), 4u);
    // The three new sessions are what is left to count, since "start" and "cave" have both lost
    // their last player.
    EXPECT_EQ(shs_session_count(mona.client), 3);
    EXPECT_FALSE(shs_session_exists(mona.client, start));
}

TEST_F(Worlds, AJoinThatComesAfterTheLastPlayerLeftLandsInTheSameWorld) {
    const int cave = session_of(mona);
    unplug(mona);
    shs_session_join(adele.client, cave);
    // The second join fails and must leave Adele where the first one took her.
    shs_session_join(adele.client, 60'000);
    settle();
    EXPECT_EQ(shs_session_tag(adele.client, session_of(adele)), "cave");
    EXPECT_EQ(adele.errors(), Texts{"SERVER ERROR: There is no session 60000."});
    // Entering by tag must lead to the same id as joining by number did.
    enter(boris, "cave");
    EXPECT_EQ(session_of(boris), cave);
}

// Session ids have 16 bits, so after 65535 the search begins again at the low end.
TEST_F(Worlds, IdsThatGoRoundPassOverWorldsAndLiveSessions) {
    const int cave = session_of(mona);
    // Mona now holds a live session without a tag, and "cave" stands empty though its id is still
    // taken.
    shs_session_create(mona.client, 1);
    settle();
    service.hub().sessions.last_id = 65534;
    shs_session_create(boris.client, 1);
    settle();
    EXPECT_EQ(session_of(boris), 65535);
    shs_session_create(boris.client, 1);
    settle();
    // Coming round, the search must step over "start", the empty "cave" and Mona's session. The
    // first free id is the one right after hers.
    EXPECT_EQ(session_of(boris), session_of(mona) + 1);
    enter(boris, "cave");
    EXPECT_EQ(session_of(boris), cave);
}

TEST_F(Worlds, EveryoneIsKnownEverywhereButSeenOnlyInTheOwnSession) {
    shs_self_set(adele.client, "holding", "block_1");
    place(adele, 300, 412);
    EXPECT_EQ(seen(boris, adele, "room"), Value(0));
    EXPECT_EQ(seen(boris, adele, "holding"), Value("block_1"));
    EXPECT_EQ(position_seen(boris, adele), (Point{300, 412}));

    Gamer& late = guest("Cleo");
    // Mona is in another session and Cleo has entered none. Both know Adele by name, but get -1
    // for her room, no other variables and a position of zero.
    for (Gamer* outsider : {&mona, &late}) {
        EXPECT_EQ(seen(*outsider, adele, "name"), Value("Adele"));
        EXPECT_EQ(seen(*outsider, adele, "room"), Value(-1));
        EXPECT_EQ(seen(adele, *outsider, "room"), Value(-1));
        EXPECT_FALSE(shs_other_exists(outsider->client, id_of(adele), "holding"));
        EXPECT_EQ(position_seen(*outsider, adele), Point{});
    }
    // Admin rights belong to what is known everywhere, and a player who logs in later is told of
    // them too.
    EXPECT_EQ(shs_other_admin_rights(adele.client, id_of(mona)), 1);
    EXPECT_EQ(shs_other_admin_rights(late.client, id_of(mona)), 1);
    EXPECT_EQ(shs_other_admin_rights(mona.client, id_of(adele)), 0);
}

TEST_F(Worlds, ThoseWhoMeetAreBroughtUpToDateAndThoseWhoPartAreHidden) {
    shs_self_set(adele.client, "color", 255);
    shs_self_set(mona.client, "color", 65280);
    place(adele, 300, 412);
    // Mona must be given the latest position when they meet, not the first one.
    place(adele, 900, 412);
    // A negative coordinate and one beyond 65,535 must both come through unharmed.
    place(mona, -40, 70'000);
    enter(adele, "cave");
    EXPECT_EQ(seen(mona, adele, "room"), Value(0));
    EXPECT_EQ(seen(mona, adele, "color"), Value(255));
    EXPECT_EQ(seen(adele, mona, "color"), Value(65280));
    EXPECT_EQ(position_seen(mona, adele), (Point{900, 412}));
    EXPECT_EQ(position_seen(adele, mona), (Point{-40, 70'000}));
    // Parting works both ways: neither of the two sees the other in a room any longer.
    EXPECT_EQ(seen(boris, adele, "room"), Value(-1));
    EXPECT_EQ(seen(adele, boris, "room"), Value(-1));

    // One leaves by losing the connection and the other by logging out. Both must vanish from
    // Boris's list, and the empty "cave" from his count of sessions.
    unplug(adele);
    shs_logout(mona.client);
    settle();
    EXPECT_EQ(shs_other_count(boris.client), 0);
    EXPECT_EQ(shs_session_count(boris.client), 1);
}

TEST_F(Worlds, ANewcomerMeetsThoseWhoStayedAsTheyAreInTheOrderTheyCame) {
    Gamer& cleo = guest("Cleo");
    Gamer& dora = guest("Dora");
    Gamer& emil = guest("Emil");
    // The colours are set before the three enter a session, so Finn can know them only from what
    // the service has kept.
    shs_self_set(cleo.client, "color", 1);
    shs_self_set(dora.client, "color", 2);
    shs_self_set(emil.client, "color", 3);
    settle();
    for (Gamer* gamer : {&cleo, &dora, &emil}) {
        enter(*gamer, "start");
    }
    // Those who go leave from the middle of the order in which the others came.
    const PlayerId gone = id_of(dora);
    enter(boris, "cave");
    shs_logout(dora.client);
    settle();

    Gamer& late = guest("Finn");
    enter(late, "start");
    std::vector<PlayerId> known;
    for (int index = 0; index < shs_other_count(late.client); ++index) {
        known.push_back(shs_other_find(late.client, index));
    }
    // The list follows the order of logging in. Boris keeps his second place although he has
    // changed sessions, and the gap that Dora left is closed.
    EXPECT_EQ(known,
              (std::vector{id_of(adele), id_of(boris), id_of(mona), id_of(cleo), id_of(emil)}));
    EXPECT_FALSE(shs_other_exists(late.client, gone, "name"));
    EXPECT_EQ(seen(late, emil, "name"), Value("Emil"));
    EXPECT_EQ(seen(late, cleo, "color"), Value(1));
    EXPECT_EQ(seen(late, emil, "color"), Value(3));
    EXPECT_EQ(seen(late, adele, "room"), Value(0));
    EXPECT_EQ(seen(late, boris, "room"), Value(-1));
    // Boris is on the list but in "cave", so his variables are not passed on.
    EXPECT_FALSE(shs_other_exists(late.client, id_of(boris), "color"));
    EXPECT_EQ(seen(emil, late, "room"), Value(0));
}

TEST_F(Worlds, AP2pMessageReachesItsTargetsUnderItsTrueSender) {
    for (Gamer& gamer : gamers) {
        shs_script_set_p2p(gamer.client, gamer.recorder("p2p"));
    }
    // The text "64" must arrive as text and not turn into a number, and the sender is the one the
    // service knows.
    const Texts once = {"p2p(3, " + std::to_string(id_of(adele)) + ", \"64\", 22.50)"};
    // Target -1 reaches every player, while -2 and 0 stop at the sender's session. An id reaches
    // that one player, be it in another session or the sender itself, and -3 reaches nobody.
    const struct {
        PlayerId target;
        Texts to_adele, to_boris, to_mona;
    } cases[] = {
        {-1, once, once, once},      {-2, once, once, {}},         {0, once, once, {}},
        {id_of(mona), {}, {}, once}, {id_of(adele), once, {}, {}}, {-3, {}, {}, {}},
    };
    for (const auto& [target, to_adele, to_boris, to_mona] : cases) {
        shs_p2p_send(adele.client, 3, target, {"64", 22.5});
        settle();
        EXPECT_EQ(adele.calls(), to_adele) << target;
        EXPECT_EQ(boris.calls(), to_boris) << target;
        EXPECT_EQ(mona.calls(), to_mona) << target;
    }
}

TEST_F(Worlds, P2pMessagesAndIniChangesStayInTheOrderSent) {
    shs_p2p_send(adele.client, 1, 0);
    shs_ini_game_write(adele.client, "start", "owner", "Adele");
    shs_p2p_send(adele.client, 2, 0);
    shs_ini_game_delete(adele.client, "start", "owner");
    // Just Adele's client and the service are run here. Boris's frames would take the bytes off
    // his line before they can be looked at.
    adele.frame();
    service.pump();
    std::vector<int> ids;
    wire::ByteSpan stream = boris.line().to_game;
    while (const auto message = wire::take_frame(stream, wire::Direction::to_client)) {
        ids.push_back(message->mid);
    }
    // In the order sent: peer message, changed value, peer message, deleted value.
    EXPECT_EQ(ids, (std::vector{22, 14, 22, 18}));
}

TEST_F(Worlds, ChatGoesToTheOthersOfTheSessionOrOfTheTeam) {
    Gamer& cleo = guest("Cleo");
    enter(cleo, "start");
    shs_team_join(adele.client, 1);
    shs_team_join(cleo.client, 1);
    settle();
    XServer_chat_send_message(adele.client, "to all", 255);
    // From here on Adele's chat goes to her team, which is Cleo alone.
    XServer_chat_set_mode(adele.client, true);
    XServer_chat_send_message(adele.client, "to the team", 255);
    settle();
    // The service does not send a line back to the one who wrote it, and Mona is in another
    // session.
    EXPECT_TRUE(adele.windows.chat_log.empty());
    EXPECT_TRUE(mona.windows.chat_log.empty());
    EXPECT_EQ(boris.windows.chat_log.size(), 1u);
    ASSERT_EQ(cleo.windows.chat_log.size(), 2u);
    EXPECT_EQ(cleo.windows.chat_log[1].text, "to the team");
    EXPECT_EQ(cleo.windows.chat_log[1].sender_name, "Adele");
    EXPECT_EQ(cleo.windows.chat_log[1].color, 255u);
}

TEST_F(Worlds, EachSessionHasItsOwnTeamScoresAndMaster) {
    // Boris scores for team 1 in "start" and Mona for team 2 in "cave", so a table shared by both
    // sessions would show up at once.
    shs_team_score_set(boris.client, 1, 2.5);
    shs_team_score_set(mona.client, 2, 7);
    settle();
    EXPECT_EQ(shs_team_score_get(adele.client, 1), 2.5);
    EXPECT_EQ(shs_team_score_get(boris.client, 1), 2.5);
    EXPECT_EQ(shs_team_score_get(mona.client, 1), 0);
    EXPECT_EQ(shs_master_player(boris.client), id_of(adele));

    enter(adele, "cave");
    // Adele gives up the scores of "start" and takes over those already standing in "cave".
    EXPECT_EQ(shs_team_score_get(adele.client, 1), 0);
    EXPECT_EQ(shs_team_score_get(adele.client, 2), 7);
    // The master's part in "start" passes to Boris. In "cave" it stays with Mona, who was there
    // first, although Adele logged in before her.
    EXPECT_TRUE(shs_self_ismaster(boris.client));
    EXPECT_EQ(shs_master_player(adele.client), id_of(mona));
}

} // namespace
} // namespace tolvane
