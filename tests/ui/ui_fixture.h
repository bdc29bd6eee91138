// One window on a headless host, driven frame by frame. Its text is 8 by 20 pixels a character.
#pragma once

#include "engine/engine.h"
#include "support/headless_host.h"
#include "support/picture/picture.h"
#include "ui/document.h"
#include "ui/drawing.h"
#include "ui/slots.h"
#include "ui/tree.h"
#include "ui/tween.h"
#include "ui/ui.h"

#include <gmock/gmock.h>

#include <ostream>

namespace tolvane {

using testing::ElementsAre;
using testing::IsEmpty;

inline void PrintTo(const Rect& area, std::ostream* out) {
    *out << '(' << area.left << ", " << area.top << ")-(" << area.right << ", " << area.bottom
         << ')';
}

inline void PrintTo(const Value& value, std::ostream* out) {
    *out << to_text(value);
}

inline std::string document(const std::string& layout, const std::string& styles = "",
                            const std::string& constants = "") {
    return "<constants>" + constants + "</constants><styles>" + styles + "</styles><layout>" +
           layout + "</layout>";
}

inline std::string repeated(std::string_view text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) {
        all += text;
    }
    return all;
}

/// The text of the fatal error that `action` ends in.
inline std::string fatal_error_of(const std::function<void()>& action) {
    try {
        action();
    } catch (const FatalError& error) {
        return error.what();
    }
    return "no error";
}

struct FakeKeyboard final : OnScreenKeyboard {
    bool open = false;

    bool keyboard_is_open() const override { return open; }
    void open_keyboard() override { open = true; }
};

struct UiTest : testing::Test {
    explicit UiTest(Canvas* canvas = nullptr)
        : engine(machine.host_with(canvas ? *canvas : machine.canvas, machine.network)) {
        user.move_pointer({1400, 760});
    }

    HeadlessHost machine;
    ScriptedSystem& user = machine.system;
    Engine engine;
    FakeKeyboard keyboard;
    Ui ui = wle_init(engine, &keyboard);
    ElementId root = ElementId::none;
    Rect window = picture_area;
    std::vector<std::string> events; ///< "name event", for the elements that have a name.

    /// Loads `children` inside a canvas.
    void load(const std::string& children, const std::string& styles = "") {
        root = wle_load(ui, document("<canvas>" + children + "</canvas>", styles));
    }

    ElementId id(std::string_view name) const { return wle_find(ui, root, name); }
    Element& the(std::string_view name) { return ui.elements[id(name)]; }

    void frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            user.tick();
            input_update(engine);
            engine.host.canvas.begin_frame(white);
            engine.host.canvas.set_view(picture_area, picture_area);
            wle_tick(ui, root, window);
            log_events();
            wle_draw(ui, root, 1, true);
            engine.host.canvas.end_frame();
        }
    }

    std::vector<std::string> take_events() { return std::exchange(events, {}); }

    /// What the last frame drew of one kind.
    std::vector<DrawCall> drawn(DrawCall::Kind kind) const {
        std::vector<DrawCall> calls = machine.canvas.calls;
        std::erase_if(calls, [&](const DrawCall& call) { return call.kind != kind; });
        return calls;
    }

private:
    void log_events() {
        for (; !wle_event_empty(ui); wle_event_dequeue(ui)) {
            const std::string& name = ui.elements[wle_event_element(ui)].name;
            if (!name.empty()) {
                events.push_back(name + ' ' + std::string(name_of(wle_event_name(ui))));
            }
        }
    }
};

/// A base, so that the picture exists before the engine that draws on it.
struct WithPicture {
    Picture picture;
};

/// The same through the real renderer and its fonts.
struct UiPictureTest : WithPicture, UiTest {
    UiPictureTest() : UiTest(&picture.canvas()) {}
};

} // namespace tolvane
