// Fitting a tree into a rectangle: sizes are measured from the leaves up (measure.cpp), and then
// rectangles are handed out from the root down (layout.cpp).
#pragma once

#include "ui/element.h"

namespace tolvane {

struct Ui;

/// The largest size that anything asks for, and the height of a scroll box's content area.
inline constexpr double unbounded_size = 65535;

/// Which record stands for a tweening element. Its copies are laid out in its place, and its own
/// rectangle is the blend of theirs.
enum class RecordKind { own, from_copy, to_copy };

/// Whether a placed element moves its parent's flow on.
struct FlowFlags {
    bool horizontal = false;
    bool vertical = false;

    bool operator==(const FlowFlags&) const = default;
};

/// Gives `root` the rectangle `area` and lays its whole tree out inside it.
void wle_position(Ui& ui, ElementId root, const Rect& area);

/// Gives every element of the tree its content size and its render range.
void measure_tree(Ui& ui, const TraversalCache& tree);

/// Sets the render range from two size values and the size of the content.
void wle_set_renderwh(Ui& ui, ElementId id, double width, double height, double content_width,
                      double content_height);

/// Places a record of the given size in the rectangle it is offered, as its centring, floats and
/// offsets say. The own record of a tweening element stays where it is.
FlowFlags wle_element_position(Ui& ui, ElementId id, const Rect& offered, double width,
                               double height, RecordKind kind);

/// The record of that kind for the element at `position` of `list`.
ElementId wle_grab_element(const Ui& ui, std::span<const ElementId> list, std::size_t position,
                           RecordKind kind);

} // namespace tolvane
