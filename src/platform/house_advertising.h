// A stand-in for an advertising service, which advertises Tolvane itself.
#pragma once

#include "engine/host.h"
#include "platform/look.h"

#include <deque>

namespace tolvane {

/// There is one size of banner, and any unit is as good as another. An interstitial loads once the
/// service is initialised, is shown once for each load, and stays until the player closes it; the
/// game runs on beneath it.
class HouseAdvertising final : public Advertising {
public:
    void initialise(std::string_view) override { initialised = true; }
    void load_interstitial() override;
    void show_interstitial() override;
    void add_banner(std::string_view, int) override;
    double banner_width() override { return banner.value_or(Rect{}).width(); }
    double banner_height() override { return banner.value_or(Rect{}).height(); }
    void move_banner(Point corner) override;
    void remove_banner() override { banner.reset(); }
    std::optional<AdvertisingResult> next_result() override;

    /// Says whether the interstitial kept the event from the game. Releases always get through, so
    /// that nothing stays held.
    bool intercept(const InputEvent& event);

    void paint(Canvas& canvas) const;

private:
    void report(std::string type, bool loaded);

    bool initialised = false;
    bool interstitial_loaded = false;
    bool interstitial_shown = false;
    ButtonState close_button = ButtonState::resting;
    std::optional<Rect> banner;
    std::deque<AdvertisingResult> results;
};

} // namespace tolvane
