#include "platform/keyring.h"

#include "platform/owned.h"

#include <libsecret/secret.h>

#include <iostream>

namespace tolvane {
namespace {

constexpr const char* attribute = "data-directory";
constexpr SecretSchema schema{.name = "game.tolvane.Login",
                              .flags = SECRET_SCHEMA_NONE,
                              .attributes = {{attribute, SECRET_SCHEMA_ATTRIBUTE_STRING}}};

/// Left to itself, the library would start a bus of its own on a bare X display, and then wait for
/// a keyring that nobody has.
bool has_session_bus() {
    const char* runtime = g_getenv("XDG_RUNTIME_DIR");
    std::error_code ignored;
    return g_getenv("DBUS_SESSION_BUS_ADDRESS") ||
           (runtime && exists(std::filesystem::path(runtime) / "bus", ignored));
}

std::string uri_of(const std::filesystem::path& directory) {
    std::error_code ignored;
    const auto path = weakly_canonical(absolute(directory / "", ignored), ignored) / "";
    const Owned<gchar, g_free> escaped(g_uri_escape_string(path.c_str(), "/", FALSE));
    return "file://" + std::string(escaped.get());
}

} // namespace

Keyring::Keyring(const std::filesystem::path& data_directory) : directory(uri_of(data_directory)) {}

std::optional<std::string> Keyring::read() {
    if (unkept || !has_session_bus()) {
        return unkept;
    }
    const Owned<gchar, secret_password_free> secret(secret_password_lookup_sync(
        &schema, nullptr, nullptr, attribute, directory.c_str(), nullptr));
    return secret ? std::optional<std::string>(secret.get()) : std::nullopt;
}

void Keyring::write(std::string_view secret) {
    const std::string text(secret);
    // A keyring that has failed once is not asked again: it might hold up every login.
    if (!unkept) {
        if (has_session_bus() &&
            secret_password_store_sync(&schema, SECRET_COLLECTION_DEFAULT, "Tolvane login",
                                       text.c_str(), nullptr, nullptr, attribute, directory.c_str(),
                                       nullptr)) {
            return;
        }
        std::cerr << "No keyring is available: the password is remembered for this run only.\n";
    }
    unkept = text;
}

} // namespace tolvane
