#include "platform/keyring.h"

#include "platform/owned.h"

#include <libsecret/secret.h>

#include <dlfcn.h>

#include <iostream>

namespace tolvane {
namespace {

constexpr const char* attribute = "data-directory";
constexpr SecretSchema schema{.name = "game.tolvane.Login",
                              .flags = SECRET_SCHEMA_NONE,
                              .attributes = {{attribute, SECRET_SCHEMA_ATTRIBUTE_STRING}}};

/// The keyring's library, which brings the desktop's object system and its bus with it: loaded at
/// the first use, so that no start waits for it.
struct Secrets {
    decltype(&secret_password_lookup_sync) lookup;
    decltype(&secret_password_store_sync) store;
    decltype(&secret_password_free) free;
};

/// Null when the library cannot be had, which is as if there were no keyring.
const Secrets* secrets() {
    static const std::optional<Secrets> loaded = []() -> std::optional<Secrets> {
        // Never let go of: its types stay registered for as long as the process lives.
        void* library = dlopen("libsecret-1.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            return std::nullopt;
        }
        const auto find = [library]<class Function>(Function*& function, const char* name) {
            function = reinterpret_cast<Function*>(dlsym(library, name));
            return function != nullptr;
        };
        Secrets found{};
        if (!find(found.lookup, "secret_password_lookup_sync") ||
            !find(found.store, "secret_password_store_sync") ||
            !find(found.free, "secret_password_free")) {
            return std::nullopt;
        }
        return found;
    }();
    return loaded ? &*loaded : nullptr;
}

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
    const Secrets* library = unkept || !has_session_bus() ? nullptr : secrets();
    if (!library) {
        return unkept;
    }
    const std::unique_ptr<gchar, decltype(library->free)> secret(
        library->lookup(&schema, nullptr, nullptr, attribute, directory.c_str(), nullptr),
        library->free);
    return secret ? std::optional<std::string>(secret.get()) : std::nullopt;
}

void Keyring::write(std::string_view secret) {
    const std::string text(secret);
    // A keyring that has failed once is not asked again: it might hold up every login.
    if (!unkept) {
        const Secrets* library = has_session_bus() ? secrets() : nullptr;
        if (library &&
            library->store(&schema, SECRET_COLLECTION_DEFAULT, "Tolvane login", text.c_str(),
                           nullptr, nullptr, attribute, directory.c_str(), nullptr)) {
            return;
        }
        std::cerr << "No keyring is available: the password is remembered for this run only.\n";
    }
    unkept = text;
}

} // namespace tolvane
