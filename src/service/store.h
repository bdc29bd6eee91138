// The SQLite database that holds whatever must outlive the service. Each feature keeps its own
// statements; the tables are all in store.cpp.
#pragma once

#include "engine/value.h"

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

namespace tolvane::service {

/// Writes gather in one transaction until `commit`, and reads see them at once. Every operation
/// throws `ServiceError` when the database fails.
class Store {
public:
    /// Stands for a `?` of a statement. Bytes are stored as a blob, and read back as a text.
    using Parameter =
        std::variant<std::int64_t, double, std::string_view, std::span<const std::uint8_t>>;
    using Parameters = std::initializer_list<Parameter>;
    /// One value per column; NULL is the missing value.
    using Row = std::vector<Value>;

    /// Opens or creates the store in `directory`, for this object alone. One that is damaged or in
    /// use is left as it was. With an empty `directory` the store lives in memory.
    explicit Store(const std::filesystem::path& directory);
    /// Drops what was not committed.
    ~Store();

    // `sql` must be a literal: statements are prepared once, and found again by its address.
    std::vector<Row> rows(const char* sql, Parameters parameters = {});
    /// The first column of the first row; missing when there is no row.
    Value single(const char* sql, Parameters parameters = {});
    bool exists(const char* sql, Parameters parameters) { return !rows(sql, parameters).empty(); }
    /// Returns the number of rows that changed.
    int write(const char* sql, Parameters parameters = {});

    /// After this, the writes so far survive the end of the process, however it ends.
    void commit();

    /// A measure of the work done so far: the bytes bound and read, and a page for each statement.
    std::size_t effort() const;

private:
    struct Connection;
    std::unique_ptr<Connection> connection;
};

} // namespace tolvane::service
