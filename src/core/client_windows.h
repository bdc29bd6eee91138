// What the client needs of the service windows and the chat overlay, which are built on top of it.
#pragma once

#include "core/wire/ids.h"
#include "engine/geometry.h"

#include <string>
#include <string_view>

namespace tolvane {

// What the chat overlay is bound to.
inline constexpr int chat_bind_rectangle = 0;
inline constexpr int chat_bind_room = 1;
inline constexpr int chat_bind_first_view = 2; ///< The other views follow.

/// One entry of the chat log.
struct ChatLine {
    std::int64_t time = 0; ///< Milliseconds of the engine's clock.
    std::string text;
    Color color = black;
    PlayerId sender = 0;
    std::string sender_name;
};

class ClientWindows {
public:
    virtual ~ClientWindows() = default;

    /// The first step of `shs_init`: gives the windows the whole room.
    virtual void init() = 0;
    /// The windows' work for one frame (`XWindow_totalstep`).
    virtual void total_step() = 0;
    /// Draws every open window (`XWindow_totaldraw`).
    virtual void total_draw() = 0;

    /// What the chat overlay is bound to; see `chat_bind_rectangle`.
    virtual int chat_bind() const = 0;
    /// The chat overlay's work for one draw (`shs_chat_draw`).
    virtual void chat_draw() = 0;
    /// Appends a received line to the chat log, and highlights it.
    virtual void chat_line_received(ChatLine line) = 0;

    /// Shows a text in the message toast, after those that wait (`shs_show_message`).
    virtual void show_message(std::string_view text) = 0;
    /// The result of a login that the login window started (`XHandler_login_callback`).
    virtual void login_callback(int errorcode) = 0;
    /// The same for the registration window (`XHandler_register_callback`).
    virtual void register_callback(int errorcode) = 0;
    /// A script that the game set took the answer to the login that the login window handed over.
    virtual void login_answer_taken() {}
    /// The connection broke, so nothing that was sent on it will be answered.
    virtual void connection_lost() {}
};

/// Windows that show nothing, for a client that has been given none.
ClientWindows& no_windows();

} // namespace tolvane
