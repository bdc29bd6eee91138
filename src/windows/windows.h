// The service windows and the chat overlay: the state of them all, and with it their API.
#pragma once

#include "core/client_windows.h"
#include "ui/ui.h"
#include "windows/chat_drawing.h"
#include "windows/chat_log.h"
#include "windows/chat_overlay.h"
#include "windows/keyboard.h"
#include "windows/list_windows.h"
#include "windows/login_window.h"
#include "windows/register_window.h"
#include "windows/registry.h"
#include "windows/toast.h"
#include "windows/update_window.h"
#include "windows/window_driver.h"

namespace tolvane {

struct Client;

/// Make it before `shs_init`. For as long as it lives, the client steps it, draws it and hands it
/// notices, chat lines and the answers to its logins and registrations.
struct Windows final : ClientWindows, OnScreenKeyboard {
    explicit Windows(Client& served);
    ~Windows() override;
    Windows(const Windows&) = delete;
    Windows& operator=(const Windows&) = delete;

    Client& client;
    Ui ui;

    WindowRegistry registry;
    std::int64_t timer = 0; ///< Frames since the start.

    LoginWindow login;
    RegisterWindow registration;
    Toast toast;
    UpdateSource update;
    KeyboardWindow keyboard;

    ChatLog chat_log;
    ChatOverlay chat;

private:
    void init() override;
    void total_step() override;
    void total_draw() override;
    int chat_bind() const override;
    void chat_draw() override;
    void chat_line_received(ChatLine line) override;
    void show_message(std::string_view text) override;
    void login_callback(int errorcode) override;
    void register_callback(int errorcode) override;
    void login_answer_taken() override;
    void connection_lost() override;

    bool keyboard_is_open() const override;
    void open_keyboard() override;
};

} // namespace tolvane
