// The node of a window: every label, button, text box, row and stack is one of these records.
#pragma once

#include "engine/canvas.h"
#include "ui/copy_on_write.h"
#include "ui/sparse.h"

#include <deque>

namespace tolvane {

enum class ElementId : int { none = -1 };

enum class ElementType : int {
    none = -1, ///< A blank record, which a tween fills with a copy.
    label = 1, ///< Buttons too.
    text_box = 2,
    plain_text = 4,
    spinner = 5,
    arrow = 8,
    row = 10,
    container = 11, ///< A stack that draws nothing of its own.
    canvas = 12,    ///< A stack with a frame.
    scroll_box = 13,
};

enum class TweenType : int { linear, sin, ease, shake };
enum class SpriteFill : int { stretch, crop_center, crop, scale };

/// The number of a property. Those that hold a state are named here; `wle_hashname` finds the rest.
enum class Slot : int {
    none = -1,
    children = 0,
    on_hover = 43,
    on_unhover = 44,
    on_open = 45,
    on_close = 46,
    on_special = 47,
    on_unspecial = 48,
    on_extrawindow = 49,
    on_unextrawindow = 50,
    on_error = 51,
    on_unerror = 69,
};

// A width or height is a number of pixels, or one of these.
inline constexpr double size_min = -10;       ///< Fits the content.
inline constexpr double size_max = -11;       ///< Grows as far as the parent lets it.
inline constexpr double size_preferred = -12; ///< Grows from the minimum to the preferred size.

struct StyleEntry {
    Slot slot;
    Value value;
};

/// The values that one style gives, each slot at most once.
using StyleMap = std::vector<StyleEntry>;

/// A style that an element can tween to; null for none. It never changes, so elements share it.
using StateMap = std::shared_ptr<const StyleMap>;

struct TraversalCache;

/// How far one child of a scroll box and its siblings extend. Both figures only rise along the
/// list, wherever the children lie, so the visible ones are found by bisection.
struct ChildReach {
    double lowest_bottom_so_far;
    double highest_top_from_here;
};

struct States {
    StateMap on_hover, on_unhover;
    StateMap on_open, on_close;
    StateMap on_special, on_unspecial;
    StateMap on_extrawindow, on_unextrawindow;
    StateMap on_error, on_unerror;
};

/// What only a text box uses.
struct Editing {
    bool allow_spaces = false;
    bool password = false;
    int select1 = 1, select2 = 1; ///< The selection's ends; 1 is before the first character.
    int length_limit = 64;
    Color select_color = rgb(0, 0, 255);
    Color tip_color = rgb(192, 192, 192);
    std::string tip_text;
    ElementId next_tab = ElementId::none;
    ElementId next_enter = ElementId::none; ///< With none, Enter submits.
    /// Frames for which each key has been held.
    int rp_left = 0, rp_right = 0, rp_backspace = 0, rp_delete = 0;
    /// Frames since each key last repeated.
    int rp_left_count = 0, rp_right_count = 0, rp_backspace_count = 0, rp_delete_count = 0;
    int rp_speed = 20; ///< Frames before a held key repeats.
    int rp_speed2 = 3; ///< Frames between repeats.
};

/// What only a scroll box uses.
struct Scrolling {
    SurfaceId surface = SurfaceId::none; ///< Holds the visible band of the content.
    bool drag_scroll = false;            ///< The bar is being dragged.
    bool drag_canvas = false;            ///< The content is being dragged.
    double drag_y = 0; ///< The pointer's y, from which a drag of the content is measured.
    double scroll = 0;
    double momentum = 0; ///< Pixels a frame, toward the top of the content.
    double scrollbar_height = 1;
    std::vector<ChildReach> reach; ///< One for each child that has been placed.
};

/// What an element's tag and styles decide. The rows of a list have the same, and share it.
struct Styling {
    std::string tag_name;

    // What steers the layout.
    double width = size_min, height = size_min;
    double min_width = 10, min_height = 10;
    double preferred_width = 100, preferred_height = 100;
    double margin_left = 0, margin_right = 0, margin_top = 0, margin_bottom = 0;
    double padding_left = 0, padding_right = 0, padding_top = 0, padding_bottom = 0;
    double x_offset = 0, y_offset = 0; ///< Fractions of the room's size.
    bool horizontal_float = false;
    bool vertical_float = false;
    bool center = false;
    bool overlapping = false;

    FontId font = FontId::standard; ///< A font, or one of the codes in fonts.h.
    bool text_wrapping = false;

    double alpha = 1; ///< Not passed on to the children.
    Color color = black;
    Color background_1 = white, background_2 = white, background_3 = white, background_4 = white;
    double background_alpha = -1;
    SpriteId background_sprite = SpriteId::none;
    SpriteFill background_sprite_fill = SpriteFill::stretch;
    double border_size = 0;
    Color border_color = black;
    Color drop_shadow_color = black;
    double drop_shadow = 0; ///< The shadow's offset; 0 for no shadow.
    double drop_shadow_intensity = 0.03;
    double drop_shadow_spread = 9;
    double arrow_size = 10;
    double arrow_length = 10; ///< Negative points up.

    bool disable_events = false;
    /// A `TweenType`, kept as it was written so that a wrong one is reported as it stands.
    Value tween_type = number_of(TweenType::sin);
    double tween_speed = 0.5; ///< Seconds.

    // These hold what is written to them, and mean nothing.
    double unused11 = 0, unused12 = 0, unused3 = 0, unused6 = 0;

    bool operator==(const Styling&) const = default;

    Rect less_margins(const Rect& outer) const {
        return {outer.left + margin_left, outer.top + margin_top, outer.right - margin_right,
                outer.bottom - margin_bottom};
    }

    Rect less_padding(const Rect& outer) const {
        return {outer.left + padding_left, outer.top + padding_top, outer.right - padding_right,
                outer.bottom - padding_bottom};
    }

    Corners background() const { return {background_1, background_2, background_3, background_4}; }
};

/// Every field but `parent` and a scroll box's `reach` is a slot, listed with its number and name
/// in slots.cpp. A long list has tens of thousands of these, and the time it takes to fill is
/// mostly that of touching their memory: a new field belongs in one of the groups if it can.
struct Element {
    ElementType element_type = ElementType::none;
    ElementId parent = ElementId::none;
    std::vector<ElementId> children; ///< In document order. A tween's copies use their element's.
    std::shared_ptr<const TraversalCache> child_cache;

    std::string name;
    std::string text;

    CopyOnWrite<Styling> style;
    Sparse<States> states;
    Sparse<Editing> editing;
    Sparse<Scrolling> scrolling;

    // Where the layout put it: in the room, or inside a scroll box in the box's content.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    // What the layout measured. The render range is the sizes it accepts, padding included.
    double content_w = 0, content_h = 0;
    double content_min_w = 0, content_min_h = 0;
    double render_min_width = 0, render_max_width = 65536;
    double render_min_height = 0, render_max_height = 65535;

    double animation = 0;           ///< A spinner's angle.
    Slot last_perform = Slot::none; ///< The state it is in or moving toward.
    bool mouse_hover = false;
    /// Whoever changes the text, font or wrapping sets this, or the old measures stand. On a
    /// window's root it asks for a new layout.
    bool content_changed = true;

    // A running tween blends the element between two copies of it, which it owns.
    bool tween = false;
    bool tween_affects_position = false;
    ElementId tween_from = ElementId::none;
    ElementId tween_to = ElementId::none;
    double tween_proc = 0; ///< From 0 to 1.

    Rect area() const { return {x1, y1, x2, y2}; }
    void set_area(const Rect& to) { x1 = to.left, y1 = to.top, x2 = to.right, y2 = to.bottom; }
};

/// The elements by id. A record keeps its address for as long as the store lives.
struct ElementStore {
    std::vector<std::unique_ptr<Element>> records;
    std::vector<ElementId> released;                ///< The last one is handed out first.
    std::deque<CopyOnWrite<Styling>> recent_styles; ///< What `share_style` offers, oldest first.

    /// Whether `id` was ever handed out. Any number may be asked for.
    bool holds(ElementId id) const { return static_cast<std::size_t>(id) < records.size(); }

    Element& operator[](ElementId id) { return *records[static_cast<std::size_t>(id)]; }
    const Element& operator[](ElementId id) const { return *records[static_cast<std::size_t>(id)]; }
};

} // namespace tolvane
