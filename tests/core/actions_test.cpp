/*
 * Checks how queued actions reach the scripts that were set for them. The tests queue actions with
 * `XAction` or `XAction1`, run frames, and compare the calls, errors and messages recorded on the
 * way. Several callbacks use the queue while it is being worked through, which fixes what a script
 * may do to its own action and to those behind it.
 */
#include "support/peer/scripted_peer.h"

#include <gmock/gmock.h>

namespace tolvane {
namespace {

struct ActionQueue : testing::Test, ScriptedPeer {
    ActionQueue() { connect(); }

    // Wraps C++ code as a script, for callbacks that have to act on the queue and not just record
    // their call.
    ScriptId script_doing(std::function<void()> work) {
        return engine.scripts.add({"work", [work](auto) {
                                       work();
                                       return Value();
                                   }});
    }

    void queue_many(int count) {
        for (; count > 0; --count) {
            XAction(client, ActionType::vs_begin);
        }
    }
};

TEST_F(ActionQueue, EachActionReachesItsOwnScriptInOrder) {
    shs_script_set_session_change(client, recorder("session"));
    shs_script_set_vs_begin(client, recorder("begin"));
    shs_script_set_data_update_result(client, recorder("data"));
    // The actions are queued in another order than their scripts were set, and the calls must
    // follow the queue. `vs_end` has no script and passes silently, while the unknown 5 gives an
    // error and does not stop the actions after it.
    XAction(client, ActionType::data_update_result, -3);
    XAction(client, ActionType::vs_end);
    XAction(client, ActionType{5});
    XAction(client, ActionType::session_changed, 12);
    XAction(client, ActionType::vs_begin);
    frame();
    EXPECT_EQ(calls(), (Texts{"data(-3)", "session(12)", "begin()"}));
    EXPECT_EQ(errors(), Texts{"Unknown action ID: 5"});
}

TEST_F(ActionQueue, TheGettersReadTheFrontAndAreNeutralBeyondIt) {
    Action& action = XAction1(client, ActionType::sync_once, 9, 255);
    action.arguments.emplace_back("hello");
    action.names = {"colour", "text"};
    XAction(client, ActionType::vs_end);

    EXPECT_EQ(shs_action_get_sender(client), 9);
    EXPECT_EQ(shs_action_get_argument(client, 0), 255);
    EXPECT_EQ(shs_action_get_argument_string(client, 0), "255");
    EXPECT_EQ(shs_action_get_argument(client, 1), "hello");
    EXPECT_EQ(shs_action_get_argument_name(client, 1), "text");
    // The action has the arguments 0 and 1, so these are the nearest indices outside on either
    // side.
    for (const int outside : {-1, 2}) {
        EXPECT_EQ(shs_action_get_argument(client, outside), "");
        EXPECT_EQ(shs_action_get_argument_name(client, outside), "");
    }
    // The result is the number of actions left: one of two, then none, and still none on an empty
    // queue.
    EXPECT_EQ(shs_action_goto_next(client), 1);
    EXPECT_EQ(shs_action_goto_next(client), 0);
    EXPECT_EQ(shs_action_goto_next(client), 0);
    EXPECT_EQ(shs_action_get_id(client), ActionType::none);
}

TEST_F(ActionQueue, ACallbackMayQueueAndStepWithoutANestedDispatch) {
    shs_script_set_vs_end(client, recorder("end"));
    shs_script_set_vs_begin(client, script_doing([&] {
                                XAction(client, ActionType::vs_end);
                                // The inner step returns without handling anything: the front is
                                // still `vs_begin`, and `end` has not run. The new action is
                                // handled later in the same frame.
                                shs_step(client);
                                EXPECT_EQ(shs_action_get_id(client), ActionType::vs_begin);
                                EXPECT_EQ(calls(), Texts{});
                            }));
    queue_many(1);
    frame();
    EXPECT_EQ(calls(), Texts{"end()"});
}

TEST_F(ActionQueue, ACallbackThatMovesOnHandlesItsOwnActionOnly) {
    Texts seen;
    int left = -1;
    shs_script_set_session_change(client, script_doing([&] {
                                      seen.push_back(std::to_string(shs_action_get_sender(client)));
                                      // The first callback gets 2 here and the second gets 1, as
                                      // `vs_begin` alone is left by then. `left` keeps the later
                                      // value.
                                      left = shs_action_goto_next(client);
                                      EXPECT_EQ(shs_action_get_id(client), ActionType::none);
                                  }));
    shs_script_set_vs_begin(client, recorder("begin"));
    XAction(client, ActionType::session_changed, 1);
    XAction(client, ActionType::session_changed, 2);
    XAction(client, ActionType::vs_begin);
    frame();
    EXPECT_EQ(seen, (Texts{"1", "2"}));
    EXPECT_EQ(left, 1) << "the action of the second callback still waited";
    EXPECT_EQ(calls(), Texts{"begin()"});
    EXPECT_TRUE(client.actions.queue.empty());
}

TEST_F(ActionQueue, ACallbackThatSkipsTheRestInALoopEmptiesTheQueueAndEnds) {
    std::vector<int> left;
    shs_script_set_session_change(client, script_doing([&] {
                                      // The bound of 10 ends the loop even if the count were never
                                      // to reach 0.
                                      for (int most = 10; most > 0; --most) {
                                          left.push_back(shs_action_goto_next(client));
                                          if (left.back() == 0) {
                                              break;
                                          }
                                      }
                                      XAction(client, ActionType::vs_end);
                                  }));
    shs_script_set_vs_begin(client, recorder("begin"));
    shs_script_set_vs_end(client, recorder("end"));
    XAction(client, ActionType::session_changed, 1);
    XAction(client, ActionType::session_changed, 2);
    XAction(client, ActionType::vs_begin);
    XAction(client, ActionType::vs_end);
    frame();
    // Four actions were queued, so the first callback counts down from 3, and the second session
    // action runs no script.
    EXPECT_EQ(left, (std::vector{3, 2, 1, 0}));
    EXPECT_EQ(calls(), Texts{"end()"}) << "only what the callback queued afterwards is handled";
    EXPECT_TRUE(client.actions.queue.empty());
}

TEST_F(ActionQueue, AFrameHandlesTenThousandAtMost) {
    const Texts hung{"Aplication hung on retrieving DLL action-info."};
    queue_many(9'999);
    frame();
    EXPECT_EQ(errors(), Texts{});
    // Ten thousand are all handled and still give the error, which comes from reaching the limit.
    // With 10,001, one is left over.
    queue_many(10'000);
    frame();
    EXPECT_EQ(errors(), hung);
    queue_many(10'001);
    frame();
    EXPECT_EQ(errors(), hung);
    EXPECT_EQ(client.actions.queue.size(), 1u);
}

TEST_F(ActionQueue, ASetterKeepsItsScriptWhenGivenNone) {
    const ScriptId kept = recorder("kept");
    shs_script_set_kick(client, kept);
    // A text, `none` and a huge number are each refused with an error, and the script set before
    // them stays.
    shs_script_set_kick(client, "kick");
    shs_script_set_kick(client, ScriptId::none);
    shs_script_set_kick(client, 1e300);
    using testing::StartsWith;
    EXPECT_THAT(errors(), testing::ElementsAre(StartsWith("When calling a shs_script_* funcion"),
                                               StartsWith("server_script_*: "),
                                               StartsWith("server_script_*: ")));
    EXPECT_EQ(client.callbacks.script_kick, kept);
}

TEST_F(ActionQueue, NoticesObeyTheMaskAndWaitTwoSecondsAfterALogin) {
    const auto notices = [&] {
        using enum Notice;
        for (const Notice notice : {logged_in, logged_out, friend_online, friend_offline}) {
            show_notice(client, notice, "Bea");
        }
        // Emptying the list lets each check see just the messages of its own call.
        return std::exchange(windows.messages, {});
    };
    shs_login_execute(client, ScriptId::none);
    // With the single frame below this makes 120, which is two seconds at 60 frames a second.
    frame(119);
    EXPECT_EQ(notices(), Texts{});
    frame();
    EXPECT_EQ(notices(),
              (Texts{"Bea logged in", "Bea logged out", "Bea is online", "Bea is offline"}));

    // 17 lets the two login notices through. The text "all" is refused with the one error and
    // leaves 17 in force.
    shs_message_reporting(client, 17);
    shs_message_reporting(client, "all");
    EXPECT_EQ(errors().size(), 1u);
    EXPECT_EQ(notices(), (Texts{"Bea logged in", "Bea logged out"}));
}

} // namespace
} // namespace tolvane
