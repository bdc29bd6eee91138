/*
 * Tests synced instances, the objects that one client creates and the others mirror. A sync stages
 * variables, sends a message chosen by its kind and raises the synced event; a received one
 * creates a local instance and raises the same event. The fixture's crate records what its events
 * see, so a test can check both the messages and the order of the events. Later tests cover
 * changed values, ownership, the window of ids and the ways in which a sync ends.
 */
#include "support/peer/scripted_peer.h"

#include <gmock/gmock.h>

#include <map>

namespace tolvane {
namespace {

constexpr ObjectId obj_crate{20};
constexpr ObjectId obj_spark{21}; ///< Destroys itself as it is created.
constexpr PlayerId bea = 30;      ///< The reference 2.

/// A crate at (10, 20) that stands still, as a sync message has it, with that many variables.
Bytes crate(int variables = 0) {
    // The first byte holds the number of variables up to 2. A 3 there says that the real number
    // follows at the end, so crate(3) and crate(13) both begin with 3.
    return variables < 3 ? bytes_of({variables, obj_crate, 10, 20, 0x08})
                         : bytes_of({3, obj_crate, 10, 20, 0x08, variables});
}

struct SyncedCrates : testing::Test, ScriptedPeer {
    SyncedCrates() {
        Object kind{.name = "obj_crate"};
        // Syncs itself whenever a received sync has created it. That must have no effect, or two
        // clients would send the same instance back and forth.
        kind.events.create = [this](Instance& self) {
            if (shs_instance_created_by_sync(client)) {
                shs_instance_sync(client, self.id, is_full);
                noted_calls.emplace_back("created by sync");
            }
        };
        kind.events.user[user_event_synced] = [this](Instance& self) {
            const auto& fields = self.fields<SyncedFields>();
            // Copied, because the instance's own map can be empty again once the event is over.
            variables = {fields.variable_map.begin(), fields.variable_map.end()};
            noted_calls.push_back("synced " + std::to_string(number_of(fields.syncID)) + " of " +
                                  std::to_string(fields.owner) +
                                  (shs_instance_created_by_sync(client) ? ", still by sync" : ""));
        };
        object_define(engine, obj_crate, std::move(kind));
        object_define(engine, obj_spark, {.events = {.create = [this](Instance& self) {
                                              instance_destroy(engine, self);
                                          }}});
        log_in();
        // Gives the reference 2 to Bea and 3 to the own player, whose id is 7. Received messages
        // name players by these references.
        define_player(2, bea);
        define_player(3, 7);
        // The ids the client may hand out, both ends included. Most expected ids in the tests
        // follow from this window.
        deliver({25, u16(2000), u16(2999)});
    }

    Instance& new_crate() { return instance_create(engine, obj_crate, {10, 20}); }

    // Syncs a new crate and discards the message, so that the test's own checks start with nothing
    // pending.
    Instance& own_crate(int kind) {
        Instance& instance = new_crate();
        shs_instance_sync(client, instance.id, kind);
        sent();
        return instance;
    }

    // Delivers a sync and returns the newest crate. The message has to create one, since an
    // earlier crate would be returned otherwise.
    Instance& received_crate(Fields message) {
        deliver(message);
        return *instances_of(engine, obj_crate).back();
    }

    std::map<std::string, Value> variables; ///< As the latest sync event saw them.
};

TEST_F(SyncedCrates, TheKindChoosesTheMessage) {
    // Adding 8 to a kind chooses the next variant of its message: 1 gives 26 and 9 gives 27, 7
    // gives 29 and 15 gives 30. The bytes 209 and 7 are the id, 209 + 7 * 256 = 2001.
    const std::pair<int, Bytes> cases[] = {
        {1, {26}},          {5, {26}},         {9, {27}},          {3, {8, 209, 7}},
        {11, {28, 210, 7}}, {7, {29, 211, 7}}, {15, {30, 212, 7}},
    };
    for (const auto& [kind, start] : cases) {
        shs_instance_sync(client, new_crate().id, kind);
        EXPECT_EQ(sent(), frames({{start, crate()}})) << kind;
    }
    // The kinds 1, 5 and 9 leave no record, so the four others remain, in the order in which they
    // were synced.
    EXPECT_EQ(XServer_instanceN(client), 4);
    EXPECT_FALSE(XServer_instance_isfull(client, 1));
    EXPECT_TRUE(XServer_instance_isfull(client, 2));
    // A sync id is the wire id plus 1,000,000. The event is raised on the sending side too, with
    // the own player as the owner.
    EXPECT_EQ(calls().back(), "synced 1002004 of 7");
}

TEST_F(SyncedCrates, MisuseIsReportedAndKeepsWhatIsStaged) {
    const InstanceId id = new_crate().id;
    shs_instance_sync_var_add(client, "dropped", 1);
    // A sync of no instance is silently skipped, but it uses up what was staged: "dropped" appears
    // in no later message.
    shs_instance_sync(client, InstanceId::none, is_onetime);
    shs_instance_sync_var_add(client, "hp", 5);
    shs_instance_sync_var_add(client, 1, 5);
    shs_instance_sync(client, "crate", 1);
    shs_instance_sync(client, id, "1");
    // The kind 6 is refused, yet "depth" stays staged and travels with the next sync, like the hp
    // from before the errors.
    shs_instance_sync(client, id, 6, {"depth"});
    EXPECT_EQ(
        errors(),
        (Texts{
            "shs_instance_sync_var_add: Expected argument 1 to be a string. Please note variable names should be written with quotes.",
            "shs_instance_sync: Got a string as instance (argument 0), but it should be a real.",
            "shs_instance_sync: Expected the second argument to be a real, but got a string.",
            "shs_instance_sync: Invalid second argument. The argument should be is_onetime, is_extended, or is_full"}));
    EXPECT_EQ(sent(), Frames{});

    // Names in the list take their values from the instance. y is 20, and "mood", which it does
    // not have, is sent as 0.
    shs_instance_sync(client, id, is_onetime, {"y", "mood"});
    EXPECT_EQ(sent(), frames({{26, crate(4), record("hp", 5), record("depth", 0), record("y", 20),
                               record("mood", 0)}}));
    EXPECT_EQ(variables, (decltype(variables){{"hp", 5}, {"depth", 0}, {"y", 20}, {"mood", 0}}));
    // A one-time sync keeps no variables once its event is over.
    EXPECT_TRUE(instance_find(engine, id)->fields<SyncedFields>().variable_map.empty());
}

TEST_F(SyncedCrates, ThirteenVariablesTravelEachUnderItsOwnName) {
    std::map<std::string, Value> expected;
    Bytes records;
    for (int i = 0; i < 14; ++i) {
        const std::string name = "v" + std::to_string(i);
        shs_instance_sync_var_add(client, name, i);
        if (i < 13) {
            expected[name] = i;
            records = bytes_of({records, record(name, i)});
        }
    }
    shs_instance_sync(client, new_crate().id, is_onetime);
    // Thirteen is the limit. The one beyond it raises an error and is left out, and the rest still
    // go.
    EXPECT_EQ(errors(), Texts{"You cannot sync more than 13 variables!"});
    EXPECT_EQ(sent(), frames({{26, crate(13), records}}));

    variables.clear();
    const Instance& instance = received_crate({29, 2, u16(5), crate(13), records});
    EXPECT_EQ(variables, expected);
    EXPECT_EQ(shs_instance_get(client, instance.id, "v12"), 12);
    EXPECT_EQ(XServer_instance_varN(client, sync_id_of(5)), 13);
    // Places follow the order of the message. Sorted by name, v10 to v12 would come before v2 and
    // place 9 would be v6.
    EXPECT_EQ(XServer_instance_get_varname(client, sync_id_of(5), 9), "v9");
}

TEST_F(SyncedCrates, VariablesCanBeStagedBySlot) {
    // Slot 1 is filled before slot 0, but the message goes by slot number. Slots run from 0 to 12,
    // so 13 and -1 raise the two errors.
    XServer_instance_sync_set_variable_string(client, 1, "tag", "mine", 0.01);
    XServer_instance_sync_set_variable_real(client, 0, "hp", 3, 0.01);
    XServer_instance_sync_set_variable_real(client, 13, "beyond", 1, 0.01);
    XServer_instance_sync_set_variable_real(client, -1, "before", 1, 0.01);
    EXPECT_EQ(errors().size(), 2u);
    shs_instance_sync(client, new_crate().id, is_onetime);
    EXPECT_EQ(sent(), frames({{26, crate(2), record("hp", 3), record("tag", "mine")}}));
}

TEST_F(SyncedCrates, TheRoomIsToldFirstWhenTheServiceDoesNotKnowIt) {
    room_go_to(engine, RoomId{1});
    frame();
    shs_instance_sync(client, new_crate().id, is_onetime);
    // The service still has room 0. The new room must therefore go out ahead of the sync, whatever
    // the order of the calls was.
    EXPECT_EQ(self_variable(client, "room"), 0);
    EXPECT_THAT(sent(), testing::ElementsAre(bytes_of({3, record("room", 1)}),
                                             bytes_of({26, crate()}), testing::_, testing::_));
}

TEST_F(SyncedCrates, ChangedVariablesAreSentOncePerChangeAtTheirOwnPrecision) {
    const InstanceId id = new_crate().id;
    // The last argument is this variable's own precision: a change smaller than 0.5 is not worth a
    // message.
    shs_instance_sync_var_add(client, "hp", 3.2, 0.5);
    shs_instance_sync(client, id, is_full);
    EXPECT_EQ(sent(), frames({{29, u16(2001), crate(1), record("hp", 3.2)},
                              {61, u16(2001), record("hp", 3.2)}}));

    // An unchanged value is accepted, so the result is true even though nothing is sent.
    EXPECT_TRUE(shs_instance_set(client, id, "hp", 3.2));
    EXPECT_EQ(sent(), Frames{});
    shs_instance_set(client, id, "hp", 9);
    // 3.3 is within 0.5 of the synced 3.2 but not of the 9 set just before, so it gets a message
    // of its own. The sync id works as well as the instance id.
    shs_instance_set(client, sync_id_of(2001), "hp", 3.3);
    shs_instance_set(client, id, "tag", "mine");
    EXPECT_EQ(sent(), frames({{138, 2, "hp", 195},
                              {61, u16(2001), 2},
                              {61, u16(2001), 2},
                              {61, u16(2001), record("tag", "mine")}}));

    // A value received from elsewhere is stored without being sent on.
    deliver({61, u16(2001), record("tag", 4)});
    EXPECT_EQ(sent(), Frames{});
    EXPECT_EQ(shs_instance_get(client, id, "tag"), 4);
    EXPECT_EQ(shs_instance_get(client, id, "unset"), "");
}

TEST_F(SyncedCrates, ValuesKeepTheirKindAndTheOwnerReadsThePositionOfTheSync) {
    const InstanceId id = own_crate(is_extended).id;
    EXPECT_TRUE(shs_instance_set_string(client, id, "tag", "mine"));
    // Setting x or y goes out as a position message, here with the new x and the unchanged y. A
    // text is refused for them.
    EXPECT_TRUE(shs_instance_set_real(client, id, "x", 99));
    EXPECT_FALSE(shs_instance_set_string(client, id, "y", "far"));
    EXPECT_EQ(sent(), frames({{61, u16(2001), record("tag", "mine")},
                              {62, u16(2001), s32(99), s32(20), 128, 0, 0}}));

    const std::pair<std::string, Value> cases[] = {
        {"tag", "mine"}, {"x", 10}, {"room", 0}, {"unset", ""}};
    for (const auto& [name, value] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(shs_instance_get_real(client, id, name), value.real());
        EXPECT_EQ(shs_instance_get_string(client, id, name), value.text());
        EXPECT_EQ(shs_instance_isreal(client, id, name), value.is_number());
    }
}

TEST_F(SyncedCrates, MessagesAboutAnUnknownIdAreRemarkedOnOnlyInDebugMode) {
    for (const bool debug_mode : {false, true}) {
        // In the second pass this proves that the first, with debug mode off, logged nothing.
        EXPECT_EQ(debug_lines(), Texts{});
        engine.options.debug_mode = debug_mode;
        push({61, u16(5), record("hp", 1)});
        push({62, u16(5), s32(1), s32(1), 128, 0, 0});
        push({63, u16(5), 2});
        deliver({9, u16(5)});
    }
    EXPECT_EQ(debug_lines(), (Texts{"Server sent unknown syncID", "Server sent unknown syncID",
                                    "Received takeover-request for instance that does not exist.",
                                    "Destroy 1000005"}));
    EXPECT_EQ(XServer_instanceN(client), 0);
}

TEST_F(SyncedCrates, AnInstanceThatIsNotSyncedReadsNeutralAndSendsNothing) {
    // A one-time sync is not tracked, so its instance stands for one that has no sync: the owner
    // reads 0, and the client still counts as its owner.
    const InstanceId id = own_crate(is_onetime).id;
    EXPECT_EQ(shs_instance_get(client, id, "hp"), 0);
    EXPECT_EQ(shs_instance_get_owner(client, id), 0);
    EXPECT_TRUE(shs_instance_is_owner(client, id));
    EXPECT_FALSE(shs_instance_set(client, id, "hp", 1));
    EXPECT_EQ(debug_lines(),
              Texts{"shs_instance_set_*: Unknown instance " + std::to_string(number_of(id))});
    shs_instance_handover(client, id);
    shs_instance_sync_destroy(client, id);
    EXPECT_EQ(sent(), Frames{});
}

TEST_F(SyncedCrates, IdsStayInsideTheWindowAndASyncIsRefusedWhenItIsFull) {
    // Syncs an object without a local instance, which uses up ids without filling the room.
    const auto next_id = [&] {
        return XServer_instance_sync_ext(client, {.object = obj_crate}, 0);
    };
    for (int i = 1; i <= 1000; ++i) {
        // Ids start one above the lower end and wrap: 1 gives 2001, 999 gives 2999 and 1000 gives
        // 2000. An ASSERT stops at the first mismatch instead of reporting up to a thousand.
        ASSERT_EQ(number_of(next_id()), 1'002'000 + i % 1000);
    }
    shs_logout(client);
    log_in();
    // The window belongs to the login. Until a new one arrives, counting starts again at 1.
    EXPECT_EQ(next_id(), sync_id_of(1));

    client.setup.simple_mode = false;
    deliver({25, u16(65'533), u16(65'535)});
    // The upper end is the largest two-byte number, so the step after 65,535 has to lead back to
    // the lower end, 65,533, and not to 0.
    for (const std::uint16_t id : {65'534, 65'535, 65'533}) {
        EXPECT_EQ(next_id(), sync_id_of(id));
    }
    sent();
    // All three ids are taken. The sync is refused without a message and without the synced event.
    shs_instance_sync(client, new_crate().id, is_full, {"x"});
    EXPECT_EQ(sent(), Frames{});
    EXPECT_EQ(calls(), Texts{});
    // Ending one sync frees its id, and the search finds it as the single free one.
    shs_instance_sync_destroy_silent(client, sync_id_of(65'535));
    EXPECT_EQ(next_id(), sync_id_of(65'535));
}

TEST_F(SyncedCrates, AReceivedSyncMakesAnInstanceThatIsNotSyncedBack) {
    const Instance& once = received_crate(
        {27, 2, 0x02, obj_crate, 10, 20, 0x4C, record("image_alpha", 0.5), record("hp", "full")});
    EXPECT_EQ(once.position(), (Point{10, 16}));
    // A built-in name is applied to the instance itself, while other names are handed to the
    // event.
    EXPECT_EQ(once.image_alpha, 0.5);
    EXPECT_EQ(variables.at("hp"), "full");

    const Instance& extended = received_crate({28, 2, u16(5), crate(1), record("hp", 1)});
    // A one-time sync has no id and shows -1. Each creation comes before its synced event, and for
    // the extended one the instance still counts as created by sync during that event.
    EXPECT_EQ(calls(), (Texts{"created by sync", "synced -1 of 30", "created by sync",
                              "synced 1000005 of 30, still by sync"}));
    EXPECT_EQ(XServer_instanceID(client, 0), extended.id);
    EXPECT_EQ(shs_instance_get_owner(client, extended.id), bea);
    // An extended sync hands its variables to the event but does not keep them for later reads.
    EXPECT_EQ(shs_instance_get(client, extended.id, "hp"), "");
    EXPECT_FALSE(shs_instance_created_by_sync(client));
    EXPECT_EQ(sent(), Frames{});
}

TEST_F(SyncedCrates, NoPeerCanCreateAnUnknownObjectOrASecondServerObject) {
    object_define(engine, ObjectId{22}, {.parents = {obj_server}});
    int wire_id = 0;
    // The server object, a child of it, an object past those defined here and the extreme numbers:
    // each is sent once as a one-time and once as a full sync.
    for (const int object : {number_of(obj_server), 22, 0, 23, -1, INT32_MAX, INT32_MIN}) {
        push({26, 2, 0xC8, s32(object), 0x08});
        push({29, 2, u16(++wire_id), 0xC8, s32(object), 0x08});
    }
    deliver({61, u16(1), record("hp", 2)});
    shs_instance_handover_all(client);
    EXPECT_EQ(sent(), Frames{});
    // The single instance was there before, and its windows were set up once.
    EXPECT_EQ(engine.instances.all.size(), 1u);
    EXPECT_EQ(windows.inits, 1);
    // The full syncs are still recorded without an instance, so later messages about them, such as
    // the hp above, find their place.
    EXPECT_EQ(XServer_instanceN(client), wire_id);
    EXPECT_EQ(shs_instance_get(client, sync_id_of(1), "hp"), 2);
}

TEST_F(SyncedCrates, AFullSyncMovesWithItsOwnerAndChangesHands) {
    Instance& instance = received_crate({30, 2, u16(5), crate()});
    deliver({62, u16(5), s32(20), s32(20), 128, 3, 222});
    // The reported x is 20, but the instance has gone from 10 to 14: it approaches the position
    // instead of jumping there.
    EXPECT_EQ(instance.position(), (Point{14, 20}));
    EXPECT_EQ(instance.direction, 90);
    EXPECT_FALSE(shs_instance_is_owner(client, instance.id));

    shs_instance_handover_all(client);
    // Handing over is a request. Ownership moves when the service names the new owner, here the
    // reference 3, which is the own player.
    EXPECT_EQ(sent(), frames({{63, u16(5)}}));
    deliver({63, u16(5), 3});
    EXPECT_TRUE(shs_instance_is_owner(client, instance.id));
    // The field keeps the creator; the current owner has to be asked for with
    // shs_instance_is_owner.
    EXPECT_EQ(instance.fields<SyncedFields>().owner, bea);

    // From here on the client owns the instance, so its local moves are what the others get to
    // see.
    instance.move_to({500, 20});
    sent();
    EXPECT_EQ(sent(), frames({{62, u16(5), s32(500), s32(20), 128, 3, 222}}));
    instance.x += 3;
    frame();
    EXPECT_EQ(sent(), frames({{62, u16(5), s32(503), s32(20), 143, 0, 0}}));
    sent();
    // Once it stands still and that has been reported, no more positions are sent.
    EXPECT_EQ(sent(), Frames{});
}

TEST_F(SyncedCrates, AGoneInstanceEndsItsSyncUnlessItWentWithItsRoom) {
    instance_destroy(engine, own_crate(is_full));
    frame();
    EXPECT_EQ(sent(), frames({{9, u16(2001)}}));

    own_crate(is_full);
    own_crate(is_extended);
    // Both crates vanish with the room, but only the extended one, 2003, is ended for the others.
    // The full one, 2002, merely loses its local record.
    room_go_to(engine, RoomId{1});
    frame(2);
    EXPECT_EQ(sent(), frames({{3, record("room", 1)}, {9, u16(2003)}}));
    EXPECT_EQ(XServer_instanceN(client), 0);

    // The spark destroys itself in its create event, so the sync has no instance left to follow
    // and the client ends it at once.
    deliver({29, 2, u16(5), 0xC0, obj_spark, 0x08});
    EXPECT_EQ(debug_lines().back(), "failed to create is_full synced instance");
    EXPECT_EQ(sent(), frames({{9, u16(5)}}));
}

TEST_F(SyncedCrates, EndingASyncDestroysTheInstanceOnlyOnTheOtherClients) {
    const InstanceId own = own_crate(is_extended).id;
    // Ends the sync for the others; the crate itself stays in the local room.
    shs_instance_sync_destroy(client, own);
    // The id is kept instead of the reference, because the instance is about to be destroyed.
    const InstanceId theirs = received_crate({8, 2, u16(5), crate()}).id;
    push({9, u16(5)});
    push({9, u16(99)});
    // This sync begins and ends before the next frame. Its instance must not be left over, and the
    // unknown id 99 above must do no harm.
    push({8, 2, u16(6), crate()});
    push({9, u16(6)});
    EXPECT_EQ(sent(), frames({{9, u16(2001)}}));
    EXPECT_NE(instance_find(engine, own), nullptr);
    EXPECT_EQ(instance_find(engine, theirs), nullptr);
    EXPECT_EQ(instances_of(engine, obj_crate).size(), 1u) << "one that ended at once stayed behind";
    EXPECT_EQ(XServer_instanceN(client), 0);
}

TEST_F(SyncedCrates, AnIdThatEndsAndReturnsWithinAFrameLeavesOneInstance) {
    push({8, 2, u16(5), crate()});
    push({9, u16(5)});
    // The same id begins, ends and begins again in one frame. The end must remove the first crate
    // and leave the second, which the record then points to.
    const Instance& latest = received_crate({8, 2, u16(5), crate()});
    EXPECT_EQ(instances_of(engine, obj_crate).size(), 1u);
    EXPECT_EQ(XServer_instanceID(client, 0), latest.id);
    EXPECT_EQ(sent(), Frames{});
}

} // namespace
} // namespace tolvane
