/*
 * Maps a tween's progress to the amount by which it has moved, and blends colours by such an
 * amount. The ease curve is looked up in a table that is computed once, on first use, while the
 * other curves are evaluated directly. Tween types arrive as script values and must pass
 * names_a_curve before they become an enum value.
 */
#include "ui/easing.h"

#include "engine/report.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tolvane {
namespace {

/// One coordinate of a cubic Bezier curve from 0 to 1, given those of its control points.
double bezier(double t, double first, double second) {
    // The end points are 0 and 1, so the first term of the cubic vanishes and the last is plain t
    // cubed.
    const double rest = 1 - t;
    return 3 * rest * rest * t * first + 3 * rest * t * t * second + t * t * t;
}

// Bisects for the t at which the curve reaches x, which works because x rises steadily with t. For
// x = 1 high never moves, so the last table entry is exactly 1.
double ease_height_at(double x) {
    double low = 0;
    double high = 1;
    for (int round = 0; round < 40; ++round) {
        const double middle = (low + high) / 2;
        (bezier(middle, 0.25, 0.25) < x ? low : high) = middle;
    }
    return bezier(high, 0.1, 1);
}

bool names_a_curve(double type) {
    using enum TweenType;
    return std::ranges::any_of(std::initializer_list{linear, sin, ease, shake},
                               [&](TweenType curve) { return type == number_of(curve); });
}

EasingTable compute_easing_table() {
    EasingTable table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        table[i] = ease_height_at(static_cast<double>(i + 1) / table.size());
    }
    return table;
}

double ease(double progress) {
    const EasingTable& table = easing_table();
    constexpr int size = std::tuple_size_v<EasingTable>;
    // Progress 0.5 reads entry 1500. Progress 1 would give 3000, one past the end, and gets the
    // last entry instead.
    return table[to_int(progress * size, 0, size - 1).value_or(size - 1)];
}

} // namespace

const EasingTable& easing_table() {
    static const EasingTable table = compute_easing_table();
    return table;
}

Value tween_type_as_kept(const Value& written) {
    const std::optional<double> number =
        written.is_text() ? parse_number(written.text()) : std::nullopt;
    // The text "2" becomes the number 2; "7" names no curve and stays a text, which tween_curve
    // later rejects.
    return number && names_a_curve(*number) ? Value(*number) : written;
}

TweenType tween_curve(const Value& type) {
    if (!type.is_number() || !names_a_curve(type.real())) {
        throw FatalError("Unknown tween type " + to_text(type));
    }
    return TweenType{static_cast<int>(type.real())};
}

double eased_amount(TweenType type, double progress) {
    using std::numbers::pi;
    switch (type) {
    case TweenType::linear: return progress;
    case TweenType::sin: return std::sin(progress * pi / 2);
    case TweenType::ease: return ease(progress);
    // Five full swings that die away: 4.75 at progress 0.05, and 0 at the end, so a shake finishes
    // where it began.
    case TweenType::shake: return std::sin(progress * 10 * pi) * (1 - progress) * 5;
    }
    throw FatalError("Unknown tween type " + std::to_string(number_of(type)));
}

Color blend_colors(Color from, Color to, double amount) {
    const auto channel = [&](auto part_of) {
        const double blend = part_of(from) + (part_of(to) - part_of(from)) * amount;
        // A shake's amount overshoots: from 100 to 200 at 4.75 the blend is 575, which is held to
        // 255.
        return static_cast<Color>(to_int(std::clamp(blend + 0.5, 0.0, 255.0)).value_or(0));
    };
    return rgb(channel(red_of), channel(green_of), channel(blue_of));
}

} // namespace tolvane
