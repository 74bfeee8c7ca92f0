/*
 * Stores typed key-value settings in an in-memory cache that is written through to a
 * DefaultsDatabase file, with one row per key: the key, a kind number and the encoded bytes. Each
 * Impl loads lazily. The first read or write calls loadLocked(), which picks the file, decodes
 * every row and swaps in a fresh cache. Reads take only the shared cache lock and convert between
 * kinds on the way out: a string "YES" reads as true, and a double reads as a saturated integer.
 * Writes update the cache and then the file under writeMutex; a failed file write only sets
 * writeFailed, and synchronize() later rewrites every row from the cache.
 */
#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/AppPaths.h"

#include "platform/foundation/DefaultsDatabase.h"
#include "platform/foundation/Log.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <variant>

namespace platform {
namespace {

using Kind = UserDefaults::Kind;
using Bytes = std::vector<std::uint8_t>;

// Array and Dictionary both hold Json.
using Value = std::variant<bool, std::int64_t, double, std::string, Data, Date, Json>;

// One cached value. kind decides which variant member value holds; Array and Dictionary both hold
// Json, and decode checks that its shape matches.
struct Entry {
    Kind kind;
    Value value;
};

using Cache = std::map<std::string, Entry, std::less<>>;

// --- the bytes of each kind in the file ---

Bytes encodeWord(std::uint64_t word) {
    // Little-endian whatever the host is: 0x0102 becomes the bytes 02 01 00 00 00 00 00 00.
    Bytes bytes(8);
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<std::uint8_t>(word >> (8 * i));
    return bytes;
}

// Any length other than 8 means the stored row is not a word, and the caller drops it.
std::optional<std::uint64_t> decodeWord(const Bytes& bytes) {
    if (bytes.size() != 8)
        return std::nullopt;
    std::uint64_t word = 0;
    for (int i = 0; i < 8; ++i)
        word |= std::uint64_t(bytes[i]) << (8 * i);
    return word;
}

Bytes encode(const Entry& entry) {
    switch (entry.kind) {
    case Kind::Bool:
        return Bytes{std::uint8_t(std::get<bool>(entry.value) ? 1 : 0)};
    case Kind::Integer:
        // Negative integers are stored as their two's-complement pattern, so -1 becomes eight 0xFF
        // bytes, and decode casts that back to -1.
        return encodeWord(static_cast<std::uint64_t>(std::get<std::int64_t>(entry.value)));
    case Kind::Double:
        // Doubles and dates keep their exact bit pattern, so NaN and -0.0 round-trip.
        return encodeWord(std::bit_cast<std::uint64_t>(std::get<double>(entry.value)));
    case Kind::Date:
        return encodeWord(std::bit_cast<std::uint64_t>(std::get<Date>(entry.value).timeIntervalSince1970()));
    case Kind::String: {
        const auto& s = std::get<std::string>(entry.value);
        return Bytes(s.begin(), s.end());
    }
    case Kind::Data:
        return std::get<Data>(entry.value);
    case Kind::Array:
    case Kind::Dictionary:
        return Json::to_cbor(std::get<Json>(entry.value));
    }
    return {};
}

// kind comes from the file as a plain int. A number that no case matches reaches the final
// nullopt, as does any payload whose size or shape does not fit its kind.
std::optional<Entry> decode(int kind, const Bytes& bytes) {
    switch (static_cast<Kind>(kind)) {
    case Kind::Bool:
        // Only the bytes 0 and 1 are accepted, so a corrupt row is dropped rather than read as
        // true.
        if (bytes.size() != 1 || bytes[0] > 1)
            return std::nullopt;
        return Entry{Kind::Bool, bytes[0] == 1};
    case Kind::Integer:
        if (auto word = decodeWord(bytes))
            return Entry{Kind::Integer, static_cast<std::int64_t>(*word)};
        return std::nullopt;
    case Kind::Double:
        if (auto word = decodeWord(bytes))
            return Entry{Kind::Double, std::bit_cast<double>(*word)};
        return std::nullopt;
    case Kind::Date:
        if (auto word = decodeWord(bytes))
            return Entry{Kind::Date, Date(std::bit_cast<double>(*word))};
        return std::nullopt;
    case Kind::String:
        // No UTF-8 check is made here: any bytes come back as a string.
        return Entry{Kind::String, std::string(bytes.begin(), bytes.end())};
    case Kind::Data:
        return Entry{Kind::Data, bytes};
    case Kind::Array:
    case Kind::Dictionary: {
        // from_cbor in strict mode with exceptions off returns a discarded value on bad bytes
        // instead of throwing. A discarded value is neither an array nor an object, so the check
        // below rejects it.
        Json json = Json::from_cbor(bytes, true, false);
        bool fits = static_cast<Kind>(kind) == Kind::Array ? json.is_array() : json.is_object();
        if (!fits)
            return std::nullopt;
        return Entry{static_cast<Kind>(kind), std::move(json)};
    }
    }
    return std::nullopt;
}

// --- reading one kind as another ---

std::string_view skipSpace(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    return s;
}

// "YES", "yes", "true", "1".."9" (after a sign and leading zeros) are true; the rest is ignored.
bool boolFromString(std::string_view s) {
    // Only the first character left after spaces, one sign and leading zeros decides. "  -007" is
    // true; "0", "00", "no" and "false" are false.
    s = skipSpace(s);
    if (!s.empty() && (s.front() == '+' || s.front() == '-'))
        s.remove_prefix(1);
    while (!s.empty() && s.front() == '0')
        s.remove_prefix(1);
    if (s.empty())
        return false;
    char c = s.front();
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

std::int64_t integerFromString(std::string_view s) {
    s = skipSpace(s);
    // from_chars does not accept a leading "+", so it is skipped here; a "-" is left for
    // from_chars to read.
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Out-of-range text saturates by its sign: "99999999999999999999" gives INT64_MAX and
    // "-99999999999999999999" gives INT64_MIN. Text after the digits is ignored ("12abc" gives
    // 12), and text that does not start with a number gives 0.
    if (ec == std::errc::result_out_of_range)
        return !s.empty() && s.front() == '-' ? std::numeric_limits<std::int64_t>::min()
                                              : std::numeric_limits<std::int64_t>::max();
    return ec == std::errc() ? value : 0;
}

double doubleFromString(std::string_view s) {
    s = skipSpace(s);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    double value = 0;
    // The double form of from_chars also reads exponents, "inf" and "nan". Unparsable text, or a
    // value outside double's range, gives 0.0.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() ? value : 0.0;
}

std::int64_t integerFromDouble(double d) {
    // NaN reads as 0. Values in range truncate toward zero, so 2.9 gives 2 and -2.9 gives -2.
    if (std::isnan(d))
        return 0;
    // 2^63 is exactly representable; anything at or beyond it saturates.
    constexpr double limit = 9223372036854775808.0;
    if (d >= limit)
        return std::numeric_limits<std::int64_t>::max();
    if (d < -limit)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d);
}

std::string stringFromDouble(double d) {
    char buffer[64];
    // to_chars without a format writes the shortest text that reads back to the same double, so
    // 0.1 gives "0.1".
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, d);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

// Data becomes a JSON binary value and a Date becomes its seconds since 1970, so objectForKey
// cannot tell a Date from a Double.
Json jsonOf(const Entry& entry) {
    switch (entry.kind) {
    case Kind::Bool:
        return std::get<bool>(entry.value);
    case Kind::Integer:
        return std::get<std::int64_t>(entry.value);
    case Kind::Double:
        return std::get<double>(entry.value);
    case Kind::String:
        return std::get<std::string>(entry.value);
    case Kind::Data:
        return Json::binary(std::get<Data>(entry.value));
    case Kind::Date:
        return std::get<Date>(entry.value).timeIntervalSince1970();
    case Kind::Array:
    case Kind::Dictionary:
        return std::get<Json>(entry.value);
    }
    return nullptr;
}

} // namespace

struct UserDefaults::Impl {
    explicit Impl(std::optional<std::filesystem::path> f, bool warn)
        : file(std::move(f)), warnIfMemory(warn) {}

    // Writers hold writeMutex across the cache update and the file write, so the file sees changes
    // in the same order as the cache; readers only take cacheMutex and never wait on the disk.
    std::mutex writeMutex;
    std::shared_mutex cacheMutex;
    // Set only at the end of loadLocked() and cleared by reset(). The release and acquire pair
    // lets read() skip writeMutex once the cache is published.
    std::atomic<bool> loaded{false};

    std::optional<std::filesystem::path> file; // nullopt: memory only
    // Only standard() creates an Impl with this set. When such a store has no file, loadLocked()
    // tries the data folder and logs why it cannot use it.
    bool warnIfMemory;
    std::unique_ptr<DefaultsDatabase> db;
    Cache cache;
    // Set when a put, remove or removeAll on db fails, so the cache and the file may differ until
    // synchronize() rewrites the file.
    bool writeFailed = false;

    void loadLocked() {
        std::vector<DefaultsDatabase::Row> rows;
        // reset() clears warnIfMemory, so once a path has been set this search never runs again.
        if (!file && warnIfMemory) {
            // The shared store lives in the data folder set for this process, and nowhere else.
            if (const auto folder = AppPaths::dataFolder(); !folder)
                log::warning("user defaults: no data folder is set; keeping them in memory only");
            else if (AppPaths::ensureDataFolder())
                file = *folder / UserDefaults::kFileName;
            else
                log::warning("user defaults: the data folder cannot be created; keeping them in memory only");
        }
        if (file)
            db = DefaultsDatabase::open(*file, rows);
        Cache fresh;
        std::size_t dropped = 0;
        for (auto& row : rows) {
            if (auto entry = decode(row.kind, row.value))
                fresh.insert_or_assign(std::move(row.key), std::move(*entry));
            else
                ++dropped;
        }
        if (dropped)
            log::warning("user defaults: ignored " + std::to_string(dropped) + " unreadable value(s)");
        {
            std::unique_lock lock(cacheMutex);
            // The cache is swapped in whole under the exclusive lock.
            cache = std::move(fresh);
        }
        // A fresh load starts with the cache and the file in step.
        writeFailed = false;
        // Published last, after the cache and db are set, so a reader that sees true through the
        // acquire load also sees them.
        loaded.store(true, std::memory_order_release);
    }

    void ensureLoaded() {
        // Double-checked locking: the fast path takes no lock. The recheck under writeMutex stops
        // two threads from loading at once, and a relaxed load is enough there because the mutex
        // orders it.
        if (loaded.load(std::memory_order_acquire))
            return;
        std::lock_guard lock(writeMutex);
        if (!loaded.load(std::memory_order_relaxed))
            loadLocked();
    }

    // Hands the entry for `key` (or nullptr) to `f` under the read lock.
    template <class F> auto read(std::string_view key, F f) {
        // Loading takes writeMutex, so the first read may wait on the disk; later reads take only
        // the shared lock.
        ensureLoaded();
        std::shared_lock lock(cacheMutex);
        auto it = cache.find(key);
        // f runs while the shared lock is held, so the Entry pointer is valid only inside f, and f
        // must copy whatever it returns.
        return f(it == cache.end() ? nullptr : &it->second);
    }

    void write(std::string_view key, std::optional<Entry> entry) {
        std::lock_guard lock(writeMutex);
        if (!loaded.load(std::memory_order_relaxed))
            loadLocked();
        // The entry is encoded and its kind saved before it is moved into the cache below.
        Bytes bytes = entry ? encode(*entry) : Bytes();
        std::optional<Kind> kind = entry ? std::optional(entry->kind) : std::nullopt;
        {
            std::unique_lock cacheLock(cacheMutex);
            if (entry)
                cache.insert_or_assign(std::string(key), std::move(*entry));
            else if (auto it = cache.find(key); it != cache.end())
                cache.erase(it);
        }
        // The cache changes even when the database write fails; the failure is only recorded. A
        // store without a db skips the file.
        if (db && !(kind ? db->put(key, static_cast<int>(*kind), bytes) : db->remove(key)))
            writeFailed = true;
    }

    void reset(std::optional<std::filesystem::path> newFile) {
        std::lock_guard lock(writeMutex);
        // The old database is closed and the cache emptied before the new path is set. Nothing is
        // loaded until the next call, which opens newFile.
        db.reset();
        {
            std::unique_lock cacheLock(cacheMutex);
            cache.clear();
        }
        file = std::move(newFile);
        warnIfMemory = false;
        loaded.store(false, std::memory_order_release);
    }
};

UserDefaults::UserDefaults(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
UserDefaults::~UserDefaults() = default;

UserDefaults& UserDefaults::standard() {
    // Never destroyed: objects destroyed at exit and threads still running may write a value then.
    // Every change is written through as it is made, so nothing waits for the close.
    static auto* shared = new UserDefaults(std::make_unique<Impl>(std::nullopt, true));
    return *shared;
}

void UserDefaults::setStandardPath(std::filesystem::path file) {
    // Acts on the existing shared instance. The next access reloads from the new file, and values
    // the cache held before are dropped.
    standard().m_impl->reset(std::move(file));
}

std::unique_ptr<UserDefaults> UserDefaults::open(std::filesystem::path file) {
    std::unique_ptr<UserDefaults> defaults(new UserDefaults(std::make_unique<Impl>(std::move(file), false)));
    // Loads at once, unlike standard() and inMemory(), which load on first use.
    defaults->m_impl->ensureLoaded();
    return defaults;
}

std::unique_ptr<UserDefaults> UserDefaults::inMemory() {
    // No file and no warning, so loadLocked() finds no rows and db stays null, which makes
    // isPersistent() false.
    return std::unique_ptr<UserDefaults>(new UserDefaults(std::make_unique<Impl>(std::nullopt, false)));
}

std::optional<UserDefaults::Kind> UserDefaults::valueKind(std::string_view key) const {
    return m_impl->read(key, [](const Entry* e) { return e ? std::optional(e->kind) : std::nullopt; });
}

bool UserDefaults::hasKey(std::string_view key) const {
    return m_impl->read(key, [](const Entry* e) { return e != nullptr; });
}

// Keys come out in byte order, as the std::map keeps them.
std::vector<std::string> UserDefaults::allKeys() const {
    m_impl->ensureLoaded();
    std::shared_lock lock(m_impl->cacheMutex);
    std::vector<std::string> keys;
    keys.reserve(m_impl->cache.size());
    for (const auto& [key, entry] : m_impl->cache)
        keys.push_back(key);
    return keys;
}

std::optional<Json> UserDefaults::objectForKey(std::string_view key) const {
    return m_impl->read(key, [](const Entry* e) { return e ? std::optional(jsonOf(*e)) : std::nullopt; });
}

// Data, Date, Array and Dictionary read as false. Strings go through boolFromString, so "yes" is
// true and "no" is false.
bool UserDefaults::boolForKey(std::string_view key) const {
    return m_impl->read(key, [](const Entry* e) {
        if (!e)
            return false;
        switch (e->kind) {
        case Kind::Bool:
            return std::get<bool>(e->value);
        case Kind::Integer:
            return std::get<std::int64_t>(e->value) != 0;
        case Kind::Double:
            return std::get<double>(e->value) != 0.0;
        case Kind::String:
            return boolFromString(std::get<std::string>(e->value));
        default:
            return false;
        }
    });
}

std::int64_t UserDefaults::integerForKey(std::string_view key) const {
    return m_impl->read(key, [](const Entry* e) -> std::int64_t {
        if (!e)
            return 0;
        switch (e->kind) {
        case Kind::Bool:
            return std::get<bool>(e->value) ? 1 : 0;
        case Kind::Integer:
            return std::get<std::int64_t>(e->value);
        case Kind::Double:
            // Doubles truncate and saturate: 3.9 gives 3 and 1e30 gives INT64_MAX.
            return integerFromDouble(std::get<double>(e->value));
        case Kind::String:
            return integerFromString(std::get<std::string>(e->value));
        default:
            return 0;
        }
    });
}

double UserDefaults::doubleForKey(std::string_view key) const {
    return m_impl->read(key, [](const Entry* e) -> double {
        if (!e)
            return 0.0;
        switch (e->kind) {
        case Kind::Bool:
            return std::get<bool>(e->value) ? 1.0 : 0.0;
        case Kind::Integer:
            // Integers beyond 2^53 can lose their low bits as a double.
            return static_cast<double>(std::get<std::int64_t>(e->value));
        case Kind::Double:
            return std::get<double>(e->value);
        case Kind::String:
            return doubleFromString(std::get<std::string>(e->value));
        default:
            return 0.0;
        }
    });
}

// A Bool gives "1" or "0" and numbers give their decimal text. Data, Date and collections give
// nullopt.
std::optional<std::string> UserDefaults::stringForKey(std::string_view key) const {
    return m_impl->read(key, [](const Entry* e) -> std::optional<std::string> {
        if (!e)
            return std::nullopt;
        switch (e->kind) {
        case Kind::String:
            return std::get<std::string>(e->value);
        case Kind::Bool:
            return std::string(std::get<bool>(e->value) ? "1" : "0");
        case Kind::Integer:
            return std::to_string(std::get<std::int64_t>(e->value));
        case Kind::Double:
            return stringFromDouble(std::get<double>(e->value));
        default:
            return std::nullopt;
        }
    });
}

// Unlike the number and string getters, this getter and those below it return a value only when it
// was stored as exactly that kind.
std::optional<Data> UserDefaults::dataForKey(std::string_view key) const {
    return m_impl->read(key, [](const Entry* e) -> std::optional<Data> {
        if (!e || e->kind != Kind::Data)
            return std::nullopt;
        return std::get<Data>(e->value);
    });
}

std::optional<Date> UserDefaults::dateForKey(std::string_view key) const {
    return m_impl->read(key, [](const Entry* e) -> std::optional<Date> {
        if (!e || e->kind != Kind::Date)
            return std::nullopt;
        return std::get<Date>(e->value);
    });
}

std::optional<Json> UserDefaults::arrayForKey(std::string_view key) const {
    return m_impl->read(key, [](const Entry* e) -> std::optional<Json> {
        if (!e || e->kind != Kind::Array)
            return std::nullopt;
        return std::get<Json>(e->value);
    });
}

std::optional<Json> UserDefaults::dictionaryForKey(std::string_view key) const {
    return m_impl->read(key, [](const Entry* e) -> std::optional<Json> {
        if (!e || e->kind != Kind::Dictionary)
            return std::nullopt;
        return std::get<Json>(e->value);
    });
}

void UserDefaults::setObject(const Json& value, std::string_view key) {
    // Maps each JSON type to the matching setter. null and discarded remove the key, so setting
    // null removes it.
    switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
        m_impl->write(key, std::nullopt);
        return;
    case Json::value_t::boolean:
        setBool(value.get<bool>(), key);
        return;
    case Json::value_t::number_integer:
        setInteger(value.get<std::int64_t>(), key);
        return;
    case Json::value_t::number_unsigned: {
        auto u = value.get<std::uint64_t>();
        // Unsigned values above INT64_MAX are stored as a Double, which holds only 53 bits of
        // precision; smaller values become an Integer.
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            setInteger(static_cast<std::int64_t>(u), key);
        else
            setDouble(static_cast<double>(u), key);
        return;
    }
    case Json::value_t::number_float:
        setDouble(value.get<double>(), key);
        return;
    case Json::value_t::string:
        setString(value.get_ref<const std::string&>(), key);
        return;
    case Json::value_t::binary:
        setData(Data(value.get_binary().begin(), value.get_binary().end()), key);
        return;
    case Json::value_t::array:
        // Nested values are kept as the Json holds them, with no conversion to other kinds.
        m_impl->write(key, Entry{Kind::Array, value});
        return;
    case Json::value_t::object:
        m_impl->write(key, Entry{Kind::Dictionary, value});
        return;
    }
}

void UserDefaults::setBool(bool value, std::string_view key) {
    m_impl->write(key, Entry{Kind::Bool, value});
}
void UserDefaults::setInteger(std::int64_t value, std::string_view key) {
    m_impl->write(key, Entry{Kind::Integer, value});
}
void UserDefaults::setDouble(double value, std::string_view key) {
    m_impl->write(key, Entry{Kind::Double, value});
}
void UserDefaults::setString(std::string_view value, std::string_view key) {
    m_impl->write(key, Entry{Kind::String, std::string(value)});
}
void UserDefaults::setData(const Data& value, std::string_view key) {
    m_impl->write(key, Entry{Kind::Data, value});
}
void UserDefaults::setDate(Date value, std::string_view key) {
    m_impl->write(key, Entry{Kind::Date, value});
}
void UserDefaults::removeObjectForKey(std::string_view key) {
    m_impl->write(key, std::nullopt);
}

void UserDefaults::removeAll() {
    // Loads first so that db is open and its rows are removed too. Otherwise a later lazy load
    // would bring the old rows back.
    std::lock_guard lock(m_impl->writeMutex);
    if (!m_impl->loaded.load(std::memory_order_relaxed))
        m_impl->loadLocked();
    {
        std::unique_lock cacheLock(m_impl->cacheMutex);
        m_impl->cache.clear();
    }
    if (m_impl->db && !m_impl->db->removeAll())
        m_impl->writeFailed = true;
}

// Returns false for a store without a db. After a failed write, it rewrites every row from the
// cache with replaceAll and then asks the database to checkpoint; writeFailed is cleared only when
// the rewrite succeeds.
bool UserDefaults::synchronize() {
    std::lock_guard lock(m_impl->writeMutex);
    if (!m_impl->loaded.load(std::memory_order_relaxed))
        m_impl->loadLocked();
    if (!m_impl->db)
        return false;
    if (m_impl->writeFailed) {
        std::vector<DefaultsDatabase::Row> rows;
        {
            // The shared lock is enough because writeMutex already keeps writers out, so the rows
            // match the cache at a single moment.
            std::shared_lock cacheLock(m_impl->cacheMutex);
            for (const auto& [key, entry] : m_impl->cache)
                rows.push_back({key, static_cast<int>(entry.kind), encode(entry)});
        }
        if (!m_impl->db->replaceAll(rows))
            return false;
        m_impl->writeFailed = false;
    }
    return m_impl->db->checkpoint();
}

bool UserDefaults::isPersistent() const {
    // Forces a load, because whether db opened is known only after loadLocked() has tried the
    // file.
    std::lock_guard lock(m_impl->writeMutex);
    if (!m_impl->loaded.load(std::memory_order_relaxed))
        m_impl->loadLocked();
    return m_impl->db != nullptr;
}

} // namespace platform
