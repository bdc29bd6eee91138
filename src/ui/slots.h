// An element's properties by name and by number, as documents and scripts address them. Code that
// knows which property it wants uses the field: `ui.elements[id].text`.
#pragma once

#include "ui/element.h"

namespace tolvane {

struct Ui;

inline constexpr int slot_count = 110;

/// The slot with exactly this name; `Slot::children`, which is 0, for an unknown name.
Slot wle_hashname(std::string_view name);

/// A property's value. The children and the states read as their number of entries, a traversal
/// cache as its number, and each as -1 where there is none. An unknown name is a fatal error.
Value wle_get(const Ui& ui, ElementId id, std::string_view name);

/// Writes a property, converting `value` to its kind. An unknown name is a fatal error, and so is
/// one that `require_settable` refuses.
void wle_set(Ui& ui, ElementId id, std::string_view name, const Value& value);

/// Copies every slot but the children and the live state: the pointer flag, the spinner's angle and
/// what belongs to text editing. Handles are shared, not duplicated.
void wle_copy(Ui& ui, ElementId destination, ElementId source);

/// A fatal error for the slots that name something the element owns (children, states, tween
/// copies, cache, surface), since a number written there would name another element's. A state may
/// be set to -1, which removes it.
void require_settable(Slot slot, const Value& value);

/// Writes every entry of `style` into its slot.
void apply_style(Element& element, const StyleMap& style);

/// Whether a change of this property moves or resizes anything.
bool steers_layout(Slot slot);

/// The state held in `slot`; null when there is none, or the number is no state slot's.
StateMap state_in(const Element& element, Slot slot);

/// Whether `value` is the marker for a missing value.
bool XShs_undef_ined(const Value& value);

} // namespace tolvane
