// A client on a headless host whose service is the test: bytes go in, and frames come out.
#pragma once

#include "core/client.h"
#include "support/headless_host.h"
#include "support/peer/bytes.h"

namespace tolvane {

using Texts = std::vector<std::string>;
/// Messages that the client sent, each as its id and its payload.
using Frames = std::vector<Bytes>;

/// `frames({{17, "a>b"}, {255}})` is two messages.
Frames frames(std::initializer_list<Fields> messages);

struct RecordingWindows final : ClientWindows {
    int inits = 0;
    int steps = 0;
    int draws = 0;
    int chat_draws = 0;
    int bind = 2;
    std::vector<ChatLine> chat_log;
    Texts messages;
    std::vector<int> login_results;
    std::vector<int> register_results;

    void init() override { ++inits; }
    void total_step() override { ++steps; }
    void total_draw() override { ++draws; }
    int chat_bind() const override { return bind; }
    void chat_draw() override { ++chat_draws; }
    void chat_line_received(ChatLine line) override { chat_log.push_back(std::move(line)); }
    void show_message(std::string_view text) override { messages.emplace_back(text); }
    void login_callback(int errorcode) override { login_results.push_back(errorcode); }
    void register_callback(int errorcode) override { register_results.push_back(errorcode); }
};

/// Starts in room 0 of the rooms 0 to 2, with `shs_init` run and no instance of the player object.
struct ScriptedPeer {
    static constexpr ObjectId obj_server{4};
    static constexpr ObjectId obj_player{5};
    static constexpr ObjectId obj_other_player{6};

    /// With a `network` of another kind it talks to a real service, and has no `line`.
    explicit ScriptedPeer(Network* network);
    ScriptedPeer() : ScriptedPeer(nullptr) {}

    // Each of these three includes the one before it.

    /// Runs `shs_settings`, in simple mode and with both player objects.
    void set_up();
    /// Accepts the connection, and forgets what was sent and logged so far.
    void connect();
    /// Logs in as "Ada" with that id, and forgets likewise. Notices are not held back.
    void log_in(PlayerId own_id = 7);

    void frame(int count = 1);
    /// Queues a message, its id first, for the next frame: `push({ToClient::ping, 5})`.
    void push(Fields message);
    void push_bytes(const Bytes& bytes);
    /// Pushes a message and runs a frame.
    void deliver(Fields message);
    /// Pushes the definition that makes the byte `index` a reference to `player`.
    void define_player(int index, PlayerId player);
    /// Defines that reference, and delivers the silent join of that player, who is in room 0.
    void add_player(int index, PlayerId player, const std::string& name);

    /// Runs a frame, and takes every message that has been sent since the last call.
    Frames sent();
    /// Takes what has reached the service, without running a frame.
    Bytes take_bytes();
    /// The service's end of the latest connection.
    MemoryConnection& line();

    /// A new script that notes each of its calls, as in `name(3, "text")`.
    ScriptId recorder(const std::string& name);
    /// Takes the calls that were noted.
    Texts calls();
    /// Takes the error boxes that were shown.
    Texts errors();
    /// Takes the debug lines that were written.
    Texts debug_lines();

    HeadlessHost host;
    Engine engine;
    RecordingWindows windows;
    Client client{engine, {}, &windows};
    Texts noted_calls;
};

} // namespace tolvane
