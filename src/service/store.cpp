#include "service/store.h"

#include "service/error.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <sys/statvfs.h>

#include <fstream>
#include <unordered_map>

namespace tolvane::service {
namespace {

constexpr const char* file_name = "service.db";
constexpr int application_id = 0x546f6c76; // "Tolv"
constexpr int schema_version = 1;
constexpr std::size_t page_size = 4096;
/// How long opening waits for a service that is stopping and still holds the store.
constexpr int handover_ms = 3000;

// The `value` columns of the INI tables have no type, so that each value keeps its kind.
constexpr const char* schema = R"(
    CREATE TABLE accounts (
        id INTEGER PRIMARY KEY,
        name TEXT NOT NULL UNIQUE COLLATE NOCASE,
        email TEXT NOT NULL UNIQUE COLLATE NOCASE,
        address TEXT NOT NULL,
        exact_name_hash TEXT NOT NULL,
        any_case_hash TEXT NOT NULL,
        logins INTEGER NOT NULL DEFAULT 0);
    CREATE INDEX accounts_by_address ON accounts (address);
    CREATE TABLE tokens (
        id INTEGER PRIMARY KEY,
        account INTEGER NOT NULL REFERENCES accounts,
        fingerprint TEXT NOT NULL,
        expires REAL NOT NULL);
    CREATE INDEX tokens_by_account ON tokens (account);
    CREATE TABLE bans (
        name TEXT PRIMARY KEY COLLATE NOCASE, reason TEXT NOT NULL, expires REAL NOT NULL);
    CREATE TABLE game_ini (key TEXT PRIMARY KEY, value) WITHOUT ROWID;
    CREATE TABLE player_ini (
        account INTEGER REFERENCES accounts, key TEXT, value,
        PRIMARY KEY (account, key)) WITHOUT ROWID;
    CREATE TABLE achievements (
        account INTEGER REFERENCES accounts, name TEXT,
        PRIMARY KEY (account, name)) WITHOUT ROWID;
    CREATE TABLE statistics (
        account INTEGER REFERENCES accounts, name TEXT, value REAL NOT NULL,
        PRIMARY KEY (account, name)) WITHOUT ROWID;
    CREATE TABLE highscores (
        id INTEGER PRIMARY KEY, list INTEGER NOT NULL, name TEXT NOT NULL, score REAL NOT NULL);
    CREATE INDEX highscores_by_rank ON highscores (list, score DESC, id);
    CREATE TABLE friend_requests (
        asker INTEGER REFERENCES accounts, asked INTEGER REFERENCES accounts,
        PRIMARY KEY (asker, asked)) WITHOUT ROWID;
    CREATE TABLE blocks (id INTEGER PRIMARY KEY, bytes BLOB NOT NULL);
)";

ServiceError damaged(const std::string& path) {
    return {Failure::store_damaged, "the store " + path + " is damaged, or is no Tolvane store"};
}

/// SQLite reports a write to such a file system as a failure of the disk, which sends its owner
/// looking for a broken one.
bool is_on_read_only_file_system(const std::string& path) {
    struct statvfs file_system {};
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return statvfs(folder.c_str(), &file_system) == 0 && (file_system.f_flag & ST_RDONLY) != 0;
}

ServiceError explained(const SQLite::Exception& error, const std::string& path) {
    const int code = error.getErrorCode() & 0xff;
    if (code != SQLITE_BUSY && code != SQLITE_LOCKED && is_on_read_only_file_system(path)) {
        return {Failure::store_unusable,
                "the store " + path + " cannot be written: its file system is read-only"};
    }
    switch (code) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {Failure::store_in_use, "the store " + path + " is in use by another service"};
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return damaged(path);
    default:
        return {Failure::store_unusable, "the store " + path + " cannot be used: " + error.what()};
    }
}

/// Runs `action`, and turns a failure of the database into the service's own error.
template <class Action>
auto guarded(const std::string& path, Action action) {
    try {
        return action();
    } catch (const SQLite::Exception& error) {
        throw explained(error, path);
    }
}

/// A new file is for its owner alone, since it will hold password hashes. Should any of this fail,
/// opening the database says why.
std::string prepare_file(const std::filesystem::path& directory) {
    namespace fs = std::filesystem;
    const fs::path file = directory / file_name;
    std::error_code ignored;
    fs::create_directories(directory, ignored);
    if (!fs::exists(file, ignored)) {
        std::ofstream(file, std::ios::app).close();
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, ignored);
    }
    return fs::absolute(file, ignored).string();
}

/// Closing a database normally folds its log into it, which must not happen to a damaged one.
void fold_log_on_close(SQLite::Database& database, bool fold) {
    sqlite3_db_config(database.getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, fold ? 0 : 1,
                      nullptr);
}

int number_of(SQLite::Database& database, const char* sql) {
    return database.execAndGet(sql).getInt();
}

bool is_sound(SQLite::Database& database) {
    return number_of(database, "PRAGMA application_id") == application_id &&
           number_of(database, "PRAGMA user_version") == schema_version &&
           database.execAndGet("PRAGMA quick_check(1)").getString() == "ok";
}

void create_tables(SQLite::Database& database) {
    database.exec(schema);
    database.exec("PRAGMA application_id = " + std::to_string(application_id));
    database.exec("PRAGMA user_version = " + std::to_string(schema_version));
}

void lock_and_check(SQLite::Database& database, const std::string& path) {
    // A log that was not there before is empty, and folding it only removes it again.
    std::error_code ignored;
    fold_log_on_close(database, !std::filesystem::exists(path + "-wal", ignored));
    database.exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE");
    if (number_of(database, "SELECT count(*) FROM sqlite_schema") == 0) {
        create_tables(database);
    } else if (!is_sound(database)) {
        throw damaged(path);
    }
    // A commit is one append to the log, and no player waits for the disk.
    database.exec("COMMIT; PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL");
    // Clients can take every file descriptor, so no statement may need a temporary file.
    database.exec("PRAGMA temp_store = MEMORY; PRAGMA foreign_keys = ON");
    fold_log_on_close(database, true);
}

struct Binder {
    SQLite::Statement& statement;
    std::size_t& effort;
    int index = 0;

    void operator()(std::int64_t number) { statement.bind(++index, number); }
    void operator()(double number) { statement.bind(++index, number); }
    void operator()(std::string_view text) {
        statement.bind(++index, std::string(text));
        effort += text.size();
    }
    void operator()(std::span<const std::uint8_t> bytes) {
        // Without an address, even an empty blob would be stored as NULL.
        const void* start = bytes.empty() ? static_cast<const void*>("") : bytes.data();
        statement.bind(++index, start, static_cast<int>(bytes.size()));
        effort += bytes.size();
    }
};

Value value_of(const SQLite::Column& column) {
    switch (column.getType()) {
    case SQLITE_INTEGER: return std::int64_t{column.getInt64()};
    case SQLITE_FLOAT: return column.getDouble();
    case SQLITE_NULL: return {};
    default: return column.getString();
    }
}

} // namespace

struct Store::Connection {
    std::string path;
    SQLite::Database database{path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, handover_ms};
    std::unordered_map<const char*, SQLite::Statement> statements;
    bool in_transaction = false;
    std::size_t effort = 0;

    explicit Connection(std::string file) : path(std::move(file)) {}

    SQLite::Statement& bound(const char* sql, Parameters parameters) {
        SQLite::Statement& statement = statements.try_emplace(sql, database, sql).first->second;
        statement.reset();
        effort += page_size;
        Binder binder{statement, effort};
        for (const Parameter& parameter : parameters) {
            std::visit(binder, parameter);
        }
        return statement;
    }
};

Store::Store(const std::filesystem::path& directory) {
    const std::string path = directory.empty() ? ":memory:" : prepare_file(directory);
    guarded(path, [&] {
        connection = std::make_unique<Connection>(path);
        lock_and_check(connection->database, path);
    });
}

Store::~Store() = default;

std::vector<Store::Row> Store::rows(const char* sql, Parameters parameters) {
    return guarded(connection->path, [&] {
        SQLite::Statement& statement = connection->bound(sql, parameters);
        std::vector<Row> found;
        while (statement.executeStep()) {
            Row& row = found.emplace_back();
            for (int column = 0; column < statement.getColumnCount(); ++column) {
                row.push_back(value_of(statement.getColumn(column)));
                connection->effort += row.back().text().size();
            }
        }
        return found;
    });
}

Value Store::single(const char* sql, Parameters parameters) {
    std::vector<Row> found = rows(sql, parameters);
    return found.empty() ? Value() : std::move(found.front().front());
}

int Store::write(const char* sql, Parameters parameters) {
    return guarded(connection->path, [&] {
        if (!connection->in_transaction) {
            connection->database.exec("BEGIN");
            connection->in_transaction = true;
        }
        return connection->bound(sql, parameters).exec();
    });
}

void Store::commit() {
    if (connection->in_transaction) {
        guarded(connection->path, [&] { connection->database.exec("COMMIT"); });
        connection->in_transaction = false;
    }
}

std::size_t Store::effort() const {
    return connection->effort;
}

} // namespace tolvane::service
