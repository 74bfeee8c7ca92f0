#pragma once
// The user-defaults store: small typed values by key, kept in a SQLite file in the data folder.
// Safe to use from any thread. Reads come from an in-memory copy; every change is written through
// at once as its own transaction, so a crash or kill never tears a value.
// An unreadable file is set aside (renamed to "<file>.corrupt-<timestamp>") and the store starts
// empty; a folder that cannot be written leaves the store in memory only. Both log one warning.
// Secrets never go here: they belong in the SecretStore.
#include "platform/foundation/Data.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Json.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class UserDefaults {
public:
    // What a key holds. The numbers are stored in the file: never renumber.
    enum class Kind {
        Bool = 1,
        Integer = 2,
        Double = 3,
        String = 4,
        Data = 5,
        Date = 6,
        Array = 7,
        Dictionary = 8
    };

    // The name of the shared store's file inside the data folder.
    static constexpr const char* kFileName = "defaults.sqlite3";

    // The shared store. It opens its file on first use: the one setStandardPath() named, else the
    // one in the data folder set for this process (AppPaths); with neither it lives in memory only
    // (and says so once in the log).
    static UserDefaults& standard();
    // Points the shared store at `file` (normally <data folder>/defaults.sqlite3). Call it at start-up;
    // calling it again closes the current file and opens the new one lazily (tests use this).
    static void setStandardPath(std::filesystem::path file);
    // A separate store on `file`, opened now.
    static std::unique_ptr<UserDefaults> open(std::filesystem::path file);
    // A store that is never written to disk.
    static std::unique_ptr<UserDefaults> inMemory();

    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // nullopt when the key is missing.
    std::optional<Kind> valueKind(std::string_view key) const;
    bool hasKey(std::string_view key) const;
    std::vector<std::string> allKeys() const; // sorted

    // Any value as JSON: Data as a JSON binary value, Date as its seconds since 1970 (a float).
    std::optional<Json> objectForKey(std::string_view key) const;

    // Missing keys and values of other kinds give false / 0 / 0.0. Numbers convert between one another
    // (a double read as an integer is truncated, saturating); strings are parsed from their start
    // ("YES", "true", "1" are true; "42abc" is 42).
    bool boolForKey(std::string_view key) const;
    std::int64_t integerForKey(std::string_view key) const;
    double doubleForKey(std::string_view key) const;
    // Strings, and numbers written out ("1"/"0" for a bool); nullopt for any other kind.
    std::optional<std::string> stringForKey(std::string_view key) const;
    // These answer only for a value of their own kind.
    std::optional<Data> dataForKey(std::string_view key) const;
    std::optional<Date> dateForKey(std::string_view key) const;
    std::optional<Json> arrayForKey(std::string_view key) const;
    std::optional<Json> dictionaryForKey(std::string_view key) const;

    // Stores by the JSON type: boolean, integer, float, string, binary (Data), array, object.
    // A null value removes the key (as setting nil does); arrays and objects may contain null.
    void setObject(const Json& value, std::string_view key);
    void setBool(bool value, std::string_view key);
    void setInteger(std::int64_t value, std::string_view key);
    void setDouble(double value, std::string_view key);
    void setString(std::string_view value, std::string_view key);
    void setData(const Data& value, std::string_view key);
    void setDate(Date value, std::string_view key);
    void removeObjectForKey(std::string_view key);
    // Forgets every key (application reset).
    void removeAll();

    // Syncs the file to disk, first rewriting it whole if an earlier write failed.
    // False when the store is in memory only or the disk could not be written.
    bool synchronize();
    // False when the store lives in memory only.
    bool isPersistent() const;

private:
    struct Impl;
    explicit UserDefaults(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
