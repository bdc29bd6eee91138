/*
 * Decides whether a misuse report reaches the engine's dialog or debug line. `setup.show_errors`
 * gates the ordinary reports, the engine's debug option gates the debug ones, and the complaint
 * about missing settings is shown regardless of both. The functions that require something also
 * hand the outcome back, so that the caller can stop on false.
 */
#include "core/errors.h"

#include "core/client.h"

namespace tolvane {

void XServer_error(Client& client, std::string_view text) {
    if (client.setup.show_errors) {
        dialog_error(client.engine, text);
    }
}

void XServer_verify(Client& client) {
    if (!client.setup.set) {
        dialog_error(client.engine, "shs_settings wasn't called before calling an other script!");
    }
}

bool XServer_require_connection(Client& client) {
    XServer_verify(client);
    const bool connected = shs_info_isconnected(client);
    // With errors shown, a missing connection leaves by exception. False is returned when errors
    // are hidden, so a caller still has to test the result.
    if (!connected && client.setup.show_errors) {
        throw FatalError("Skeinhall Server - Update " + number_to_text(shs_version()) +
                         ": The script called requires the game to be connected to the server. "
                         "Please verify you haven't been kicked by the server, and you aren't "
                         "executing any scripts that should not be executed!");
    }
    return connected;
}

bool require_sendable(Client& client, std::string_view text) {
    // The size counts bytes, not characters, and a text of exactly the longest size still fits.
    const bool fits = text.size() <= wire::longest_text;
    if (!fits) {
        report_text_too_long(client);
    }
    return fits;
}

void report_text_too_long(Client& client) {
    XServer_error(client, "A text of more than 65535 bytes cannot be sent to the server.");
}

bool in_debug_mode(const Client& client) {
    return client.engine.options.debug_mode;
}

void debug_mode_line(Client& client, std::string_view text) {
    if (in_debug_mode(client)) {
        debug_line(client.engine, text);
    }
}

void debug_mode_error(Client& client, std::string_view text) {
    if (in_debug_mode(client)) {
        dialog_error(client.engine, text);
    }
}

} // namespace tolvane
