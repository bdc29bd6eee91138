/*
 * Runs a window document and a few player gestures through the interface on a headless machine.
 * The bytes of an input up to the first zero are the document, and those behind it spell gestures.
 * A document that the loader refuses ends the run at once. One that loads is shown, gets a frame
 * for each gesture, goes through the later states and is destroyed, after which no surface may be
 * left. The seeds are put together in this same form.
 */
#include "core/wire/strings.h"
#include "engine/engine.h"
#include "fuzz/cues.h"
#include "fuzz/targets.h"
#include "support/headless_host.h"
#include "ui/document.h"
#include "ui/drawing.h"
#include "ui/step.h"
#include "ui/tree.h"
#include "ui/tween.h"
#include "ui/ui.h"
#include "windows/documents.h"

namespace tolvane {
namespace {

// With the later states and the last frame, a window lives for at most 24 + 4 + 1 = 29 frames,
// however long the input is.
constexpr int most_gestures = 24;

/// After the gestures, one of these is played in each frame.
constexpr Slot later_states[] = {Slot::on_special, Slot::on_error, Slot::on_unerror,
                                 Slot::on_close};

/// Small enough to change quickly, with every kind of element and most of the language.
constexpr std::string_view sampler = R"(<constants>@a:"Words # and more words";@b:$80ff;</constants>
<styles>s:{width:max;height:90;padding:4;background:@b;border-size:2;drop-shadow:3;
t:{x-offset:0.5;width:preferred;alpha:0.5;tween-speed:0.1;tween-type:shake;}}</styles>
<layout><container open[s]><textbox name[x] style[s] property[tip-text='Name',length-limit=9]/>
<scrollbox style[s]><multielement hover[s.t] unhover[s]><arrow style[s]/>
<button style[s] property[text-wrapping=true,background-sprite=0]>@a</button></multielement>
<label property[height=400] error[s.t]>Text</label></scrollbox><textbox style[s]/>
</container></layout>)";

void run_frame(Ui& ui, ElementId root) {
    input_update(ui.engine);
    wle_tick(ui, root, picture_area);
    // Nothing here acts on the events. They are taken out so that none is carried over into the
    // next frame.
    while (!wle_event_empty(ui)) {
        wle_event_dequeue(ui);
    }
    wle_draw(ui, root, 1, true);
}

/// None for a document that is refused.
ElementId load(Ui& ui, std::string_view document) {
    try {
        return wle_load(ui, document);
    } catch (const FatalError&) {
        return ElementId::none;
    }
}

void use_window(Ui& ui, ElementId root, wire::Reader& in, ScriptedSystem& player) {
    wle_show(ui, root);
    // Each gesture gets a tick and a frame of its own, so a press and its release are never merged
    // into one frame.
    for (int count = 0; count < most_gestures && in.remaining() > 0; ++count) {
        read_player_input(in, player);
        player.tick();
        run_frame(ui, root);
    }
    for (const Slot state : later_states) {
        run_frame(ui, root);
        wle_perform(ui, root, state, true);
    }
    // The loop draws before it performs a state, so the last one, on_close, still needs this
    // frame.
    run_frame(ui, root);
}

void play(wire::ByteSpan input) {
    HeadlessHost machine;
    machine.canvas.recording = false;
    Engine engine(machine.host());
    engine.sprites.add({.name = "spr_any", .width = 32, .height = 16});
    Ui ui = wle_init(engine);

    // The bytes "ab", 0, 5 give a length of 2 and leave the 5 for the gestures. Without a zero the
    // whole input is the document.
    const auto length = std::ranges::find(input, 0) - input.begin();
    wire::Reader in(input);
    const ElementId root = load(ui, wire::XShs_buffer_readchars(in, length));
    if (root == ElementId::none) {
        return;
    }
    // Steps over the zero, which would otherwise be read as the first gesture.
    in.u8();
    try {
        use_window(ui, root, in, machine.system);
    } catch (const FatalError& error) {
        // The one fault of a document that shows only once the tween runs.
        if (!std::string_view(error.what()).starts_with("Unknown tween type ")) {
            throw;
        }
    }
    wle_destroy(ui, root, false);
    // This is reached after the tween error as well, so a window that broke off in mid-frame must
    // give back its surfaces too.
    if (!machine.canvas.surfaces.empty()) {
        throw std::runtime_error("A surface has outlived its window");
    }
}

Bytes with_gestures(std::string_view document, std::uint16_t x, std::uint16_t y) {
    const auto at = [&](Gesture gesture, int down) {
        return bytes_of({gesture, u16(x), u16(static_cast<std::uint16_t>(y + down))});
    };
    // The second press is a drag: with y at 20 it goes down at 150, and moves to 120 before it is
    // released.
    return bytes_of({chars(document), 0, at(Gesture::press, 0), at(Gesture::release, 0),
                     bytes_of({Gesture::type, chars("ab c"), 0}),
                     bytes_of({Gesture::key_down, Key::left, Gesture::key_down, Key::backspace}),
                     bytes_of({Gesture::key_down, Key::tab}), at(Gesture::press, 130),
                     at(Gesture::move, 100), at(Gesture::release, 100),
                     bytes_of({Gesture::wheel, 1})});
}

std::vector<Bytes> seeds() {
    std::vector<Bytes> all{with_gestures(sampler, 200, 20)};
    for (std::size_t type = 0; type < window_type_count; ++type) {
        all.push_back(with_gestures(built_in_document(static_cast<WindowType>(type)), 700, 300));
    }
    return all;
}

} // namespace

const FuzzTarget document_target{"document", play, seeds};

} // namespace tolvane
