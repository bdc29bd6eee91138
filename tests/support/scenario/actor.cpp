/*
 * Plays one game by feeding pointer, key and dialog input to its headless machine and then running
 * the whole scenario until that input has had its effect. Clicks and taps run two frames, and
 * longer steps wait for a condition or throw when it doesn't come. Dialog answers have to be in
 * place before the click or key that opens the dialog, since the dialog opens while those frames
 * run.
 */
#include "support/scenario/actor.h"

#include "game/avatar/avatar.h"
#include "support/scenario/scenario.h"

namespace tolvane {

Actor::Actor(Scenario& whole, std::uint64_t seed) : scenario(whole), options{.seed = seed} {}

void Actor::launch() {
    quit();
    runner.emplace(machine.host_with(*canvas, *network), options, settings);
}

void Actor::launch_to_login() {
    launch();
    wait_for(rm_login);
}

void Actor::quit() {
    if (running()) {
        // Closing the window only asks the program to end. `frame` drops the runner once the
        // program reports that it is done, and until then the other games run on too.
        machine.system.close_window();
        scenario.run_until("the program to end", [&] { return !running(); });
    }
}

void Actor::frame() {
    // The machine ticks even while no program runs on it.
    machine.system.tick();
    if (runner && !runner->frame()) {
        runner.reset();
    }
}

Point Actor::on_screen(Point in_room) {
    // Goes through the first view as it is now, so the result is out of date once that view moves.
    const View view = room_views(engine())[0];
    return map_point(in_room, view.area, view.port);
}

void Actor::click_at(Point in_room) {
    machine.system.click(on_screen(in_room));
    scenario.run(2);
}

void Actor::click(ObjectId object) {
    const Instance* instance = instance_first(engine(), object);
    if (!instance) {
        throw std::runtime_error("No " + engine().objects.find(object)->name + " to click in " +
                                 room_current(engine()).name);
    }
    click_at(instance_bounds(engine(), *instance).value().centre());
}

void Actor::tap(Key key) {
    machine.system.tap(key);
    scenario.run(2);
}

void Actor::fill_in(ObjectId object, std::optional<std::string> answer) {
    // Replaces any answers left over from before. An empty optional stands for cancelling.
    machine.dialogs.prompt_answers = {std::move(answer)};
    click(object);
}

void Actor::say(std::string_view entry) {
    machine.dialogs.prompt_answers = {std::string(entry)};
    tap(Key::enter);
    scenario.settle();
}

void Actor::wait_for(RoomId wanted) {
    const std::string name = engine().rooms.find(wanted)->name;
    scenario.run_until(name, [&] { return room() == wanted; });
    // One more frame, so that the caller starts in a room that has already run.
    scenario.run();
}

void Actor::fill_in_credentials(std::string_view name, std::string_view password) {
    fill_in(obj_textbox_username, std::string(name));
    fill_in(obj_textbox_password, std::string(password));
}

void Actor::try_register(std::string_view name, std::string_view password) {
    fill_in_credentials(name, password);
    click(obj_button_register);
    scenario.settle();
}

void Actor::try_log_in(std::string_view name, std::string_view password) {
    fill_in_credentials(name, password);
    click(obj_button_login);
    scenario.settle();
}

void Actor::log_in(std::string_view name, std::string_view password) {
    try_log_in(name, password);
    wait_for(rm_worlds);
}

void Actor::open_tab(RoomId screen) {
    // Any room other than the store and the quests leads to the worlds tab.
    const ObjectId tab = screen == rm_store    ? obj_button_menu_store
                         : screen == rm_quests ? obj_button_menu_qr
                                               : obj_button_menu_world;
    // Waits for this very tab instance to vanish. Waiting for the room instead would end at once
    // if the tab leads to the room that is already open.
    const InstanceId pressed = instance_first(engine(), tab)->id;
    click(tab);
    scenario.run_until("the tab to open", [&] { return !instance_find(engine(), pressed); });
    scenario.run();
}

void Actor::log_out() {
    click(obj_button_menu_logout);
    wait_for(rm_login);
}

void Actor::enter_world(std::string_view name) {
    fill_in(obj_textbox_world_name, std::string(name));
    machine.dialogs.question_answers = {true};
    click(obj_button_world_enter);
    wait_for_avatar();
    // A world that is already active may leave the answer unused; a later question would then take
    // it.
    machine.dialogs.question_answers.clear();
}

void Actor::wait_for_avatar() {
    scenario.run_until("the avatar", [&] { return avatar_find(game()) != nullptr; });
    scenario.settle();
}

void Actor::leave_world() {
    tap(Key::escape);
    wait_for(rm_worlds);
}

std::vector<std::string> Actor::chat() {
    std::vector<std::string> texts;
    for (const ChatBoxLine& line : game().chat.lines) {
        if (!line.text.empty()) {
            // The chat box holds its newest line first, so inserting at the front turns the order
            // round: "b", "a" becomes "a", "b". Empty lines are left out.
            texts.insert(texts.begin(), line.text);
        }
    }
    return texts;
}

} // namespace tolvane
