/*
 * Simulates players at their machines, together with the service they share. Each WindowUser owns
 * an engine with one persistent server object whose events call into the client, and it turns
 * clicks, keys and typing into input for its machine. WindowsWorld advances all users and the
 * service in step, so every action here that needs time goes through world.frames(). A user has to
 * be attached to the service before requests such as make_account() can be answered.
 */
#include "windows/window_user.h"

#include "ui/tree.h"
#include "utf8/utf8.h"

#include <utility>

namespace tolvane {
namespace {

constexpr ObjectId server_object{0};

// Some texts contain markup, hashes and backslashes on purpose, so that windows which fail to
// escape them show it.
service::Settings service_settings() {
    return {
        .achievements = {{"first", "Place a block"},
                         {"house", "Build a house"},
                         {"tags", "@c_text </label><b>, [x] \\o/ #1"}},
        .statistics = {{"placed", "Blocks placed"}, {"walked", "Miles #walked, on <land>"}},
        .highscore_lists = {{best_builders, "Best builders"}, {fastest_diggers, "<Diggers> #1"}}};
}

/// The leaf below `id` that shows `label` inside the picture; null if there is none.
const Element* find_key(const Ui& ui, ElementId id, std::string_view label) {
    const Element& element = ui.elements[id];
    // The position matters because key sets that have slid out of the picture still have their
    // keys. Without it a click could go to a key that is not on show.
    if (element.style->tag_name == "button" && element.text == label &&
        picture_area.contains(element.area().centre())) {
        return &element;
    }
    for (const ElementId child : element.children) {
        if (const Element* found = find_key(ui, child, label)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

WindowUser::WindowUser(WindowsWorld& whole, Canvas* canvas)
    : world(whole), engine(machine.host_with(canvas ? *canvas : machine.canvas, machine.network)) {
    // The handlers capture this, so a WindowUser must stay at its address for as long as its
    // engine runs.
    Events events;
    events.create = [this](Instance&) { shs_init(client, server_object); };
    events.game_start = [this](Instance&) {
        shs_settings(client, false, 1, ObjectId::none, ObjectId::none);
    };
    events.step = [this](Instance&) { shs_step(client); };
    events.network = [this](Instance&) { shs_network(client); };
    events.draw = [this](Instance&) { shs_draw(client); };
    for (int number = 0; number < user_event_count; ++number) {
        events.user[number] = [this, number](Instance&) { user_events.push_back(number); };
    }
    object_define(engine, server_object, {.name = "server", .persistent = true, .events = events});
    engine.rooms.add({.color = rgb(63, 169, 245), .placements = {{server_object}}});
    engine_start(engine);
    // Available only after engine_start() has created the room's instances. The id is kept and
    // looked up again when the instance is needed.
    server = instance_first(engine, server_object)->id;
}

Element& WindowUser::element(WindowType type, std::string_view name) {
    const ElementId id = window_find(windows, type, name);
    // A misspelt name ends the test with an exception instead of reading an element that does not
    // exist.
    if (id == ElementId::none) {
        throw std::out_of_range("No element " + std::string(name));
    }
    return windows.ui.elements[id];
}

std::string WindowUser::focus() const {
    const ElementId id = windows.ui.input.focus_item;
    return id == ElementId::none ? "" : windows.ui.elements[id].name;
}

Texts WindowUser::errors() {
    // Hands over the errors and empties the list, so a second call reports only what came since.
    return std::exchange(machine.dialogs.errors, {});
}

void WindowUser::click_at(Point position) {
    machine.system.click(position);
    world.frames(2);
}

void WindowUser::click(WindowType type, std::string_view name) {
    click_at(element(type, name).area().centre());
}

void WindowUser::tap(Key key) {
    machine.system.tap(key);
    world.frames(2);
}

void WindowUser::type(std::string_view text) {
    machine.system.type(text);
    world.frames(1);
}

void WindowUser::fill_in(const Texts& texts) {
    for (const std::string& text : texts) {
        type(text);
        // Compares addresses and not contents. A form ends with the same password twice, and
        // comparing the texts would leave out the Tab between them.
        if (&text != &texts.back()) {
            tap(Key::tab);
        }
    }
}

bool WindowUser::press_key(std::string_view label) {
    const Element* key = find_key(windows.ui, window_root(windows, wt_keyboard), label);
    if (key) {
        click_at(key->area().centre());
    }
    return key != nullptr;
}

void WindowUser::type_on_screen(std::string_view text) {
    // Waits 32 frames for the new set to slide in, but none if the key is not on show, as when
    // that set is already there.
    const auto show_set = [this](std::string_view key) { world.frames(press_key(key) ? 32 : 0); };
    for (const char character : text) {
        // Keys are labelled in upper case and with escaped text, so "a" is looked up as "A".
        const std::string label = text_escape(upper_case({&character, 1}));
        if (std::isupper(character)) {
            // Shift is looked for among the letters, so that set is brought back first.
            show_set("ABC");
            ASSERT_TRUE(press_key("Shift"));
        }
        bool typed = press_key(label);
        // The set on show was tried above. The others are brought in one after another until one
        // has the key.
        for (const char* set : {"ABC", "123", "+=%"}) {
            if (!typed) {
                show_set(set);
                typed = press_key(label);
            }
        }
        ASSERT_TRUE(typed) << "No key for " << character;
    }
}

void WindowUser::make_account(std::string_view name) {
    shs_register(client, name, good_password, good_password, std::string(name) + "@mail.example",
                 ScriptId::none);
    world.frames(4);
    ASSERT_EQ(shs_register_errorcode(client), 1);
}

void WindowUser::log_in(std::string_view name) {
    // Registers the name first, so it must not have an account yet.
    make_account(name);
    shs_login_set_username(client, name);
    shs_login_set_password(client, good_password);
    shs_login_execute(client, ScriptId::none);
    world.frames(4);
    ASSERT_TRUE(shs_info_isloggedin(client));
}

WindowsWorld::WindowsWorld() : service(service_settings()) {}

WindowUser& WindowsWorld::join(Canvas* canvas) {
    WindowUser& user = users.emplace_back(*this, canvas);
    // The engine has already started at this point. The four frames below then run for every user
    // in the world, not just the new one.
    service.attach(user.machine.network);
    frames(4);
    return user;
}

void WindowsWorld::frames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        for (WindowUser& user : users) {
            user.machine.system.tick();
            engine_frame(user.engine);
        }
        // Ticks after all users have had their frame, so what they sent is handled in the same
        // round and the answer is read in the next one at the earliest.
        service.tick();
    }
}

void WindowsWorld::store_score(int list, std::string_view name, double score) {
    // Goes straight into the store, so no player has to log in. The values are bound to
    // placeholders, so a name with quotes is stored as it is.
    service.hub().store.write("INSERT INTO highscores (list, name, score) VALUES (?, ?, ?)",
                              {std::int64_t{list}, name, score});
}

std::string bare_document(std::string_view markup) {
    // Defines just enough for a valid document. The style "none" is empty, so windows open and
    // close without animation, and "box" gives an element a size of 100 by 100 to click on.
    return "<constants></constants><styles>none:{} box:{width:100;height:100;}</styles>"
           "<layout><canvas open[none] close[none]>" +
           std::string(markup) + "</canvas></layout>";
}

std::string fatal_error_of(const std::function<void()>& action) {
    try {
        action();
    } catch (const FatalError& error) {
        // Only FatalError is caught. An action that succeeds yields an empty string, which fails a
        // comparison with the expected message.
        return error.what();
    }
    return "";
}

} // namespace tolvane
