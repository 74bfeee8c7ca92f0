#pragma once
// The SQLite file behind the user defaults: one row per key (key, kind, value bytes), in WAL mode,
// every change its own transaction so that a killed process leaves each key either old or new.
// Not thread-safe: UserDefaults serialises every call.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class DefaultsDatabase {
public:
    struct Row {
        std::string key;
        int kind = 0;
        std::vector<std::uint8_t> value;
    };

    // Opens (creating if needed) the store at `file` and reads every row into `rows`.
    // An unreadable file (not a database, damaged, foreign schema) is renamed to
    // `<file>.corrupt-<timestamp>` and a fresh store is started. Returns nullptr when no file can be
    // used at all. Either way at most one warning is logged.
    static std::unique_ptr<DefaultsDatabase> open(const std::filesystem::path& file, std::vector<Row>& rows);

    ~DefaultsDatabase();
    DefaultsDatabase(const DefaultsDatabase&) = delete;
    DefaultsDatabase& operator=(const DefaultsDatabase&) = delete;

    bool put(std::string_view key, int kind, const std::vector<std::uint8_t>& value);
    bool remove(std::string_view key);
    bool removeAll();
    // Rewrites the whole table in one transaction (used to recover after a failed write).
    bool replaceAll(const std::vector<Row>& rows);
    // Moves the log into the main file and syncs both to disk.
    bool checkpoint();

private:
    explicit DefaultsDatabase(sqlite3* db);
    bool prepare();
    bool exec(const char* sql);
    bool putRow(std::string_view key, int kind, const std::vector<std::uint8_t>& value);
    void warnOnce(const char* what);

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_put = nullptr;
    sqlite3_stmt* m_remove = nullptr;
    bool m_warned = false;
};

} // namespace platform
