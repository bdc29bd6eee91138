#include "windows/chat_log.h"

#include "core/client.h"
#include "windows/windows.h"

namespace tolvane {
namespace {

/// The line that `text` and `color` make. Nothing for an empty text, and for arguments of the wrong
/// kind, which are reported with `complaint`.
std::optional<ChatLine> new_line(Client& client, const Argument& text, const Argument& color,
                                 std::string_view complaint) {
    XServer_verify(client);
    if (!text.is_text() || !color.is_number()) {
        XServer_error(client, complaint);
        return std::nullopt;
    }
    if (text.text().empty()) {
        return std::nullopt;
    }
    return ChatLine{.time = clock_milliseconds(client.engine),
                    .text = std::string(text.text()),
                    .color = to_color(color.real())};
}

bool game_allows(Client& client, std::string_view text) {
    const ScriptId verify = client.callbacks.chat_verify_script;
    if (!client.engine.scripts.find(verify)) {
        return true;
    }
    const Value answer = script_call(client.engine, verify, {text});
    if (!answer.is_number()) {
        XServer_error(client, "The script set by shs_script_set_chat_verify returns a string "
                              "instead of true or false.");
    }
    return is_true(answer.real());
}

template <class Field>
Value field_of_line(Windows& windows, int index, Field ChatLine::*field) {
    if (index >= shs_chat_num(windows) || index < 0) {
        return {};
    }
    return windows.chat_log.lines[static_cast<std::size_t>(index)].*field;
}

} // namespace

void shs_chat(Windows& windows, const Argument& text, const Argument& color) {
    Client& client = windows.client;
    std::optional<ChatLine> line = new_line(
        client, text, color,
        "shs_chat: Expected the first argument to be a string, and the second one to be a real");
    if (line && game_allows(client, line->text) && require_sendable(client, line->text)) {
        XServer_chat_send_message(client, line->text, line->color);
        line->sender = shs_self_playerid(client);
        line->sender_name = shs_self_name(client);
        windows.chat_log.lines.push_back(std::move(*line));
    }
}

void shs_chat_local(Windows& windows, const Argument& text, const Argument& color) {
    std::optional<ChatLine> line = new_line(
        windows.client, text, color,
        "server_chat_local: One or more arguments are not of the right type (string, real)");
    if (line) {
        line->sender = chat_sender_local;
        chat_log_announce(windows, std::move(*line));
    }
}

void shs_chat_team_only_set(Windows& windows, double flag) {
    XServer_verify(windows.client);
    windows.chat_log.teamonly = is_true(flag);
    XServer_chat_set_mode(windows.client, windows.chat_log.teamonly);
}

bool shs_chat_team_only_get(Windows& windows) {
    XServer_verify(windows.client);
    return windows.chat_log.teamonly;
}

int shs_chat_num(Windows& windows) {
    XServer_verify(windows.client);
    return static_cast<int>(windows.chat_log.lines.size());
}

Value shs_chat_get_time(Windows& windows, int index) {
    return field_of_line(windows, index, &ChatLine::time);
}

Value shs_chat_get_text(Windows& windows, int index) {
    return field_of_line(windows, index, &ChatLine::text);
}

Value shs_chat_get_color(Windows& windows, int index) {
    return field_of_line(windows, index, &ChatLine::color);
}

Value shs_chat_get_sender(Windows& windows, int index) {
    return field_of_line(windows, index, &ChatLine::sender);
}

Value shs_chat_get_sendername(Windows& windows, int index) {
    return field_of_line(windows, index, &ChatLine::sender_name);
}

void chat_log_announce(Windows& windows, ChatLine line) {
    windows.chat_log.lines.push_back(std::move(line));
    windows.chat.highl = 1;
}

} // namespace tolvane
