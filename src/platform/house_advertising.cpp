/*
 * Stands in for an advertising service by painting a banner and an interstitial of its own. Flags
 * lead the interstitial from step to step: initialise lets a load succeed, a load allows one
 * showing, and while it is shown intercept takes most input until it is closed. Outcomes of
 * loading are queued by report, and next_result hands them out one at a time, oldest first.
 */
#include "platform/house_advertising.h"

#include <utility>

namespace tolvane {
namespace {

using Kind = InputEvent::Kind;

constexpr Rect banner_size{0, 0, 640, 80};
constexpr Rect poster = Rect::sized(144, 72, 1120, 624);
// Follows the poster: its right edge is at 1264, so the button runs from 1088 to 1236 and keeps 28
// clear at the right and at the top.
constexpr Rect close_area = Rect::sized(poster.right - 176, poster.top + 28, 148, 60);

void paint_mark(Canvas& canvas, double size, Point centre) {
    paint_centred(canvas, house_font(size), "Advertisement", centre, palette::sky.light);
}

void paint_banner(Canvas& canvas, const Rect& area) {
    const Point corner = area.corner();
    paint_asset(canvas, "platform/banner.svg", area);
    paint_asset(canvas, "icon.svg", Rect::sized(10, 10, 60, 60).moved(corner));
    const Font title = house_font(28);
    constexpr std::string_view slogan = "Tolvane is better together";
    // The darker copy goes first and two units lower, so that it shows as a shadow beneath the
    // white one.
    paint_text(canvas, title, slogan, corner + Point{84, 30}, palette::ink);
    paint_text(canvas, title, slogan, corner + Point{84, 28}, white);
    paint_text(canvas, house_font(17), "Tell a friend the name of your world!",
               corner + Point{85, 57}, palette::sun.light);
    paint_mark(canvas, 10, corner + Point{590, 13});
}

void paint_interstitial(Canvas& canvas, ButtonState close_button) {
    paint_veil(canvas, 0.85);
    paint_asset(canvas, "platform/interstitial.svg", poster);
    const Point top{poster.centre().x, poster.top};
    paint_mark(canvas, 18, top - Point{0, 24});
    paint_asset(canvas, "icon.svg", Rect::sized(-64, 44, 128, 128).moved(top));
    const Font title = house_font(64);
    constexpr std::string_view slogan = "A world of your own";
    paint_centred(canvas, title, slogan, top + Point{0, 228}, palette::navy);
    paint_centred(canvas, title, slogan, top + Point{0, 224}, white);
    paint_centred(canvas, house_font(28),
                  "Name it, build it, lock it, and show it to your friends.", top + Point{0, 292},
                  palette::navy);
    paint_button(canvas, close_area, "Close", palette::coral, close_button);
}

} // namespace

void HouseAdvertising::load_interstitial() {
    // A load before initialise fails, but is still reported, with "0".
    interstitial_loaded = initialised;
    report("interstitial_load", interstitial_loaded);
}

void HouseAdvertising::show_interstitial() {
    // Showing uses the load up, so a second call without a new load does nothing.
    if (std::exchange(interstitial_loaded, false)) {
        interstitial_shown = true;
        close_button = ButtonState::resting;
    }
}

void HouseAdvertising::add_banner(std::string_view, int) {
    banner = banner_size;
    report("banner_load", true);
}

void HouseAdvertising::move_banner(Point corner) {
    if (banner) {
        // Starts from banner_size rather than the current place, so the corner is absolute and
        // repeated moves do not add up.
        banner = banner_size.moved(corner);
    }
}

std::optional<AdvertisingResult> HouseAdvertising::next_result() {
    if (results.empty()) {
        return std::nullopt;
    }
    AdvertisingResult result = std::move(results.front());
    results.pop_front();
    return result;
}

bool HouseAdvertising::intercept(const InputEvent& event) {
    if (!interstitial_shown) {
        return false;
    }
    const bool on_button = close_area.contains(event.position);
    switch (event.kind) {
    case Kind::key_down:
        interstitial_shown = event.key != Key::escape && event.key != Key::enter;
        return true;
    case Kind::pointer_down:
        close_button = on_button ? ButtonState::pressed : ButtonState::resting;
        return true;
    case Kind::pointer_move:
        // Relies on ButtonState being ordered resting, hovered, pressed: a held press stays
        // pressed while on the button. Once the pointer leaves, the press is forgotten, and coming
        // back gives only hovered, so the release does not close.
        close_button =
            on_button ? std::max(close_button, ButtonState::hovered) : ButtonState::resting;
        return true;
    case Kind::pointer_up:
        interstitial_shown = !on_button || close_button != ButtonState::pressed;
        return false;
    case Kind::text:
    case Kind::wheel: return true;
    default: return false;
    }
}

void HouseAdvertising::paint(Canvas& canvas) const {
    if (banner) {
        paint_banner(canvas, *banner);
    }
    // Painted last, so that its veil covers the banner too.
    if (interstitial_shown) {
        paint_interstitial(canvas, close_button);
    }
}

void HouseAdvertising::report(std::string type, bool loaded) {
    results.push_back({{"type", std::move(type)}, {"loaded", loaded ? "1" : "0"}});
}

} // namespace tolvane
