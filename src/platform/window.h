// The game's window: its canvas, and its input in the picture's coordinates.
#pragma once

#include "platform/sdl_canvas.h"
#include "platform/window_event.h"

namespace tolvane {

class Window {
public:
    /// Throws a `FatalError` when there is no display to open it on. Large sprites are kept
    /// rasterised in `raster_directory`, unless it is empty.
    Window(const std::string& title, std::string_view icon_svg,
           std::filesystem::path raster_directory = {});

    SdlCanvas& canvas() { return drawing; }

    /// The oldest event not yet handed over. Never waits.
    std::optional<WindowEvent> next_event();

    /// The key that went down last types nothing, however long it is held.
    void silence_last_key() { key_silenced = true; }

    /// Whether the player has asked to close the window, now or earlier.
    bool closed() const { return close_asked; }

private:
    struct Video {
        Video();
        ~Video();
    };

    std::optional<WindowEvent> translate(const SDL_Event& event);
    std::optional<WindowEvent> key_event(const SDL_KeyboardEvent& key);
    std::optional<WindowEvent> button_event(const SDL_MouseButtonEvent& button) const;
    WindowEvent finger_event(InputEvent::Kind kind, const SDL_TouchFingerEvent& finger) const;
    Point size() const;
    Point in_picture(double x, double y) const;

    Video video;
    /// Set on the window at the first look for events, after the first picture.
    std::string icon;
    Owned<SDL_Window, SDL_DestroyWindow> window;
    Renderer renderer;
    SdlCanvas drawing;
    bool close_asked = false;
    bool key_repeats = false; ///< Text follows the key that made it, and does not say so itself.
    bool key_silenced = false;
};

} // namespace tolvane
