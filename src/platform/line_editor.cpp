/*
 * Edits a line by replacing its selection: the text changes in editor_insert alone, and
 * editor_press deletes by inserting nothing. With nothing selected, Backspace and Delete first
 * stretch a selection from the anchor to the neighbouring place. Places count characters, so the
 * text is cut through the utf8 helpers.
 */
#include "platform/line_editor.h"

#include "utf8/utf8.h"

namespace tolvane {
namespace {

// Text made of breaks alone comes out empty, as npos + 1 is 0. "a\r\nb\n" gives "a b": the last
// break is cut off, the \r dropped, the \n made a blank.
std::string on_one_line(std::string_view text) {
    std::string line;
    for (const char byte : text.substr(0, text.find_last_not_of("\r\n") + 1)) {
        if (byte == '\n' || byte == '\t') {
            line += ' ';
        } else if (static_cast<unsigned char>(byte) >= ' ' && byte != '\x7f') {
            // The cast lets bytes from 0x80 up, parts of longer characters, come here even where
            // char is signed.
            line += byte;
        }
    }
    return line;
}

/// The place one character or one word away from the caret.
std::size_t neighbour(const LineEditor& editor, bool forward, bool by_word) {
    const std::size_t end = forward ? utf8_length(editor.text) : 0;
    std::size_t place = editor.caret;
    // By words, blanks are passed first and then the word: in "ab  cd", forward from 2 to 6, back
    // from 6 to 4.
    for (bool in_word = false; place != end; forward ? ++place : --place) {
        const bool blank = utf8_slice(editor.text, forward ? place : place - 1, 1) == " ";
        if (by_word ? in_word && blank : place != editor.caret) {
            break;
        }
        in_word = !blank;
    }
    return place;
}

void move_caret(LineEditor& editor, std::size_t place, bool selecting) {
    editor.caret = place;
    if (!selecting) {
        editor.anchor = place;
    }
}

} // namespace

void editor_select_all(LineEditor& editor) {
    editor.anchor = 0;
    editor.caret = utf8_length(editor.text);
}

std::string_view editor_selection(const LineEditor& editor) {
    return utf8_slice(editor.text, editor.selection_start(),
                      editor.selection_end() - editor.selection_start());
}

bool editor_insert(LineEditor& editor, std::string_view text) {
    // A copy, since the text it is cut from is shortened below.
    const std::string after(utf8_slice(editor.text, editor.selection_end()));
    const std::size_t kept = editor.selection_start() + utf8_length(after);
    editor.text.resize(utf8_offset(editor.text, editor.selection_start()));
    const std::string line = on_one_line(text);
    // With 1000 characters kept there is room for 24; the min stops the subtraction from wrapping
    // when more than the limit are kept.
    std::string_view room = utf8_slice(line, 0, longest_line - std::min(kept, longest_line));
    // Nothing to insert means that `fits` is not asked, so a deletion goes through whatever it
    // leaves.
    if (editor.fits && !room.empty()) {
        const auto fits_with = [&](std::string_view part) {
            return editor.fits(editor.text + std::string(part) + after);
        };
        room = utf8_slice(room, 0, utf8_longest_start(room, fits_with));
    }
    editor.text += room;
    // Done before the rest is put back, which leaves the caret between the two.
    move_caret(editor, utf8_length(editor.text), false);
    editor.text += after;
    return room.size() == line.size();
}

void editor_press(LineEditor& editor, const WindowEvent& key) {
    const bool selected = editor.caret != editor.anchor;
    const bool forward = key.key == Key::right || key.key == Key::del;
    switch (key.key) {
    case Key::left:
    case Key::right:
        // A plain arrow only collapses the selection, to its end on the arrow's side.
        if (selected && !key.shift) {
            move_caret(editor, forward ? editor.selection_end() : editor.selection_start(), false);
        } else {
            move_caret(editor, neighbour(editor, forward, key.control), key.shift);
        }
        break;
    case Key::home: move_caret(editor, 0, key.shift); break;
    case Key::end: move_caret(editor, utf8_length(editor.text), key.shift); break;
    case Key::backspace:
    case Key::del:
        if (!selected) {
            move_caret(editor, neighbour(editor, forward, key.control), true);
        }
        editor_insert(editor, "");
        break;
    default:
        if (key.control && key.key == key_of('A')) {
            editor_select_all(editor);
        }
    }
}

} // namespace tolvane
