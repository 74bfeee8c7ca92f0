/*
 * Keeps the user defaults in a SQLite table. open creates the folder, makes the file owner-only,
 * checks that it holds exactly the expected table, switches to WAL and hands every row back to the
 * caller. A file SQLite reports as damaged, foreign or of the wrong shape is renamed aside, and
 * one fresh attempt follows. Any other failure gives the caller nullptr, and the data stays in
 * memory. After open, put and remove reuse two prepared statements, and m_warned limits a run of
 * failing writes to one warning until a write succeeds.
 */
#include "platform/foundation/DefaultsDatabase.h"

#include "platform/foundation/Log.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <system_error>

namespace platform {
namespace {

constexpr int kSchemaVersion = 1;

// Unreadable files are moved aside and replaced; Unavailable ones stay where they are while the
// store runs in memory.
enum class Outcome { Ok, Unreadable, Unavailable };

struct Attempt {
    sqlite3* db = nullptr;
    Outcome outcome = Outcome::Ok;
    std::string reason;
};

// A damaged or foreign file is set aside; anything else (permissions, full disk) is not ours to move.
Outcome classify(int rc) {
    // Masks an extended result code down to its primary code, so SQLITE_CORRUPT_VTAB counts as
    // SQLITE_CORRUPT.
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
        return Outcome::Unreadable;
    default:
        return Outcome::Unavailable;
    }
}

// Finalizes its statement on every return path; rc() must be checked before stepping, as a failed
// prepare leaves no statement.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { m_rc = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    int rc() const { return m_rc; }
    sqlite3_stmt* get() const { return m_stmt; }
    std::string text(int column) const {
        // The length comes from sqlite3_column_bytes, read after the text call, so the whole value
        // is kept; a NULL column gives an empty string.
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column)))
                 : std::string();
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_rc = SQLITE_OK;
};

// Returns SQLITE_OK when the store is ours (creating the table in an empty file),
// SQLITE_FORMAT when the file is a database of some other shape, or the error met while reading.
int checkSchema(sqlite3* db) {
    int version = 0;
    {
        Statement s(db, "PRAGMA user_version");
        if (s.rc() != SQLITE_OK)
            return s.rc();
        int rc = sqlite3_step(s.get());
        if (rc != SQLITE_ROW)
            return rc;
        version = sqlite3_column_int(s.get(), 0);
    }
    bool hasTable = false;
    bool hasOther = false;
    {
        Statement s(db, "SELECT type, name, tbl_name FROM sqlite_master");
        if (s.rc() != SQLITE_OK)
            return s.rc();
        int rc;
        while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
            std::string type = s.text(0), name = s.text(1), table = s.text(2);
            // The unique index SQLite makes for the TEXT primary key is the only other object
            // allowed; any trigger, view or second table marks the file as foreign.
            if (type == "table" && name == "defaults")
                hasTable = true;
            else if (!(type == "index" && table == "defaults" && name.starts_with("sqlite_autoindex_")))
                hasOther = true;
        }
        if (rc != SQLITE_DONE)
            return rc;
    }
    // An empty file at version 0 is new. The table and version 1 are made in one transaction, so a
    // crash leaves either both or neither.
    if (!hasTable && !hasOther && version == 0) {
        int rc = sqlite3_exec(db,
                              "BEGIN;"
                              "CREATE TABLE defaults (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
                              " value BLOB NOT NULL);"
                              "PRAGMA user_version = 1;"
                              "COMMIT;",
                              nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return rc;
    }
    // A file with the defaults table but user_version 2, or with an extra table, returns
    // SQLITE_FORMAT and is therefore set aside.
    if (!hasTable || hasOther || version != kSchemaVersion)
        return SQLITE_FORMAT;

    Statement s(db, "PRAGMA table_info(defaults)");
    if (s.rc() != SQLITE_OK)
        return s.rc();
    std::vector<std::string> columns;
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW)
        columns.push_back(s.text(1));
    if (rc != SQLITE_DONE)
        return rc;
    // The column names must match in this order, so a table with an added column is foreign too.
    return columns == std::vector<std::string>{"key", "kind", "value"} ? SQLITE_OK : SQLITE_FORMAT;
}

int readRows(sqlite3* db, std::vector<DefaultsDatabase::Row>& rows) {
    Statement s(db, "SELECT key, kind, value FROM defaults");
    if (s.rc() != SQLITE_OK)
        return s.rc();
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        DefaultsDatabase::Row row;
        row.key = s.text(0);
        row.kind = sqlite3_column_int(s.get(), 1);
        // SQLite gives a null pointer for a zero-length blob, which leaves value empty.
        auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(s.get(), 2));
        if (bytes)
            row.value.assign(bytes, bytes + sqlite3_column_bytes(s.get(), 2));
        rows.push_back(std::move(row));
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The store holds the customer's data: its file is created owner-only (SQLite would make it 0644
// under the usual umask), and an older file is made so. SQLite gives the log and the shared-memory
// index the database's mode when it creates them; ones left by an earlier run are set here too.
void makeOwnerOnly(const std::filesystem::path& file) {
    // Creating the file here with mode 0600 means SQLite finds it already there and never creates
    // it with its own mode. SQLite reads an empty file as an empty database.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::fchmod(fd, 0600);
        ::close(fd);
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        ::chmod((file.string() + suffix).c_str(), 0600); // absent ones are no matter
}

Attempt attemptOpen(const std::filesystem::path& file, std::vector<DefaultsDatabase::Row>& rows) {
    Attempt attempt;
    makeOwnerOnly(file);
    int rc = sqlite3_open_v2(file.c_str(), &attempt.db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        // Waits up to 2000 ms for a lock held by another connection before a statement fails with
        // SQLITE_BUSY.
        sqlite3_busy_timeout(attempt.db, 2000);
        // Checked first, so that a file which is not ours is set aside exactly as it was found.
        rc = checkSchema(attempt.db);
    }
    if (rc == SQLITE_OK) {
        // WAL keeps every commit atomic across a killed process; NORMAL skips the fsync per commit
        // (a power cut may lose the last commits, never tear them). synchronize() syncs fully.
        rc = sqlite3_exec(attempt.db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;", nullptr,
                          nullptr, nullptr);
    }
    if (rc == SQLITE_OK) {
        rows.clear();
        rc = readRows(attempt.db, rows);
    }
    // sqlite3_open_v2 can hand back a handle even when it fails, so the message is read from it
    // before closing. rows is emptied so the caller never sees a partial read.
    if (rc != SQLITE_OK) {
        attempt.outcome = classify(rc);
        attempt.reason = rc == SQLITE_FORMAT
                             ? std::string("not a user-defaults store")
                             : std::string(attempt.db ? sqlite3_errmsg(attempt.db) : sqlite3_errstr(rc));
        sqlite3_close(attempt.db);
        attempt.db = nullptr;
        rows.clear();
    }
    return attempt;
}

// UTC time in the form %Y%m%dT%H%M%SZ, 16 characters, used to name the set-aside file.
std::string timestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
    return buffer;
}

// Renames the file (and its log, if any) out of the way; the shared-memory index is rebuilt from the log.
bool setAside(const std::filesystem::path& file, std::filesystem::path& aside) {
    std::string base = file.string() + ".corrupt-" + timestamp();
    aside = base;
    std::error_code ec;
    // Two set-asides in the same second get -2, -3 and so on, so no earlier copy is overwritten.
    for (int n = 2; std::filesystem::exists(aside, ec); ++n)
        aside = base + "-" + std::to_string(n);
    std::filesystem::rename(file, aside, ec);
    // Only a failed rename of the main file counts. The log files are moved as far as possible,
    // each under the new name plus its own suffix.
    if (ec)
        return false;
    for (const char* suffix : {"-wal", "-journal"}) {
        std::filesystem::path side = file.string() + suffix;
        if (std::filesystem::exists(side, ec))
            std::filesystem::rename(side, aside.string() + suffix, ec);
    }
    std::filesystem::remove(file.string() + "-shm", ec);
    return true;
}

} // namespace

std::unique_ptr<DefaultsDatabase> DefaultsDatabase::open(const std::filesystem::path& file,
                                                         std::vector<Row>& rows) {
    rows.clear();
    std::error_code ec;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        log::warning("user defaults: cannot create the folder " + file.parent_path().string() + " (" +
                     ec.message() + "); keeping them in memory only");
        return nullptr;
    }

    Attempt attempt = attemptOpen(file, rows);
    // The first reason is kept because the retry overwrites attempt; both outcomes go into one
    // warning.
    if (attempt.outcome == Outcome::Unreadable) {
        std::filesystem::path aside;
        if (!setAside(file, aside)) {
            log::warning("user defaults: " + file.string() + " is unreadable (" + attempt.reason +
                         ") and cannot be moved aside; keeping them in memory only");
            return nullptr;
        }
        std::string reason = attempt.reason;
        // Only one retry is made: the file has been moved, so attemptOpen starts an empty store;
        // if that fails as well, the store stays in memory.
        attempt = attemptOpen(file, rows);
        std::string message = "user defaults: " + file.string() + " was unreadable (" + reason +
                              "); moved to " + aside.string() + ", starting with an empty store";
        if (!attempt.db)
            message += ", kept in memory only (" + attempt.reason + ")";
        log::warning(message);
    } else if (!attempt.db) {
        log::warning("user defaults: cannot open " + file.string() + " (" + attempt.reason +
                     "); keeping them in memory only");
    }
    if (!attempt.db)
        return nullptr;

    // From here the object owns attempt.db, so returning nullptr below closes the connection
    // through the destructor.
    std::unique_ptr<DefaultsDatabase> database(new DefaultsDatabase(attempt.db));
    if (!database->prepare()) {
        // The error text is read before the return destroys database and closes the connection.
        log::warning("user defaults: cannot use " + file.string() + " (" + sqlite3_errmsg(attempt.db) +
                     "); keeping them in memory only");
        return nullptr;
    }
    return database;
}

DefaultsDatabase::DefaultsDatabase(sqlite3* db) : m_db(db) {}

DefaultsDatabase::~DefaultsDatabase() {
    sqlite3_finalize(m_put);
    sqlite3_finalize(m_remove);
    sqlite3_close(m_db);
}

bool DefaultsDatabase::prepare() {
    // The upsert overwrites kind and value of an existing key in place, so a put for a key that is
    // already there does not fail.
    return sqlite3_prepare_v2(m_db,
                              "INSERT INTO defaults (key, kind, value) VALUES (?1, ?2, ?3)"
                              " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                              -1, &m_put, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(m_db, "DELETE FROM defaults WHERE key = ?1", -1, &m_remove, nullptr) ==
               SQLITE_OK;
}

bool DefaultsDatabase::exec(const char* sql) {
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    warnOnce(sql);
    return false;
}

void DefaultsDatabase::warnOnce(const char* what) {
    // m_warned stays set until put, remove or replaceAll succeeds, so a failing disk logs once per
    // run of failures, not once per write.
    if (m_warned)
        return;
    m_warned = true;
    log::warning(std::string("user defaults: write failed (") + sqlite3_errmsg(m_db) + ") in: " + what);
}

bool DefaultsDatabase::putRow(std::string_view key, int kind, const std::vector<std::uint8_t>& value) {
    static const std::uint8_t empty = 0;
    // SQLITE_STATIC binds the caller's buffers without copying them, so the reset and clear below
    // must follow the step before key or value may go away.
    sqlite3_bind_text(m_put, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(m_put, 2, kind);
    // A null pointer would store NULL; an empty value must stay an empty blob.
    sqlite3_bind_blob(m_put, 3, value.empty() ? &empty : value.data(), static_cast<int>(value.size()),
                      SQLITE_STATIC);
    int rc = sqlite3_step(m_put);
    sqlite3_reset(m_put);
    sqlite3_clear_bindings(m_put);
    return rc == SQLITE_DONE;
}

bool DefaultsDatabase::put(std::string_view key, int kind, const std::vector<std::uint8_t>& value) {
    if (putRow(key, kind, value)) {
        m_warned = false;
        return true;
    }
    warnOnce("put");
    return false;
}

bool DefaultsDatabase::remove(std::string_view key) {
    sqlite3_bind_text(m_remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    // Deleting a key that has no row still ends with SQLITE_DONE and counts as success.
    int rc = sqlite3_step(m_remove);
    sqlite3_reset(m_remove);
    sqlite3_clear_bindings(m_remove);
    if (rc == SQLITE_DONE) {
        m_warned = false;
        return true;
    }
    warnOnce("remove");
    return false;
}

bool DefaultsDatabase::removeAll() {
    return exec("DELETE FROM defaults");
}

bool DefaultsDatabase::replaceAll(const std::vector<Row>& rows) {
    // IMMEDIATE takes the write lock at the start, before the delete, rather than at the first
    // write.
    if (!exec("BEGIN IMMEDIATE"))
        return false;
    bool ok = exec("DELETE FROM defaults");
    for (std::size_t i = 0; ok && i < rows.size(); ++i)
        ok = putRow(rows[i].key, rows[i].kind, rows[i].value);
    if (ok && exec("COMMIT")) {
        m_warned = false;
        return true;
    }
    // Any failure, a failed COMMIT included, rolls back, so the table keeps its old rows. If the
    // failing exec has already warned, this warnOnce stays silent.
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    warnOnce("rewrite");
    return false;
}

bool DefaultsDatabase::checkpoint() {
    // FULL copies every frame of the log into the main file, waiting for other connections within
    // the busy timeout.
    return sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr) == SQLITE_OK;
}

} // namespace platform
