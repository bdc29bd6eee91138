// How the API reports that it was misused.
#pragma once

#include <string_view>

namespace tolvane {

struct Client;

/// Shows an error after which the game carries on, unless errors are hidden.
void XServer_error(Client& client, std::string_view text);

/// Complains, hidden errors or not, when `shs_settings` has not run. The caller carries on.
void XServer_verify(Client& client);

/// Whether the client is connected. If it is not, that is a fatal error unless errors are hidden.
bool XServer_require_connection(Client& client);

/// Whether `text` is short enough to travel. If it is not, that is reported, and the caller must
/// neither send nor store anything.
bool require_sendable(Client& client, std::string_view text);

/// Reports that a request was refused for holding a text that is too long to travel.
void report_text_too_long(Client& client);

/// Whether the engine runs in debug mode, where the client says much more.
bool in_debug_mode(const Client& client);

/// Writes a debug line, in debug mode only.
void debug_mode_line(Client& client, std::string_view text);

/// Shows an error after which the game carries on, in debug mode only.
void debug_mode_error(Client& client, std::string_view text);

} // namespace tolvane
