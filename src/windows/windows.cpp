/*
 * Connects a client with its windows. The constructor registers this object in the client, and
 * apart from `chat_bind`, which returns a field, the overrides pass their calls on to free
 * functions that work on this object as their shared state.
 */
#include "windows/windows.h"

#include "core/client.h"

namespace tolvane {

Windows::Windows(Client& served) : client(served), ui(wle_init(served.engine, this)) {
    client.windows = this;
}

// The client goes back to the `no_windows()` object, so that it does not keep a pointer to this
// one.
Windows::~Windows() {
    client.windows = &no_windows();
}

void Windows::init() {
    shs_show_set_position(*this, 0, 0, room_edge, room_edge);
}

void Windows::total_step() {
    XWindow_totalstep(*this);
}

void Windows::total_draw() {
    XWindow_totaldraw(*this);
}

int Windows::chat_bind() const {
    return chat.bind;
}

void Windows::chat_draw() {
    shs_chat_draw(*this);
}

void Windows::chat_line_received(ChatLine line) {
    chat_log_announce(*this, std::move(line));
}

void Windows::show_message(std::string_view text) {
    shs_show_message(*this, text);
}

void Windows::login_callback(int errorcode) {
    XHandler_login_callback(*this, errorcode);
}

void Windows::register_callback(int errorcode) {
    XHandler_register_callback(*this, errorcode);
}

void Windows::login_answer_taken() {
    login_answered_elsewhere(*this);
}

void Windows::connection_lost() {
    login_connection_lost(*this);
    register_connection_lost(*this);
}

bool Windows::keyboard_is_open() const {
    return shs_show_isopen(*this, wt_keyboard);
}

void Windows::open_keyboard() {
    shs_show_keyboard(*this);
}

} // namespace tolvane
