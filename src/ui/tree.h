// Making elements, joining them into trees, finding them and taking the trees apart again.
#pragma once

#include "ui/element.h"

namespace tolvane {

struct Ui;

/// A new element with the defaults of its type, under the id that was released last or a new one.
ElementId wle_create(Ui& ui, ElementType type);

/// Lets the element share its styling with a recent one that has the same. No value changes.
void share_style(Ui& ui, ElementId id);

/// Makes `child` the last child of `parent`; does nothing if either is none. Drops no cache.
void wle_add(Ui& ui, ElementId parent, ElementId child);

/// The first element called `name` in document order, from `start` itself down; else none.
ElementId wle_find(const Ui& ui, ElementId start, std::string_view name);

/// Whether `id` is `root` or lies below it.
bool lies_within(const Ui& ui, ElementId id, ElementId root);

/// Releases an element with everything it owns, or with `keep` only its descendants. It tells no
/// ancestor: to take elements out of a window, use `wle_replace_children`.
void wle_destroy(Ui& ui, ElementId id, bool keep);

/// Returns the id to the pool and touches nothing else.
void wle_destroy_internal(Ui& ui, ElementId id);

} // namespace tolvane
