/*
 * Sends chat lines and takes received ones to the game in two stages. `receive_chat` only decodes
 * a message and queues it as an action. `handle_chat_line` later makes a `ChatLine` of that action
 * and passes it to the player instances in simple mode, then to the windows and last to the game's
 * script.
 */
#include "core/chat.h"

#include "core/client.h"

namespace tolvane {
namespace {

std::string_view sender_name(const Client& client, PlayerId sender) {
    // The two reserved ids are sorted out first, as there is no player to look up for them.
    switch (sender) {
    case chat_sender_service: return "SERVER";
    case chat_sender_nameless: return "";
    default: return shs_other_get_string(client, sender, "name");
    }
}

void remember_on_instances(Client& client, const ChatLine& line) {
    instance_each(client.engine, client.setup.obj_other_player, [&](Instance& instance) {
        // Several instances may carry the same player id, and each of them gets the line.
        if (instance.fields<PlayerTag>().player_id == line.sender) {
            auto& fields = instance.fields<OtherPlayerFields>();
            fields.last_chat_message = line.text;
            fields.last_chat_color = line.color;
            fields.last_chat_time = line.time;
        }
    });
}

} // namespace

void XServer_chat_send_message(Client& client, std::string_view text, Color color) {
    XServer_writestring(XServer_preparesend(client).u32(color), text);
    XServer_send(client, wire::ToService::chat);
}

void XServer_chat_set_mode(Client& client, bool team_only) {
    XServer_preparesend(client).u8(team_only);
    XServer_send(client, wire::ToService::chat_mode);
}

void receive_chat(Client& client, wire::Message& in) {
    const PlayerId sender = XShs_cache_player_read(in, client.connection.inbox);
    const int color = in.s32();
    const std::string_view text = XServer_readstring(in);
    // Checked once after all the reads, so a message that is cut short queues nothing.
    if (!in.failed()) {
        XAction(client, ActionType::chat_line, sender).arguments = {color, text};
    }
}

void handle_chat_line(Client& client, const Action& action) {
    // The positions match the order in which `receive_chat` stores them, colour before text. The
    // script below gets them the other way round.
    const Value& color = action.argument(0);
    const Value& text = action.argument(1);
    ChatLine line{.time = clock_milliseconds(client.engine),
                  .text = to_text(text),
                  .color = to_color(color.real()),
                  .sender = action.from,
                  .sender_name = std::string(sender_name(client, action.from))};
    if (client.setup.simple_mode) {
        remember_on_instances(client, line);
    }
    // `line` is moved from here, so nothing after this may read it. The script gets the action's
    // own values instead.
    client.windows->chat_line_received(std::move(line));
    script_call(client.engine, client.callbacks.script_chat_recv, {action.from, text, color});
}

} // namespace tolvane
