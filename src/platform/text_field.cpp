/*
 * Edits, points at and paints a single line of text. Places in the line are counted in characters
 * and turned into distances by the caret stops, which are measured anew from the shown text on
 * each call. Pointing and painting both scroll first, so that a click is matched against the same
 * part of the line that is painted.
 */
#include "platform/text_field.h"

#include "platform/look.h"
#include "platform/sdl.h"
#include "utf8/utf8.h"

#include <cmath>

namespace tolvane {
namespace {

constexpr double text_size = 27;
constexpr double padding = 20;

// A masked text gets one dot for each character, so the editor's caret and selection fit the dots
// as they fit the text.
std::string shown_text(const TextField& field) {
    if (field.echo == Dialogs::Echo::plain) {
        return field.editor.text;
    }
    std::string dots;
    for (std::size_t count = utf8_length(field.editor.text); count > 0; --count) {
        dots += "●";
    }
    return dots;
}

/// How far from the start of `text` each place of the caret is.
std::vector<double> caret_stops(Canvas& canvas, std::string_view text) {
    const Font font = house_font(text_size);
    // There is one stop more than there are characters, and so one even for an empty text. Widths
    // of 10, 12 and 9 give the stops 0, 10, 22 and 31.
    std::vector<double> stops{0};
    for (std::size_t end = 0; end < text.size();) {
        const std::size_t start = end;
        utf8_next(text, end);
        stops.push_back(stops.back() + canvas.text_width(font, text.substr(start, end - start)));
    }
    return stops;
}

/// Brings the caret into view, and leaves no room unused. Returns the last stop in view.
std::size_t scroll(TextField& field, const std::vector<double>& stops) {
    const double room = field.area.width() - 2 * padding;
    // The earliest stop from which everything up to `last` fits. With stops 10 apart and a room of
    // 25, showing up to stop 4 means starting at 40 - 25 = 15 or later, which is stop 2.
    const auto first_to_show = [&](std::size_t last) -> std::size_t {
        return std::lower_bound(stops.begin(), stops.end(), stops[last] - room) - stops.begin();
    };
    const std::size_t caret = field.editor.caret;
    // The lower bound keeps the caret from leaving on the right. The upper one keeps it from
    // leaving on the left and stops the scrolling once the end of the line is in view. The bounds
    // are in order as long as the room is not negative.
    field.first_shown = std::clamp(field.first_shown, first_to_show(caret),
                                   std::min(caret, first_to_show(stops.size() - 1)));
    return std::upper_bound(stops.begin(), stops.end(), stops[field.first_shown] + room) -
           stops.begin() - 1;
}

/// Says whether all of the clipboard went in.
bool paste(LineEditor& editor) {
    const Owned<char, SDL_free> text(SDL_GetClipboardText());
    // An empty clipboard counts as having gone in whole, so it does not light the ring.
    return !text || *text == '\0' || editor_insert(editor, text.get());
}

} // namespace

void field_type(TextField& field, const WindowEvent& event) {
    LineEditor& editor = field.editor;
    const auto is_shortcut = [&](char letter) {
        return event.control && event.key == key_of(letter);
    };
    field.at_limit = false;
    if (event.kind == InputEvent::Kind::text) {
        field.at_limit = !editor_insert(editor, event.text);
    } else if (is_shortcut('V') || (event.shift && event.key == Key::insert)) {
        field.at_limit = !paste(editor);
    } else if (!is_shortcut('C') && !is_shortcut('X')) {
        // Copy and cut are kept from the editor even when they can do nothing, as with a masked
        // text or no selection.
        editor_press(editor, event);
    } else if (field.echo == Dialogs::Echo::plain && editor.caret != editor.anchor) {
        SDL_SetClipboardText(std::string(editor_selection(editor)).c_str());
        if (is_shortcut('X')) {
            // Inserting nothing in place of the selection is what cuts it.
            editor_insert(editor, "");
        }
    }
}

void field_point(TextField& field, Canvas& canvas, double x, bool selecting) {
    const std::vector<double> stops = caret_stops(canvas, shown_text(field));
    scroll(field, stops);
    // From a place in the picture to a distance from the start of the text. With the area at 100
    // and a first shown stop of 50, an x of 150 becomes 150 - 100 - 20 + 50 = 80.
    const double wanted = x - field.area.left - padding + stops[field.first_shown];
    const auto nearer = [&](double a, double b) {
        return std::abs(a - wanted) < std::abs(b - wanted);
    };
    // Halfway between two stops the earlier one wins, as the first of equals is taken.
    field.editor.caret = std::min_element(stops.begin(), stops.end(), nearer) - stops.begin();
    // While selecting, the anchor stays behind and the selection spans from it to the caret.
    if (!selecting) {
        field.editor.anchor = field.editor.caret;
    }
}

void field_paint(TextField& field, Canvas& canvas, bool focused, bool caret_lit) {
    const Rect& area = field.area;
    const palette::Shades& ring = field.at_limit ? palette::coral : palette::sky;
    if (focused) {
        canvas.fill_rounded(area.grown(4), 20, ring.light, 0.7);
    }
    canvas.fill_rounded(area, 16, focused ? ring.base : palette::stone.base, 1);
    // Covers all but a rim 3 wide of the shape beneath, which is left as the border.
    canvas.fill_rounded(area.grown(-3), 13, white, 1);

    const std::string text = shown_text(field);
    const std::vector<double> stops = caret_stops(canvas, text);
    const std::size_t last = scroll(field, stops);
    const std::size_t first = field.first_shown;
    // Stops out of view count as the nearest one in view, so a selection that runs on is cut off
    // at the field's edge.
    const auto x_of = [&](std::size_t stop) {
        return area.left + padding + stops[std::clamp(stop, first, last)] - stops[first];
    };
    const LineEditor& editor = field.editor;
    const Rect band{x_of(editor.selection_start()), area.top + 14, x_of(editor.selection_end()),
                    area.bottom - 14};
    if (editor.caret != editor.anchor) {
        canvas.fill_rounded(band.grown(2), 6, palette::sky.light, 1);
    } else if (focused && caret_lit) {
        // With nothing selected the band has no width, and its left edge is the caret's place.
        canvas.fill_rounded({band.left, band.top, band.left + 3, band.bottom}, 1.5,
                            palette::sky.dark, 1);
    }
    paint_text(canvas, house_font(text_size), utf8_slice(text, first, last - first),
               {x_of(first), area.centre().y}, palette::ink);
}

} // namespace tolvane
