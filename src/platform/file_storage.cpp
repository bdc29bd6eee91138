#include "platform/file_storage.h"

#include "platform/owned.h"

#include <glib.h>

#include <iostream>

namespace tolvane {
namespace {

using KeyFile = Owned<GKeyFile, g_key_file_unref>;
using GlibText = Owned<gchar, g_free>;

/// Percent-encoded, so that no byte can be taken for the file's own syntax or be trimmed away.
std::string encoded(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    const auto* bytes = reinterpret_cast<const guint8*>(text.data());
    return GlibText(g_uri_escape_bytes(bytes, text.size(), nullptr)).get();
}

/// The format has no empty names.
std::string encoded_name(std::string_view name) {
    return name.empty() ? "%" : encoded(name);
}

/// A value that was edited by hand and is no valid encoding stands for itself.
std::string decoded(const char* value) {
    const Owned<GBytes, g_bytes_unref> bytes(g_uri_unescape_bytes(value, -1, nullptr, nullptr));
    if (!bytes) {
        return value;
    }
    gsize size = 0;
    const auto* start = static_cast<const char*>(g_bytes_get_data(bytes.get(), &size));
    return {start, start + size};
}

/// Read anew for every use, so that two games that share a directory keep each other's entries.
KeyFile load(const std::filesystem::path& path) {
    KeyFile file(g_key_file_new());
    if (!g_key_file_load_from_file(file.get(), path.c_str(), G_KEY_FILE_NONE, nullptr)) {
        file.reset(g_key_file_new());
    }
    return file;
}

void save(const KeyFile& file, const std::filesystem::path& path) {
    g_mkdir_with_parents(path.parent_path().c_str(), 0700);
    const GlibText text(g_key_file_to_data(file.get(), nullptr, nullptr));
    g_autoptr(GError) error = nullptr;
    if (!g_file_set_contents_full(path.c_str(), text.get(), -1, G_FILE_SET_CONTENTS_CONSISTENT,
                                  0600, &error)) {
        std::cerr << "Could not save the settings: " << error->message << '\n';
    }
}

} // namespace

FileStorage::FileStorage(const std::filesystem::path& data_directory)
    : path(data_directory / "save.ini"), keyring(data_directory) {}

std::optional<std::string> FileStorage::read(std::string_view section, std::string_view key) {
    const GlibText value(g_key_file_get_value(load(path).get(), encoded_name(section).c_str(),
                                              encoded_name(key).c_str(), nullptr));
    return value ? std::optional(decoded(value.get())) : std::nullopt;
}

void FileStorage::write(std::string_view section, std::string_view key, std::string_view text) {
    const KeyFile file = load(path);
    g_key_file_set_value(file.get(), encoded_name(section).c_str(), encoded_name(key).c_str(),
                         encoded(text).c_str());
    save(file, path);
}

void FileStorage::erase(std::string_view section, std::string_view key) {
    const KeyFile file = load(path);
    if (g_key_file_remove_key(file.get(), encoded_name(section).c_str(), encoded_name(key).c_str(),
                              nullptr)) {
        save(file, path);
    }
}

} // namespace tolvane
