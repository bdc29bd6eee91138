// What is kept between runs: save.ini in the data directory, and one secret in the user's keyring.
#pragma once

#include "engine/host.h"
#include "platform/keyring.h"

namespace tolvane {

/// A file that is missing or damaged reads as empty. A failed write is told on standard error, and
/// leaves the file as it was.
class FileStorage final : public Storage {
public:
    /// The directory is made when there is first something to keep in it.
    explicit FileStorage(const std::filesystem::path& data_directory);

    std::optional<std::string> read(std::string_view section, std::string_view key) override;
    void write(std::string_view section, std::string_view key, std::string_view text) override;
    void erase(std::string_view section, std::string_view key) override;

    std::optional<std::string> read_secret() override { return keyring.read(); }
    void write_secret(std::string_view secret) override { keyring.write(secret); }

private:
    std::filesystem::path path;
    Keyring keyring;
};

} // namespace tolvane
