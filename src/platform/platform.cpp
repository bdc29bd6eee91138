#include "platform/platform.h"

#include "platform/file_storage.h"
#include "platform/house_advertising.h"
#include "platform/mixer.h"
#include "platform/pacer.h"
#include "platform/window_dialogs.h"

#include <glib.h>

#include <iostream>
#include <utility>

namespace tolvane {
namespace {

/// GLib closes our sockets in the child, which SDL does not. A browser that kept the embedded
/// service's port would take the next game's connection, and never answer it.
bool start_browser(std::string url) {
    std::string program = "xdg-open";
    char* arguments[] = {program.data(), url.data(), nullptr};
    return g_spawn_async(nullptr, arguments, nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr,
                         nullptr, nullptr);
}

class WindowSystem final : public System {
public:
    WindowSystem(Window& game_window, HouseAdvertising& house_advertising)
        : window(game_window), advertising(house_advertising) {}

    std::int64_t microseconds() override {
        return (Pacer::Clock::now() - start) / std::chrono::microseconds(1);
    }

    std::optional<InputEvent> next_input() override {
        while (const std::optional<WindowEvent> event = window.next_event()) {
            if (is_for_game(*event) && !advertising.intercept(*event)) {
                return *event;
            }
        }
        // Told here, because the event itself may have gone to a dialog.
        if (window.closed() && !std::exchange(told_to_quit, true)) {
            return InputEvent{.kind = InputEvent::Kind::quit};
        }
        return std::nullopt;
    }

    void debug_line(std::string_view text) override { std::cerr << text << '\n'; }

    /// Only web pages: the desktop would as readily open a file or a program.
    void open_url(std::string_view url) override {
        const bool on_the_web = url.starts_with("http://") || url.starts_with("https://");
        if (!on_the_web || !start_browser(std::string(url))) {
            std::cerr << "Could not open " << url << '\n';
        }
    }

private:
    static bool is_for_game(const WindowEvent& event) {
        switch (event.kind) {
        case InputEvent::Kind::key_down: return !event.repeated || event.key == Key::backspace;
        // A press on the bars beside the picture would act on what the player cannot see.
        case InputEvent::Kind::pointer_down: return picture_area.contains(event.position);
        case InputEvent::Kind::quit: return false;
        default: return true;
        }
    }

    Window& window;
    HouseAdvertising& advertising;
    Pacer::Clock::time_point start = Pacer::Clock::now();
    bool told_to_quit = false;
};

} // namespace

std::filesystem::path default_data_directory() {
    return std::filesystem::path(g_get_user_data_dir()) / "tolvane";
}

std::filesystem::path default_cache_directory() {
    return std::filesystem::path(g_get_user_cache_dir()) / "tolvane";
}

struct Platform::Parts {
    Window window;
    FileStorage storage;
    TcpNetwork network;
    Mixer mixer;
    HouseAdvertising advertising;
    WindowSystem system{window, advertising};
    WindowDialogs dialogs{window, network};
    Pacer pacer;
};

Platform::Platform(const std::string& title, const std::filesystem::path& data_directory,
                   std::string_view icon_svg, const std::filesystem::path& cache_directory)
    : parts(
          new Parts{Window(title, icon_svg,
                           cache_directory.empty() ? cache_directory : cache_directory / "rasters"),
                    FileStorage(data_directory)}) {
    parts->window.canvas().overlay = [&advertising = parts->advertising](Canvas& canvas) {
        advertising.paint(canvas);
    };
}

Platform::~Platform() = default;

Host Platform::host() {
    return {parts->system,  parts->window.canvas(), parts->dialogs,    parts->network,
            parts->storage, parts->mixer,           parts->advertising};
}

void Platform::wait_for_step() {
    parts->pacer.wait();
}

} // namespace tolvane
