// The remembered password, in the desktop's keyring: one entry for each data directory.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tolvane {

/// Where there is no keyring, the secret lasts for this run only, and standard error says so once.
class Keyring {
public:
    explicit Keyring(const std::filesystem::path& data_directory);

    std::optional<std::string> read();
    void write(std::string_view secret);

private:
    std::string directory;             ///< As a URI, the same however its path was spelt.
    std::optional<std::string> unkept; ///< The secret that the keyring did not take.
};

} // namespace tolvane
