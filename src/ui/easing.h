// The curves along which a tween moves.
#pragma once

#include "ui/element.h"

namespace tolvane {

using EasingTable = std::array<double, 3000>;

/// Entry i is the height at (i + 1) / 3000 of the cubic Bezier curve from (0, 0) to (1, 1) with
/// the control points (0.25, 0.1) and (0.25, 1).
const EasingTable& easing_table();

/// A `tween-type` as an element keeps it: a text that spells the number of a curve is that number,
/// and anything else stays as it was written, so that a wrong one is reported as it stands.
Value tween_type_as_kept(const Value& written);

/// The curve that a `tween-type` names. Only the whole numbers of `TweenType` name one; any other
/// value, a text among them, is a fatal error.
TweenType tween_curve(const Value& type);

/// How far from its start (0) toward its target (1) a tween stands at `progress`. A shake swings
/// about 0, well past both. An unknown type is a fatal error.
double eased_amount(TweenType type, double progress);

/// The colour `amount` of the way from one to the other; no channel leaves its range.
Color blend_colors(Color from, Color to, double amount);

} // namespace tolvane
