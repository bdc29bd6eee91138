// Every chat line of the run, sent, received or local. It fills whether the overlay is on or not,
// so a game may draw a chat of its own from it.
#pragma once

#include "core/argument.h"
#include "core/client_windows.h"

namespace tolvane {

struct Windows;

/// The sender of the lines that `shs_chat_local` adds.
inline constexpr PlayerId chat_sender_local = -77;

/// Logout keeps it.
struct ChatLog {
    std::vector<ChatLine> lines; ///< Oldest first.
    bool teamonly = false;
};

/// Sends a text in a colour and logs it, unless it is empty or the chat-verify script refuses it.
void shs_chat(Windows& windows, const Argument& text, const Argument& color);

/// Logs a text in a colour for this player alone, unless it is empty.
void shs_chat_local(Windows& windows, const Argument& text, const Argument& color);

/// Tells the service whether the own lines are for the own team alone.
void shs_chat_team_only_set(Windows& windows, double flag);
bool shs_chat_team_only_get(Windows& windows);

/// The number of lines in the log.
int shs_chat_num(Windows& windows);

// Line 0 is the oldest. Outside the log, each gives a missing value.
Value shs_chat_get_time(Windows& windows, int index);
Value shs_chat_get_text(Windows& windows, int index);
Value shs_chat_get_color(Windows& windows, int index);
Value shs_chat_get_sender(Windows& windows, int index);
Value shs_chat_get_sendername(Windows& windows, int index);

/// Logs a line, and has the overlay highlight it.
void chat_log_announce(Windows& windows, ChatLine line);

} // namespace tolvane
