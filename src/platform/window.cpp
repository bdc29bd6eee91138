/*
 * Opens the window with its renderer and turns SDL's events into the engine's. Events are polled
 * one at a time and handed to a function for their kind; those that mean nothing to the engine are
 * passed over. A key event leaves behind whether it repeats and whether it is silenced, and the
 * text that follows it is judged by that. Pointer positions are mapped from the window into the
 * picture on the way.
 */
#include "platform/window.h"

#include "engine/report.h"

#include <filesystem>

namespace tolvane {
namespace {

using Kind = InputEvent::Kind;

// Left and right modifiers come out as the same key, and so do the two enter keys.
constexpr std::pair<SDL_Keycode, Key> named_keys[]{
    {SDLK_BACKSPACE, Key::backspace},
    {SDLK_TAB, Key::tab},
    {SDLK_RETURN, Key::enter},
    {SDLK_KP_ENTER, Key::enter},
    {SDLK_LSHIFT, Key::shift},
    {SDLK_RSHIFT, Key::shift},
    {SDLK_LCTRL, Key::control},
    {SDLK_RCTRL, Key::control},
    {SDLK_LALT, Key::alt},
    {SDLK_RALT, Key::alt},
    {SDLK_ESCAPE, Key::escape},
    {SDLK_AC_BACK, Key::escape},
    {SDLK_SPACE, Key::space},
    {SDLK_PAGEUP, Key::page_up},
    {SDLK_PAGEDOWN, Key::page_down},
    {SDLK_END, Key::end},
    {SDLK_HOME, Key::home},
    {SDLK_LEFT, Key::left},
    {SDLK_UP, Key::up},
    {SDLK_RIGHT, Key::right},
    {SDLK_DOWN, Key::down},
    {SDLK_INSERT, Key::insert},
    {SDLK_DELETE, Key::del},
};

// Prefers the meaning of a key in the current layout over its place on the keyboard. The named
// keys are looked up first, and the rest are worked out from ranges.
Key key_for(const SDL_Keysym& symbol) {
    // Counts on letters, digits and function keys each being numbered in a row: SDLK_d is 3 after
    // SDLK_a and gives the key 3 after that of A.
    const auto after = [](Key first, int count) { return Key(number_of(first) + count); };
    for (const auto& [code, key] : named_keys) {
        if (code == symbol.sym) {
            return key;
        }
    }
    if (symbol.sym >= SDLK_a && symbol.sym <= SDLK_z) {
        return after(key_of('A'), symbol.sym - SDLK_a);
    }
    if (symbol.sym >= SDLK_0 && symbol.sym <= SDLK_9) {
        return after(key_of('0'), symbol.sym - SDLK_0);
    }
    if (symbol.sym >= SDLK_F1 && symbol.sym <= SDLK_F12) {
        return after(Key::f1, symbol.sym - SDLK_F1);
    }
    // On a keyboard without Latin letters, the keys count by their places.
    if (symbol.sym > SDLK_DELETE && symbol.scancode >= SDL_SCANCODE_A &&
        symbol.scancode <= SDL_SCANCODE_Z) {
        // Codes up to SDLK_DELETE are ASCII and never get here, so a comma that a Latin layout has
        // in a letter's place stays a comma. A Cyrillic letter in the place of D counts as D.
        return after(key_of('A'), symbol.scancode - SDL_SCANCODE_A);
    }
    return Key::none;
}

// Reads SDL's last error, so it has to be called before any other SDL call can replace it.
[[noreturn]] void fail(const std::string& what) {
    throw FatalError(what + ": " + SDL_GetError());
}

/// Asking OpenGL would mean loading it, which is the wait that is to be spared.
bool has_gpu() {
    // With an error code given, a missing directory is just an empty one instead of an exception.
    std::error_code ignored;
    for (const auto& device : std::filesystem::directory_iterator("/dev/dri", ignored)) {
        if (device.path().filename().string().starts_with("render")) {
            return true;
        }
    }
    // Either of these devices is enough, even where no render node was found.
    return std::filesystem::exists("/dev/nvidiactl", ignored) ||
           std::filesystem::exists("/dev/dxg", ignored);
}

SDL_Window* open_window(const std::string& title) {
    const int full_width = static_cast<int>(picture_area.width());
    const int full_height = static_cast<int>(picture_area.height());
    // Stays at the picture's full size if SDL cannot tell the display's bounds.
    SDL_Rect room{0, 0, full_width, full_height};
    SDL_GetDisplayUsableBounds(0, &room);
    const SDL_Rect size =
        picture_place(std::min(room.w, full_width), std::min(room.h, full_height));
    // Hidden at first, because making the renderer may make the window over again.
    SDL_Window* window = SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window) {
        fail("Could not open a window");
    }
    SDL_SetWindowMinimumSize(window, full_width / 4, full_height / 4);
    return window;
}

SDL_Renderer* make_renderer(SDL_Window* window) {
    // Copying ready-sized sprites is several times cheaper than OpenGL emulated on the processor.
    // The environment variable SDL_RENDER_DRIVER still has the last word.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // The hints are read while the renderer is made, so they have to be set before that.
    if (!has_gpu()) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        if (std::string_view(SDL_GetCurrentVideoDriver()) == "x11") {
            // Otherwise SDL may still use OpenGL to bring the software renderer's picture to the
            // screen.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) {
        fail("Could not draw in the window");
    }
    return renderer;
}

} // namespace

// Starts SDL's video with the hints already set, and refuses to go on with a driver that shows
// nothing.
Window::Video::Video() {
    // Fingers and the mouse are reported each as itself, and never as the other too.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The click that brings the window to the front also counts as a click in the picture.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The compositor is what keeps a picture that does not wait for the display from tearing.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        fail("Tolvane needs a display");
    }
    // Without a display SDL settles for a window that nobody can see or close.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // Whoever names a driver in the environment gets it, even one without a visible window.
    if (!SDL_getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy")) {
        // No destructor runs for an object whose constructor throws, so SDL is shut down here.
        SDL_Quit();
        throw FatalError("Tolvane needs a display: set DISPLAY or WAYLAND_DISPLAY.");
    }
}

// This ends all of SDL, so the window and the renderer have to be gone by then.
Window::Video::~Video() {
    SDL_Quit();
}

// Each step uses the one before it: the renderer needs the window, and the drawing needs the
// renderer. Members are made in the order of their declaration, which therefore has to match.
Window::Window(const std::string& title, std::string_view icon_svg,
               std::filesystem::path raster_directory)
    : icon(icon_svg), window(open_window(title)), renderer(make_renderer(window.get())),
      drawing(renderer.get(), std::move(raster_directory)) {
    SDL_ShowWindow(window.get());
}

// Returns nothing only when the queue is empty, so a caller can go on asking until then.
std::optional<WindowEvent> Window::next_event() {
    // The first picture does not wait for the icon, which only the desktop shows.
    if (!icon.empty()) {
        if (const Image made = rasterise({.svg = icon, .width = 128, .height = 128})) {
            SDL_SetWindowIcon(window.get(), made.get());
        }
        // Cleared even if the icon could not be read, so it is tried just once.
        icon.clear();
    }
    // An event without a translation does not end the search, or it would hide those queued behind
    // it.
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (auto translated = translate(event)) {
            return translated;
        }
    }
    return std::nullopt;
}

std::optional<WindowEvent> Window::translate(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: return key_event(event.key);
    case SDL_TEXTINPUT:
        // Text arrives as an event of its own after the key press, so silencing a key has to drop
        // its text here as well.
        if (key_silenced) {
            return std::nullopt;
        }
        return WindowEvent{{.kind = Kind::text, .text = event.text.text}, key_repeats};
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return button_event(event.button);
    case SDL_MOUSEMOTION:
        return WindowEvent{
            {.kind = Kind::pointer_move, .position = in_picture(event.motion.x, event.motion.y)}};
    case SDL_MOUSEWHEEL: return WindowEvent{{.kind = Kind::wheel, .wheel_steps = event.wheel.y}};
    case SDL_FINGERDOWN: return finger_event(Kind::pointer_down, event.tfinger);
    case SDL_FINGERMOTION: return finger_event(Kind::pointer_move, event.tfinger);
    case SDL_FINGERUP: return finger_event(Kind::pointer_up, event.tfinger);
    // The wish to close is also remembered in the window, besides being passed on.
    case SDL_QUIT: close_asked = true; return WindowEvent{{.kind = Kind::quit}};
    // Whatever happened to the window, what the drawing knows about it may be out of date.
    case SDL_WINDOWEVENT: drawing.forget_window(); return std::nullopt;
    case SDL_RENDER_TARGETS_RESET:
    // After a reset the contents of textures may be lost, so they have to be made again.
    case SDL_RENDER_DEVICE_RESET: drawing.forget_textures(); return std::nullopt;
    default: return std::nullopt;
    }
}

std::optional<WindowEvent> Window::key_event(const SDL_KeyboardEvent& key) {
    key_repeats = key.repeat != 0;
    // Silence lasts while the held key repeats. A fresh press or a release does not count as a
    // repeat and ends it. This comes before the key is looked up, so that keys unknown to the
    // engine end it too.
    key_silenced &= key_repeats;
    const Key code = key_for(key.keysym);
    if (code == Key::none) {
        return std::nullopt;
    }
    return WindowEvent{
        {.kind = key.type == SDL_KEYDOWN ? Kind::key_down : Kind::key_up, .key = code},
        key_repeats,
        (key.keysym.mod & KMOD_SHIFT) != 0,
        (key.keysym.mod & KMOD_CTRL) != 0};
}

std::optional<WindowEvent> Window::button_event(const SDL_MouseButtonEvent& button) const {
    constexpr std::array buttons{Button::left, Button::middle, Button::right};
    // SDL counts from 1 for the left button, so left, middle and right become 0, 1 and 2. Further
    // buttons are turned away, as is a 0, which wraps around to a huge index.
    const std::size_t index = button.button - SDL_BUTTON_LEFT;
    if (index >= buttons.size()) {
        return std::nullopt;
    }
    return WindowEvent{
        {.kind = button.type == SDL_MOUSEBUTTONDOWN ? Kind::pointer_down : Kind::pointer_up,
         .position = in_picture(button.x, button.y),
         .button = buttons[index]}};
}

// SDL gives a finger's place as a share of the window, so 0.5 in a window 800 wide is 400. Ids of
// zero and below move down by one, which leaves 0 unused by any finger and keeps the ids distinct.
WindowEvent Window::finger_event(Kind kind, const SDL_TouchFingerEvent& finger) const {
    return {{.kind = kind,
             .position = in_picture(finger.x * size().x, finger.y * size().y),
             .finger = finger.fingerId > 0 ? finger.fingerId : finger.fingerId - 1}};
}

Point Window::size() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window.get(), &width, &height);
    return {1.0 * width, 1.0 * height};
}

/// Positions come in the window's own units, which on a dense display are not pixels; the picture's
/// place is the same share of either.
Point Window::in_picture(double x, double y) const {
    const SDL_Rect place = picture_place(static_cast<int>(size().x), static_cast<int>(size().y));
    return map_point({x, y}, Rect::sized(place.x, place.y, place.w, place.h), picture_area);
}

} // namespace tolvane
