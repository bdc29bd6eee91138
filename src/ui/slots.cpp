/*
 * Gives scripts and style sheets access to an element's properties by name or by number, through
 * one table that pairs each property with a pointer to a member. A name is looked up by binary
 * search in an index sorted at compile time, while a number indexes the table directly. The row's
 * member pointer is then unpacked with std::visit, `field_in` finds the group that holds the
 * field, and `read` or `write` converts according to the field's type. The role in each row
 * decides what may be set from outside, what a copy skips and what calls for a new layout.
 */
#include "ui/slots.h"

#include "engine/report.h"
#include "ui/easing.h"
#include "ui/traversal.h"
#include "ui/ui.h"

#include <algorithm>
#include <utility>

namespace tolvane {
namespace {

using Children = std::vector<ElementId>;
using Cache = std::shared_ptr<const TraversalCache>;

using Field =
    std::variant<double Element::*, bool Element::*, std::string Element::*, ElementType Element::*,
                 Slot Element::*, ElementId Element::*, Children Element::*, Cache Element::*,
                 double Styling::*, bool Styling::*, Color Styling::*, std::string Styling::*,
                 Value Styling::*, SpriteFill Styling::*, FontId Styling::*, SpriteId Styling::*,
                 StateMap States::*, int Editing::*, bool Editing::*, Color Editing::*,
                 std::string Editing::*, ElementId Editing::*, double Scrolling::*,
                 bool Scrolling::*, SurfaceId Scrolling::*>;

/// The field in `element` or in one of its groups; const if the element is.
template <class Kind, class Owner>
auto& field_in(auto& element, Kind Owner::*field) {
    // The constness of `element` matters only for the style: reading goes through the plain
    // pointer, while a mutable element goes through `edit()`. Callers that only want to look must
    // therefore pass a const element.
    constexpr bool read_only = std::is_const_v<std::remove_reference_t<decltype(element)>>;
    if constexpr (std::is_same_v<Owner, Element>) {
        return element.*field;
    } else if constexpr (std::is_same_v<Owner, States>) {
        return (*element.states).*field;
    } else if constexpr (std::is_same_v<Owner, Editing>) {
        return (*element.editing).*field;
    } else if constexpr (std::is_same_v<Owner, Scrolling>) {
        return (*element.scrolling).*field;
    } else if constexpr (read_only) {
        return (*element.style).*field;
    } else {
        // This is the branch for Styling, the one owner not named above. A further group in
        // Element would need a branch of its own, or its fields would be looked for in the style.
        return element.style.edit().*field;
    }
}

// A row has exactly one role, so a slot that both moves things and must not be copied cannot be
// expressed. `steers_layout` asks for layout, `wle_copy` skips live, and `require_settable`
// refuses owned.
enum class Role {
    plain,
    layout, ///< Moves or resizes something.
    live,   ///< Stays with the element through a tween, so no copy takes it.
    owned,  ///< Stands for something that the element owns.
};

// Rows that leave out the role are plain: they can be set, they are copied, and they do not count
// as moving anything.
struct SlotRow {
    int number;
    std::string_view name;
    Field field;
    Role role = Role::plain;
};

// The position of a row is its number, and `row_of` relies on that. A new property goes at the end
// with the next number, and `slot_count` grows with it. Style entries hold these numbers, and
// `slots_by_name` takes the names from here, so nothing else has to be listed twice.
constexpr std::array<SlotRow, slot_count> slot_table{{
    {0, "children", &Element::children, Role::owned},
    {1, "x1", &Element::x1},
    {2, "y1", &Element::y1},
    {3, "x2", &Element::x2},
    {4, "y2", &Element::y2},
    {5, "margin-left", &Styling::margin_left, Role::layout},
    {6, "margin-right", &Styling::margin_right, Role::layout},
    {7, "margin-top", &Styling::margin_top, Role::layout},
    {8, "margin-bottom", &Styling::margin_bottom, Role::layout},
    {9, "x-offset", &Styling::x_offset, Role::layout},
    {10, "y-offset", &Styling::y_offset, Role::layout},
    {11, "content-w", &Element::content_w},
    {12, "content-h", &Element::content_h},
    {13, "width", &Styling::width, Role::layout},
    {14, "height", &Styling::height, Role::layout},
    {15, "name", &Element::name},
    {16, "UNUSED11", &Styling::unused11},
    {17, "UNUSED12", &Styling::unused12},
    {18, "vertical-float", &Styling::vertical_float, Role::layout},
    {19, "horizontal-float", &Styling::horizontal_float, Role::layout},
    {20, "background-1", &Styling::background_1},
    {21, "background-2", &Styling::background_2},
    {22, "background-3", &Styling::background_3},
    {23, "background-4", &Styling::background_4},
    {24, "background-alpha", &Styling::background_alpha},
    {25, "border-size", &Styling::border_size, Role::layout},
    {26, "border-color", &Styling::border_color},
    {27, "drop-shadow", &Styling::drop_shadow},
    {28, "drop-shadow-intensity", &Styling::drop_shadow_intensity},
    {29, "drop-shadow-color", &Styling::drop_shadow_color},
    {30, "drop-shadow-spread", &Styling::drop_shadow_spread},
    {31, "alpha", &Styling::alpha},
    {32, "overlapping", &Styling::overlapping, Role::layout},
    {33, "color", &Styling::color},
    {34, "element-type", &Element::element_type},
    {35, "tween-affects-position", &Element::tween_affects_position},
    {36, "tween", &Element::tween, Role::owned},
    {37, "tween_from", &Element::tween_from, Role::owned},
    {38, "tween_to", &Element::tween_to, Role::owned},
    {39, "tween_proc", &Element::tween_proc},
    {40, "content-min-w", &Element::content_min_w},
    {41, "content-min-h", &Element::content_min_h},
    {42, "tween-speed", &Styling::tween_speed},
    {43, "on-hover", &States::on_hover, Role::owned},
    {44, "on-unhover", &States::on_unhover, Role::owned},
    {45, "on-open", &States::on_open, Role::owned},
    {46, "on-close", &States::on_close, Role::owned},
    {47, "on-special", &States::on_special, Role::owned},
    {48, "on-unspecial", &States::on_unspecial, Role::owned},
    {49, "on-extrawindow", &States::on_extrawindow, Role::owned},
    {50, "on-unextrawindow", &States::on_unextrawindow, Role::owned},
    {51, "on-error", &States::on_error, Role::owned},
    {52, "last-perform", &Element::last_perform},
    {53, "tag-name", &Styling::tag_name},
    {54, "UNUSED3", &Styling::unused3},
    {55, "preferred-width", &Styling::preferred_width, Role::layout},
    {56, "preferred-height", &Styling::preferred_height, Role::layout},
    {57, "min-width", &Styling::min_width, Role::layout},
    {58, "min-height", &Styling::min_height, Role::layout},
    {59, "mouse-hover", &Element::mouse_hover, Role::live},
    {60, "animation", &Element::animation, Role::live},
    {61, "text-wrapping", &Styling::text_wrapping},
    {62, "text", &Element::text},
    {63, "font", &Styling::font},
    {64, "padding-left", &Styling::padding_left, Role::layout},
    {65, "padding-right", &Styling::padding_right, Role::layout},
    {66, "padding-top", &Styling::padding_top, Role::layout},
    {67, "padding-bottom", &Styling::padding_bottom, Role::layout},
    {68, "UNUSED6", &Styling::unused6},
    {69, "on-unerror", &States::on_unerror, Role::owned},
    {70, "arrow-size", &Styling::arrow_size},
    {71, "arrow-length", &Styling::arrow_length},
    {72, "center", &Styling::center, Role::layout},
    {73, "disable-events", &Styling::disable_events},
    {74, "select1", &Editing::select1, Role::live},
    {75, "select2", &Editing::select2, Role::live},
    {76, "select-color", &Editing::select_color, Role::live},
    {77, "allow-spaces", &Editing::allow_spaces, Role::live},
    {78, "password", &Editing::password, Role::live},
    {79, "length-limit", &Editing::length_limit, Role::live},
    {80, "rp-left", &Editing::rp_left, Role::live},
    {81, "rp-right", &Editing::rp_right, Role::live},
    {82, "rp-backspace", &Editing::rp_backspace, Role::live},
    {83, "rp-delete", &Editing::rp_delete, Role::live},
    {84, "rp-speed", &Editing::rp_speed, Role::live},
    {85, "rp-speed2", &Editing::rp_speed2, Role::live},
    {86, "rp-left-count", &Editing::rp_left_count, Role::live},
    {87, "rp-right-count", &Editing::rp_right_count, Role::live},
    {88, "rp-backspace-count", &Editing::rp_backspace_count, Role::live},
    {89, "rp-delete-count", &Editing::rp_delete_count, Role::live},
    {90, "tip-text", &Editing::tip_text, Role::live},
    {91, "tip-color", &Editing::tip_color, Role::live},
    {92, "next-tab", &Editing::next_tab, Role::live},
    {93, "next-enter", &Editing::next_enter, Role::live},
    {94, "surface", &Scrolling::surface, Role::owned},
    {95, "scroll", &Scrolling::scroll},
    {96, "momentum", &Scrolling::momentum},
    {97, "drag-scroll", &Scrolling::drag_scroll},
    {98, "drag-canvas", &Scrolling::drag_canvas},
    {99, "drag-y", &Scrolling::drag_y},
    {100, "content-changed", &Element::content_changed},
    {101, "scrollbar-height", &Scrolling::scrollbar_height},
    {102, "tween-type", &Styling::tween_type},
    {103, "render-min-width", &Element::render_min_width},
    {104, "render-max-width", &Element::render_max_width},
    {105, "render-min-height", &Element::render_min_height},
    {106, "render-max-height", &Element::render_max_height},
    {107, "child-cache", &Element::child_cache, Role::owned},
    {108, "background-sprite", &Styling::background_sprite},
    {109, "background-sprite-fill", &Styling::background_sprite_fill},
}};

// Comparing addresses proves that the row numbered 5 stands at index 5, and so on for the rest. It
// also catches a `slot_count` that is too large: the rows left over would be filled with number 0,
// and their address is not that of row 0.
static_assert(std::ranges::all_of(slot_table, [](const SlotRow& row) {
    return &row == &slot_table[row.number];
}));

// Sorts pointers rather than rows, so `slot_table` keeps its order by number. The names compare by
// character code: capitals come before small letters, and "tween-type" comes before "tween_from"
// because '-' is lower than '_'. `find_row` must search with the same comparison.
constexpr auto slots_by_name = [] {
    std::array<const SlotRow*, slot_count> rows{};
    std::ranges::transform(slot_table, rows.begin(), [](const SlotRow& row) { return &row; });
    std::ranges::sort(rows, {}, &SlotRow::name);
    return rows;
}();

// Does not check the range, so the number must lie from 0 to `slot_count` - 1. `state_in` tests
// its argument before coming here.
const SlotRow& row_of(Slot slot) {
    return slot_table[number_of(slot)];
}

const SlotRow* find_row(std::string_view name) {
    // lower_bound gives the first name that is not less than the one sought, which need not be
    // equal. For "margin" it stops at "margin-bottom", and the comparison below turns that into
    // null. The test against the end has to come first, since a name beyond the last one leaves
    // nothing to dereference.
    const auto found = std::ranges::lower_bound(slots_by_name, name, {}, &SlotRow::name);
    return found != slots_by_name.end() && (*found)->name == name ? *found : nullptr;
}

// For callers to whom an unknown name is an error. `wle_hashname` uses `find_row` instead, because
// it answers an unknown name with slot 0.
const SlotRow& row_named(std::string_view name) {
    const SlotRow* row = find_row(name);
    if (!row) {
        throw FatalError("Trying to access element " + std::string(name));
    }
    return *row;
}

// The return type is Value for every kind of field, which std::visit needs: all its branches must
// return the same type.
template <class Kind>
Value read(const Kind& field) {
    if constexpr (std::is_enum_v<Kind>) {
        return number_of(field);
    } else if constexpr (std::is_same_v<Kind, Children>) {
        return field.size();
    } else if constexpr (std::is_same_v<Kind, StateMap>) {
        // A state that is present but has no entries reads as 0, and only an absent one as -1.
        return field ? Value(field->size()) : Value(-1);
    } else if constexpr (std::is_same_v<Kind, Cache>) {
        return field ? field->number : -1;
    } else {
        return field;
    }
}

/// Stops far enough from the ends of an int that counting on from there is safe.
int whole_number(const Value& value) {
    // A value of 5e12 is cut to 1000000000 before the conversion. Where `to_int` yields nothing,
    // the result is 0.
    constexpr double limit = 1e9;
    return to_int(std::clamp(to_number(value), -limit, limit)).value_or(0);
}

// The type of the field decides the conversion, never the type of the value, so a number written
// to a text slot is stored as text. A kind without a branch of its own ends in the last one and is
// reset, whatever the value was.
template <class Kind>
void write(Kind& field, const Value& value) {
    if constexpr (std::is_same_v<Kind, double>) {
        field = to_number(value);
    } else if constexpr (std::is_same_v<Kind, bool>) {
        field = is_true(to_number(value));
    } else if constexpr (std::is_same_v<Kind, Color>) {
        field = to_color(to_number(value));
    } else if constexpr (std::is_same_v<Kind, std::string>) {
        field = to_text(value);
    } else if constexpr (std::is_same_v<Kind, Value>) {
        field = tween_type_as_kept(value); // The one slot that keeps a value as it was written.
    } else if constexpr (std::is_same_v<Kind, int> || std::is_enum_v<Kind>) {
        field = static_cast<Kind>(whole_number(value));
    } else {
        field = {}; // All that `require_settable` lets through is the removal of a state.
    }
}

// Takes a mutable element, so a style property is written through `edit()`. It does not look at
// the role; callers have to keep owned slots out beforehand.
void write_slot(Element& element, const SlotRow& row, const Value& value) {
    std::visit([&](auto field) { write(field_in(element, field), value); }, row.field);
}

} // namespace

Slot wle_hashname(std::string_view name) {
    const SlotRow* row = find_row(name);
    // The result 0 means either "children" or an unknown name. A caller that must tell them apart
    // has to compare the name itself.
    return row ? Slot{row->number} : Slot::children;
}

Value wle_get(const Ui& ui, ElementId id, std::string_view name) {
    const Element& element = ui.elements[id];
    const SlotRow& row = row_named(name);
    // An element of type none reports -1 rather than the 0 that an empty list of children would
    // give.
    if (Slot{row.number} == Slot::children && element.element_type == ElementType::none) {
        return -1;
    }
    // `element` is const here, so `field_in` takes the reading path and a query never calls
    // `edit()`.
    return std::visit([&](auto field) { return read(field_in(element, field)); }, row.field);
}

void wle_set(Ui& ui, ElementId id, std::string_view name, const Value& value) {
    const SlotRow& row = row_named(name);
    // Runs before anything is written, so a refused value leaves the element as it was.
    require_settable(Slot{row.number}, value);
    write_slot(ui.elements[id], row, value);
}

void wle_copy(Ui& ui, ElementId destination, ElementId source) {
    Element& to = ui.elements[destination];
    const Element& from = ui.elements[source];
    // The style goes over whole. The Styling rows in the loop below then normally find equal
    // values and do not call `edit()` on it.
    to.style = from.style;
    const auto copy_field = [&](auto field) {
        // Writing what is already there could make a group that neither needs.
        if (field_in(std::as_const(to), field) != field_in(from, field)) {
            field_in(to, field) = field_in(from, field);
        }
    };
    for (const SlotRow& row : slot_table) {
        // The owned rows other than the children are copied, although `require_settable` refuses
        // them from outside: here the handle comes from a real element, not from a number in a
        // script.
        if (Slot{row.number} != Slot::children && row.role != Role::live) {
            std::visit(copy_field, row.field);
        }
    }
}

void require_settable(Slot slot, const Value& value) {
    const SlotRow& row = row_of(slot);
    // Setting "on-hover" to -1 passes, while 3 throws. Setting "children" to -1 throws as well,
    // because the exception depends on the field being a state and not just on the role.
    const bool removes_state = std::holds_alternative<StateMap States::*>(row.field) && value == -1;
    if (row.role == Role::owned && !removes_state) {
        throw FatalError("Property '" + std::string(row.name) +
                         "' is kept by the layout engine and cannot be set");
    }
}

// Entries are written in order, so a later one for the same slot would win. Nothing is checked
// here; `apply_property` calls `require_settable` before it stores an entry for a slot named
// directly.
void apply_style(Element& element, const StyleMap& style) {
    for (const StyleEntry& entry : style) {
        write_slot(element, row_of(entry.slot), entry.value);
    }
}

bool steers_layout(Slot slot) {
    return row_of(slot).role == Role::layout;
}

StateMap state_in(const Element& element, Slot slot) {
    // `write` turns any whole number into a Slot, so a slot kept in an element may hold a number
    // such as -1 or 110. Those must stop here, before `row_of` uses them as an index.
    if (number_of(slot) < 0 || number_of(slot) >= slot_count) {
        return nullptr;
    }
    // Only the rows for states hold this alternative of the variant, so a valid number of another
    // kind, such as 13 for "width", gives null.
    const auto* field = std::get_if<StateMap States::*>(&row_of(slot).field);
    return field ? field_in(element, *field) : nullptr;
}

bool XShs_undef_ined(const Value& value) {
    return value.is_missing();
}

} // namespace tolvane
