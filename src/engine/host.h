// What the engine needs of the machine it runs on. The real one is in platform/, and the tests
// have a headless one. A host outlives every restart of the game.
#pragma once

#include "engine/canvas.h"
#include "engine/input.h"

#include <chrono>
#include <functional>
#include <map>

namespace tolvane {

class System {
public:
    virtual ~System() = default;

    /// Microseconds since the host started; never goes back.
    virtual std::int64_t microseconds() = 0;
    /// The oldest input not yet handed over. A key that repeats by itself goes down only once,
    /// except for Backspace.
    virtual std::optional<InputEvent> next_input() = 0;
    virtual void debug_line(std::string_view text) = 0;
    virtual void open_url(std::string_view url) = 0;
};

/// Modal boxes: each call returns when the player has answered. Texts are shown as they are,
/// breaking only at line feeds. Closing the window cancels the box and leaves a quit event behind.
class Dialogs {
public:
    enum class Echo { plain, masked };
    /// Whether a prompt's whole text may stand; empty when any may. What is typed or pasted is cut
    /// to its longest start with which the text still fits, so the check should hold for every
    /// shorter form of a text that it holds for.
    using Fits = std::function<bool(std::string_view)>;

    virtual ~Dialogs() = default;

    /// The answer, or nothing when the player cancelled. The offered `text` is selected, so that
    /// typing replaces it, unless it does not fit: then the caret follows it, for the player to
    /// shorten it. Only such a text can come back without fitting.
    virtual std::optional<std::string> prompt(std::string_view caption, std::string_view text,
                                              Echo echo, const Fits& fits) = 0;
    /// True only for an explicit yes.
    virtual bool question(std::string_view text) = 0;
    virtual void message(std::string_view text) = 0;
    /// Shows an error, and writes it to standard error.
    virtual void error(std::string_view text) = 0;
};

/// One TCP connection. Destroying it closes it.
class Socket {
public:
    virtual ~Socket() = default;

    /// Waits for the connection, at most for `timeout`.
    virtual bool connect(std::string_view address, int port, std::chrono::milliseconds timeout) = 0;
    /// Never waits. Returns how many bytes were taken, which may be none, or -1 when the socket is
    /// not connected or the peer has closed.
    virtual std::ptrdiff_t send(std::span<const std::uint8_t> bytes) = 0;
    /// Never waits. Appends what has arrived to `bytes`.
    virtual void receive(std::vector<std::uint8_t>& bytes) = 0;
};

struct HttpReply {
    int status = 0; ///< 0 when no answer came.
    std::string body;
};

class Network {
public:
    virtual ~Network() = default;

    /// The address of `name` as text; empty when it has none.
    virtual std::string resolve(std::string_view name) = 0;
    virtual std::unique_ptr<Socket> open_socket() = 0;
    /// Starts a GET of "http://host[:port]/path". Each gets exactly one reply from `next_reply`.
    virtual void http_get(std::string_view url) = 0;
    virtual std::optional<HttpReply> next_reply() = 0;
};

/// What is kept on this machine between runs. Every change is stored at once.
class Storage {
public:
    virtual ~Storage() = default;

    // The local settings file, save.ini.
    virtual std::optional<std::string> read(std::string_view section, std::string_view key) = 0;
    virtual void write(std::string_view section, std::string_view key, std::string_view text) = 0;
    virtual void erase(std::string_view section, std::string_view key) = 0;

    // The protected store, which holds one secret.
    virtual std::optional<std::string> read_secret() = 0;
    virtual void write_secret(std::string_view secret) = 0;
};

class Audio {
public:
    virtual ~Audio() = default;

    virtual void play(const Sound& sound, bool loop) = 0;
    virtual void stop(const Sound& sound) = 0;
    virtual void stop_all() = 0;
};

/// "type" is "banner_load" or "interstitial_load"; "loaded" is "1" on success.
using AdvertisingResult = std::map<std::string, std::string, std::less<>>;

/// The advertising service. It draws over the game's picture, in the picture's coordinates.
class Advertising {
public:
    virtual ~Advertising() = default;

    virtual void initialise(std::string_view interstitial_unit) = 0;
    virtual void load_interstitial() = 0;
    virtual void show_interstitial() = 0;
    virtual void add_banner(std::string_view banner_unit, int size_code) = 0;
    virtual double banner_width() = 0;
    virtual double banner_height() = 0;
    virtual void move_banner(Point corner) = 0;
    virtual void remove_banner() = 0;
    virtual std::optional<AdvertisingResult> next_result() = 0;
};

struct Host {
    System& system;
    Canvas& canvas;
    Dialogs& dialogs;
    Network& network;
    Storage& storage;
    Audio& audio;
    Advertising& advertising;
};

} // namespace tolvane
