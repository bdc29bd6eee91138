#include "service/party.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using wire::ToService;

constexpr ObjectId obj_crate{9};

struct Syncs : testing::Test, LocalParty {
    Gamer& adele = arrive("Adele", "start");
    Gamer& boris = arrive("Boris", "start");

    Gamer& arrive(const std::string& name, const std::string& world) {
        Gamer& gamer = guest(name);
        object_define(gamer.engine, obj_crate, {.name = "obj_crate"});
        enter(gamer, world);
        return gamer;
    }

    Instance& sync(Gamer& gamer, int kind, Point position = {}) {
        Instance& crate = instance_create(gamer.engine, obj_crate, position);
        crate.image_alpha = 0.5;
        shs_instance_sync(gamer.client, crate.id, kind, {"image_alpha"});
        settle();
        return crate;
    }

    static std::vector<Instance*> crates(Gamer& gamer) {
        std::vector<Instance*> all;
        instance_each(gamer.engine, obj_crate, [&](Instance& crate) { all.push_back(&crate); });
        return all;
    }
};

TEST_F(Syncs, OfEveryKindReachTheOthersOfTheSessionOnly) {
    Gamer& cleo = arrive("Cleo", "cave");
    double x = 0;
    for (const int kind : {is_onetime, is_extended, is_full}) {
        for (const int id_choice : {0, is_second_id}) {
            sync(adele, kind + id_choice, {x += 301, 64});
            const Instance& copy = *crates(boris).back();
            EXPECT_EQ(copy.position(), (Point{x, 64}));
            EXPECT_EQ(copy.image_alpha, 0.5);
        }
    }
    EXPECT_EQ(crates(adele).size(), 6u);
    EXPECT_EQ(crates(boris).size(), 6u);
    EXPECT_EQ(crates(cleo).size(), 0u);
}

TEST_F(Syncs, AreShownAsTheyNowAreToAPlayerWhoComesLater) {
    sync(adele, is_onetime);
    shs_instance_sync_destroy(adele.client, sync(adele, is_extended).id);
    const Instance& sign = sync(boris, is_extended, {32, 96});
    Instance& cart = sync(adele, is_full, {10, 20});
    shs_instance_set(boris.client, sign.id, "text", "Keep out");
    cart.move_to({700, 350});
    settle();
    EXPECT_NEAR(crates(boris).back()->x, 700, 1);

    Gamer& cleo = arrive("Cleo", "start");
    ASSERT_EQ(crates(cleo).size(), 2u);
    for (const Instance* copy : crates(cleo)) {
        const bool is_sign = shs_instance_get_owner(cleo.client, copy->id) == id_of(boris);
        EXPECT_NEAR(copy->x, is_sign ? 32 : 700, 0.01);
        EXPECT_EQ(copy->image_alpha, 0.5);
        EXPECT_EQ(shs_instance_get_string(cleo.client, copy->id, "text"),
                  is_sign ? "Keep out" : "");
    }
}

TEST_F(Syncs, EndWithTheirOwnersStayUnlessTheyWereHandedOver) {
    const InstanceId gift = sync(adele, is_full).id;
    const InstanceId copy = crates(boris).at(0)->id;
    sync(adele, is_extended);
    shs_instance_handover(boris.client, copy);
    settle();
    EXPECT_EQ(shs_instance_get_owner(boris.client, copy), id_of(adele));

    shs_instance_handover(adele.client, gift);
    settle();
    EXPECT_EQ(shs_instance_get_owner(adele.client, gift), id_of(boris));
    EXPECT_EQ(shs_instance_get_owner(boris.client, copy), id_of(boris));

    enter(adele, "cave");
    EXPECT_EQ(crates(adele).size(), 0u);
    ASSERT_EQ(crates(boris).size(), 1u);
    EXPECT_EQ(crates(boris)[0]->id, copy);
}

TEST_F(Syncs, ADroppedCopyEndsTheSyncForWhoDroppedItOnlyUntilItJoinsAgain) {
    Gamer& cleo = arrive("Cleo", "start");
    const InstanceId sign = sync(adele, is_extended).id;
    ASSERT_EQ(crates(boris).size(), 1u);
    // As Boris's client does when its player changes room.
    instance_destroy(boris.engine, *crates(boris)[0]);
    settle();
    ASSERT_TRUE(instance_find(adele.engine, sign));
    ASSERT_EQ(crates(cleo).size(), 1u);
    shs_instance_set(adele.client, sign, "text", "Mine");
    shs_instance_handover(adele.client, sign);
    settle();
    EXPECT_EQ(crates(boris).size(), 0u);
    const InstanceId cleos = crates(cleo)[0]->id;
    EXPECT_EQ(shs_instance_get_string(cleo.client, cleos, "text"), "Mine");
    // Boris came before Cleo, but no longer holds it.
    EXPECT_TRUE(shs_instance_is_owner(cleo.client, cleos));

    instance_destroy(adele.engine, *instance_find(adele.engine, sign));
    settle();
    ASSERT_EQ(crates(cleo).size(), 1u);
    enter(boris, "cave");
    enter(boris, "start");
    ASSERT_EQ(crates(boris).size(), 1u);
    EXPECT_EQ(shs_instance_get_string(boris.client, crates(boris)[0]->id, "text"), "Mine");

    instance_destroy(cleo.engine, *crates(cleo)[0]);
    settle();
    EXPECT_EQ(crates(boris).size(), 0u);
    EXPECT_EQ(crates(adele).size(), 0u);
}

TEST_F(Syncs, AMemberWhoLeavesTheRoomIsSentNothingOfItsCopyUntilItAsksToJoinAgain) {
    Gamer& cleo = arrive("Cleo", "start");
    const InstanceId sign = sync(adele, is_extended).id;
    const InstanceId box = sync(adele, is_extended).id;
    boris.engine.options.debug_mode = true;
    room_go_to(boris.engine, RoomId{1});
    settle();
    ASSERT_EQ(crates(boris).size(), 0u);
    EXPECT_EQ(crates(adele).size(), 2u);
    EXPECT_EQ(crates(cleo).size(), 2u);

    // The client notes in its debug log each message for an instance that it does not hold.
    boris.debug_lines();
    shs_instance_set(adele.client, sign, "text", "Mine");
    shs_instance_set(adele.client, sign, "x", 40.0);
    shs_instance_handover(adele.client, sign);
    instance_destroy(adele.engine, *instance_find(adele.engine, box));
    settle();
    EXPECT_EQ(crates(cleo).size(), 1u);
    EXPECT_EQ(boris.debug_lines(), Texts{});

    room_go_to(boris.engine, RoomId{0});
    enter(boris, "start");
    settle();
    ASSERT_EQ(crates(boris).size(), 1u);
    const Instance& copy = *crates(boris)[0];
    EXPECT_EQ(copy.x, 40);
    EXPECT_EQ(shs_instance_get_string(boris.client, copy.id, "text"), "Mine");
    EXPECT_EQ(shs_instance_get_owner(boris.client, copy.id), id_of(cleo));
    // Joining again shows only what was dropped.
    enter(cleo, "start");
    settle();
    EXPECT_EQ(crates(cleo).size(), 1u);
}

TEST_F(Syncs, WindowsNeverOverlapAndTheLastOnesInWaitForOne) {
    while (gamers.size() < 65) {
        Gamer& gamer = gamers.emplace_back();
        service.attach(gamer.host.network);
        gamer.set_up();
        shs_login_set_username(gamer.client, "G" + std::to_string(gamers.size()));
        shs_login_execute(gamer.client, ScriptId::none);
    }
    settle();
    for (Gamer& gamer : gamers) {
        shs_session_create_ext(gamer.client, 0, "start");
    }
    settle();
    std::set<int> starts;
    for (Gamer& gamer : gamers) {
        starts.insert(gamer.client.sync_registry.window.start);
    }
    EXPECT_EQ(starts.size(), 65u);
    EXPECT_EQ(*starts.rbegin(), 64'000);

    Gamer& last = gamers.back();
    object_define(last.engine, obj_crate, {.name = "obj_crate"});
    shs_instance_sync(last.client, instance_create(last.engine, obj_crate, {}).id, is_extended);
    settle();
    EXPECT_EQ(last.errors().size(), 1u);
    EXPECT_EQ(crates(boris).size(), 0u);
    unplug(adele);
    sync(last, is_extended);
    EXPECT_EQ(crates(boris).size(), 1u);
}

TEST_F(Syncs, WithAnIdFromAnothersWindowAreRefused) {
    const auto foreign_id = static_cast<std::uint16_t>(boris.client.sync_registry.window.start + 1);
    inject(adele, framed({ToService::sync_extended, u16(foreign_id), 0b11000000, 9, 8}));
    settle();
    EXPECT_EQ(crates(boris).size(), 0u);
    sync(boris, is_extended);
    EXPECT_EQ(crates(adele).size(), 1u);
}

TEST_F(Syncs, AVariableWhoseTextIsNotUtf8IsRefusedToWhoSetIt) {
    const Instance& crate = sync(adele, is_extended);
    shs_instance_set(adele.client, crate.id, "label", "cut \xe2\x9c");
    shs_instance_set(adele.client, crate.id, "count", 3);
    settle();
    const Instance& copy = *crates(boris).back();
    EXPECT_EQ(shs_instance_get_real(boris.client, copy.id, "count"), 3);
    EXPECT_EQ(shs_instance_get_string(boris.client, copy.id, "label"), "");
    EXPECT_EQ(adele.errors().size(), 1u);
}

} // namespace
} // namespace tolvane
