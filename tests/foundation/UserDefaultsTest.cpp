/*
 * Tests the SQLite-backed UserDefaults store. Every value kind that is written, closed and
 * reopened must come back bit for bit, and the getters must either convert between kinds or return
 * nothing. A damaged file must be moved aside whole while the store restarts empty with one
 * warning. Other tests cover file permissions, an unwritable folder falling back to memory, the
 * standard store following its configured path, concurrent writers and readers, and a writer
 * process killed during a rewrite. The fixture gives each test its own temporary folder and routes
 * warning-level log messages into a mutex-guarded list, so tests can count warnings.
 */
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Log.h"
#include "support/TestEnvironment.h"
#include "tools/GenerationRecord.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <fcntl.h>
#include <fstream>
#include <limits>
#include <mutex>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <variant>

using platform::Data;
using platform::Date;
using platform::Json;
using platform::UserDefaults;
using Kind = UserDefaults::Kind;

namespace {

// Guards g_warnings, which the log sink fills and the fixture reads and clears.
std::mutex g_logMutex;
std::vector<std::string> g_warnings;

// Keeps only warnings, so tests can assert exact warning counts without messages of other levels
// being counted.
void captureLog(platform::log::Level level, std::string_view message) {
    if (level != platform::log::Level::Warning)
        return;
    std::lock_guard lock(g_logMutex);
    g_warnings.emplace_back(message);
}

class UserDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        {
            std::lock_guard lock(g_logMutex);
            g_warnings.clear();
        }
        // Lowering the minimum level to Warning lets warnings reach the sink. TearDown removes the
        // sink and puts back Error so later tests are not captured.
        platform::log::setSink(captureLog);
        platform::log::setMinimumLevel(platform::log::Level::Warning);
    }
    void TearDown() override {
        platform::log::setSink(nullptr);
        platform::log::setMinimumLevel(platform::log::Level::Error);
    }

    std::vector<std::string> warnings() {
        std::lock_guard lock(g_logMutex);
        return g_warnings;
    }
    void clearWarnings() {
        std::lock_guard lock(g_logMutex);
        g_warnings.clear();
    }
    std::filesystem::path storeFile() const { return m_dir.path() / UserDefaults::kFileName; }
    // Files named after the store with a ".corrupt-" suffix are the copies moved aside. A name
    // that also ends in -wal is SQLite's side file for such a copy and is not counted.
    std::vector<std::filesystem::path> setAsideFiles() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir.path()))
            if (entry.path().filename().string().starts_with(std::string(UserDefaults::kFileName) +
                                                             ".corrupt-") &&
                !entry.path().string().ends_with("-wal"))
                found.push_back(entry.path());
        return found;
    }

    testsupport::TempDir m_dir{"hvdefaults"};
};

// A value of any kind, as the tests hand it to the store.
using Value = std::variant<bool, std::int64_t, double, std::string, Data, Date, Json>;

// Dispatches on the variant's alternative to the matching typed setter. Json goes through
// setObject, which picks the stored kind from the JSON type.
void store(UserDefaults& defaults, const std::string& key, const Value& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>)
                defaults.setBool(v, key);
            else if constexpr (std::is_same_v<T, std::int64_t>)
                defaults.setInteger(v, key);
            else if constexpr (std::is_same_v<T, double>)
                defaults.setDouble(v, key);
            else if constexpr (std::is_same_v<T, std::string>)
                defaults.setString(v, key);
            else if constexpr (std::is_same_v<T, Data>)
                defaults.setData(v, key);
            else if constexpr (std::is_same_v<T, Date>)
                defaults.setDate(v, key);
            else
                defaults.setObject(v, key);
        },
        value);
}

// Reads a key back through the getter that matches its stored kind. The optional getters are
// dereferenced because valueKind has just reported that kind; an absent key gives nullopt.
std::optional<Value> readBack(const UserDefaults& defaults, const std::string& key) {
    auto kind = defaults.valueKind(key);
    if (!kind)
        return std::nullopt;
    switch (*kind) {
    case Kind::Bool:
        return defaults.boolForKey(key);
    case Kind::Integer:
        return defaults.integerForKey(key);
    case Kind::Double:
        return defaults.doubleForKey(key);
    case Kind::String:
        return *defaults.stringForKey(key);
    case Kind::Data:
        return *defaults.dataForKey(key);
    case Kind::Date:
        return *defaults.dateForKey(key);
    case Kind::Array:
        return *defaults.arrayForKey(key);
    case Kind::Dictionary:
        return *defaults.dictionaryForKey(key);
    }
    return std::nullopt;
}

// Doubles compare bit for bit (NaN, -0.0); JSON by its text too (key order, 1 vs 1.0).
bool sameValue(const Value& a, const Value& b) {
    if (a.index() != b.index())
        return false;
    if (auto* d = std::get_if<double>(&a))
        return std::bit_cast<std::uint64_t>(*d) == std::bit_cast<std::uint64_t>(std::get<double>(b));
    if (auto* d = std::get_if<Date>(&a))
        return std::bit_cast<std::uint64_t>(d->timeIntervalSince1970()) ==
               std::bit_cast<std::uint64_t>(std::get<Date>(b).timeIntervalSince1970());
    if (auto* j = std::get_if<Json>(&a))
        return *j == std::get<Json>(b) && j->dump() == std::get<Json>(b).dump();
    return a == b;
}

struct RoundTrip {
    const char* key;
    Kind kind;
    Value value;
};

const std::vector<RoundTrip>& roundTrips() {
    // Extremes of each kind: the int64 limits, negative zero, NaN, infinity, 1e308, an embedded
    // NUL, dates with fractions and before 1970, and arrays and objects holding null, 1.0 and
    // binary values.
    static const std::vector<RoundTrip> cases = {
        {"bool.true", Kind::Bool, true},
        {"bool.false", Kind::Bool, false},
        {"integer.zero", Kind::Integer, std::int64_t{0}},
        {"integer.min", Kind::Integer, std::numeric_limits<std::int64_t>::min()},
        {"integer.max", Kind::Integer, std::numeric_limits<std::int64_t>::max()},
        {"double.fraction", Kind::Double, 3.25},
        {"double.negativeZero", Kind::Double, -0.0},
        {"double.huge", Kind::Double, 1e308},
        {"double.nan", Kind::Double, std::numeric_limits<double>::quiet_NaN()},
        {"double.infinity", Kind::Double, -std::numeric_limits<double>::infinity()},
        {"string.empty", Kind::String, std::string()},
        {"string.utf8", Kind::String, std::string("Lumora Rewards \xE2\x9C\x93 caf\xC3\xA9")},
        {"string.embeddedNul", Kind::String, std::string("a\0b", 3)},
        {"data.empty", Kind::Data, Data()},
        {"data.binary", Kind::Data, Data{0, 255, 0, 10, 13}},
        {"date.epoch", Kind::Date, Date(0)},
        {"date.fraction", Kind::Date, Date(testsupport::kPinnedEpoch + 0.125)},
        {"date.beforeEpoch", Kind::Date, Date(-86400.5)},
        {"array.empty", Kind::Array, Json::array()},
        {"array.mixed", Kind::Array,
         Json::array(
             {nullptr, 1, -2, 2.5, 1.0, "x", true, Json::object(), Json::array(), Json::binary({1, 2})})},
        {"dictionary.empty", Kind::Dictionary, Json::object()},
        {"dictionary.nested", Kind::Dictionary,
         Json{{"z", 1}, {"a", {{"nested", {nullptr}}}}, {"m", "text"}, {"f", 1.0}}},
    };
    return cases;
}

TEST_F(UserDefaultsTest, EveryKindSurvivesClosingAndReopening) {
    {
        auto defaults = UserDefaults::open(storeFile());
        ASSERT_TRUE(defaults->isPersistent());
        for (const auto& c : roundTrips())
            store(*defaults, c.key, c.value);
        // The second open below is a new object, so every value it returns must have come from the
        // file.
        EXPECT_TRUE(defaults->synchronize());
    }
    auto defaults = UserDefaults::open(storeFile());
    std::vector<std::string> expectedKeys;
    for (const auto& c : roundTrips()) {
        SCOPED_TRACE(c.key);
        expectedKeys.push_back(c.key);
        EXPECT_EQ(defaults->valueKind(c.key), c.kind);
        auto value = readBack(*defaults, c.key);
        ASSERT_TRUE(value.has_value());
        EXPECT_TRUE(sameValue(*value, c.value));
    }
    std::sort(expectedKeys.begin(), expectedKeys.end());
    // allKeys comes back sorted, so the expected list is sorted before the comparison.
    EXPECT_EQ(defaults->allKeys(), expectedKeys);
    EXPECT_TRUE(warnings().empty());
}

TEST_F(UserDefaultsTest, MissingKeysDifferFromEmptyValues) {
    {
        auto defaults = UserDefaults::open(storeFile());
        defaults->setString("", "emptyString");
        defaults->setObject(Json::array(), "emptyArray");
        defaults->setObject(Json::array({nullptr}), "arrayOfNull");
        defaults->setData(Data(), "emptyData");
        defaults->setString("gone", "removed");
        defaults->removeObjectForKey("removed");
        defaults->setString("gone too", "setToNull");
        // Storing JSON null removes the key, so setToNull ends up missing just like removed, while
        // an array that holds null is kept.
        defaults->setObject(Json(nullptr), "setToNull");
    }
    auto defaults = UserDefaults::open(storeFile());
    for (const char* key : {"missing", "removed", "setToNull"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(defaults->hasKey(key));
        EXPECT_EQ(defaults->valueKind(key), std::nullopt);
        EXPECT_EQ(defaults->objectForKey(key), std::nullopt);
        EXPECT_EQ(defaults->stringForKey(key), std::nullopt);
        EXPECT_EQ(defaults->arrayForKey(key), std::nullopt);
        // Getters that return plain values give false and 0 for a missing key, while the optional
        // getters give nullopt.
        EXPECT_FALSE(defaults->boolForKey(key));
        EXPECT_EQ(defaults->integerForKey(key), 0);
    }
    EXPECT_EQ(defaults->stringForKey("emptyString"), "");
    EXPECT_EQ(defaults->arrayForKey("emptyArray"), Json::array());
    EXPECT_EQ(defaults->dataForKey("emptyData"), Data());
    auto nulls = defaults->arrayForKey("arrayOfNull");
    ASSERT_TRUE(nulls.has_value());
    ASSERT_EQ(nulls->size(), 1u);
    EXPECT_TRUE((*nulls)[0].is_null());
    EXPECT_EQ(defaults->allKeys(),
              (std::vector<std::string>{"arrayOfNull", "emptyArray", "emptyData", "emptyString"}));
}

// Each stored value read through every getter.
struct Conversion {
    const char* name;
    Value value;
    bool asBool;
    std::int64_t asInteger;
    double asDouble;
    std::optional<std::string> asString;
    Json asObject;
};

TEST_F(UserDefaultsTest, ReadingAsAnotherKindConvertsOrGivesNothing) {
    constexpr auto int64Max = std::numeric_limits<std::int64_t>::max();
    constexpr auto int64Min = std::numeric_limits<std::int64_t>::min();
    // Strings convert by their leading number: " 42abc" gives 42, and "-12.5" gives -12 or -12.5.
    // Words such as YES and true read as true only for bool, and numbers that are too large
    // saturate at the int64 limits.
    const Conversion cases[] = {
        {"bool true", true, true, 1, 1.0, "1", true},
        {"bool false", false, false, 0, 0.0, "0", false},
        {"integer", std::int64_t{42}, true, 42, 42.0, "42", 42},
        {"integer zero", std::int64_t{0}, false, 0, 0.0, "0", 0},
        {"negative integer", std::int64_t{-7}, true, -7, -7.0, "-7", -7},
        {"double truncates", 3.9, true, 3, 3.9, "3.9", 3.9},
        {"negative double truncates", -3.9, true, -3, -3.9, "-3.9", -3.9},
        {"double beyond integers saturates", 1e300, true, int64Max, 1e300, "1e+300", 1e300},
        {"double below integers saturates", -1e300, true, int64Min, -1e300, "-1e+300", -1e300},
        {"string YES", std::string("YES"), true, 0, 0.0, "YES", "YES"},
        {"string true", std::string("true"), true, 0, 0.0, "true", "true"},
        {"string no", std::string("no"), false, 0, 0.0, "no", "no"},
        {"string number prefix", std::string(" 42abc"), true, 42, 42.0, " 42abc", " 42abc"},
        {"string negative fraction", std::string("-12.5"), true, -12, -12.5, "-12.5", "-12.5"},
        {"string zero fraction", std::string("0.0"), false, 0, 0.0, "0.0", "0.0"},
        {"string too big", std::string("99999999999999999999"), true, int64Max, 1e20, "99999999999999999999",
         "99999999999999999999"},
        {"string empty", std::string(), false, 0, 0.0, "", ""},
        {"data", Data{1}, false, 0, 0.0, std::nullopt, Json::binary({1})},
        {"date", Date(100.5), false, 0, 0.0, std::nullopt, 100.5},
        {"array", Json::array({1}), false, 0, 0.0, std::nullopt, Json::array({1})},
        {"dictionary", Json{{"a", 1}}, false, 0, 0.0, std::nullopt, Json{{"a", 1}}},
    };
    // One in-memory store is reused, and each case overwrites the same key, changing its kind.
    auto defaults = UserDefaults::inMemory();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store(*defaults, "key", c.value);
        Kind kind = *defaults->valueKind("key");
        EXPECT_EQ(defaults->boolForKey("key"), c.asBool);
        EXPECT_EQ(defaults->integerForKey("key"), c.asInteger);
        EXPECT_DOUBLE_EQ(defaults->doubleForKey("key"), c.asDouble);
        EXPECT_EQ(defaults->stringForKey("key"), c.asString);
        EXPECT_EQ(defaults->objectForKey("key"), c.asObject);
        // The data, date, array and dictionary getters never convert; each gives a value only for
        // its own kind.
        EXPECT_EQ(defaults->dataForKey("key").has_value(), kind == Kind::Data);
        EXPECT_EQ(defaults->dateForKey("key").has_value(), kind == Kind::Date);
        EXPECT_EQ(defaults->arrayForKey("key").has_value(), kind == Kind::Array);
        EXPECT_EQ(defaults->dictionaryForKey("key").has_value(), kind == Kind::Dictionary);
    }
}

TEST_F(UserDefaultsTest, SetObjectStoresByJsonType) {
    // Unsigned JSON numbers stay integers while they fit in int64 and become doubles beyond it;
    // JSON binary is stored as data.
    const struct {
        const char* name;
        Json value;
        Kind kind;
    } cases[] = {
        {"boolean", true, Kind::Bool},
        {"integer", -5, Kind::Integer},
        {"unsigned that fits", 5u, Kind::Integer},
        {"unsigned beyond int64", std::numeric_limits<std::uint64_t>::max(), Kind::Double},
        {"float", 2.5, Kind::Double},
        {"string", "s", Kind::String},
        {"binary", Json::binary({1, 2}), Kind::Data},
        {"array", Json::array(), Kind::Array},
        {"object", Json::object(), Kind::Dictionary},
    };
    auto defaults = UserDefaults::inMemory();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        defaults->setObject(c.value, c.name);
        EXPECT_EQ(defaults->valueKind(c.name), c.kind);
    }
    EXPECT_EQ(defaults->dataForKey("binary"), (Data{1, 2}));
}

TEST_F(UserDefaultsTest, RemoveAllForgetsEverythingOnDisk) {
    {
        auto defaults = UserDefaults::open(storeFile());
        defaults->setString("a", "a");
        defaults->setInteger(1, "b");
        // removeAll must reach the file as well, and the store must keep working for writes made
        // after it.
        defaults->removeAll();
        EXPECT_TRUE(defaults->allKeys().empty());
        defaults->setBool(true, "afterReset");
    }
    EXPECT_EQ(UserDefaults::open(storeFile())->allKeys(), std::vector<std::string>{"afterReset"});
}

// Unreadable files of several sorts: each is set aside whole and the store starts empty.
struct BadStore {
    const char* name;
    // Writes a bad file at the given path. An ASSERT inside it returns only from the lambda, so
    // the caller checks HasFatalFailure.
    void (*make)(const std::filesystem::path& file);
};

void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs raw SQL on the file outside UserDefaults, to build foreign or damaged databases.
void runSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

const BadStore kBadStores[] = {
    {"text",
     [](const std::filesystem::path& file) {
         std::string text;
         for (int i = 0; i < 200; ++i)
             text += "this is not a database\n";
         writeFile(file, text);
     }},
    {"damaged pages",
     [](const std::filesystem::path& file) {
         {
             auto defaults = UserDefaults::open(file);
             // 200 values of 300 bytes come to about 60000 bytes, well past 16384, so there are
             // pages beyond the first to overwrite.
             for (int i = 0; i < 200; ++i)
                 defaults->setString(std::string(300, 'v'), "key" + std::to_string(i));
         }
         std::string bytes = readFile(file);
         ASSERT_GT(bytes.size(), 16384u);
         // Leaves the first 4096 bytes, where SQLite's header lies, and overwrites the next 12288
         // bytes, so the file still looks like SQLite but its contents are damaged.
         std::fill(bytes.begin() + 4096, bytes.begin() + 16384, '\xA5');
         writeFile(file, bytes);
     }},
    {"another program's database",
     [](const std::filesystem::path& file) { runSql(file, "CREATE TABLE people (name TEXT);"); }},
    {"different columns",
     [](const std::filesystem::path& file) {
         // A defaults table whose columns and user_version differ from those the store writes.
         runSql(file, "CREATE TABLE defaults (key TEXT PRIMARY KEY, value TEXT); PRAGMA user_version = 1;");
     }},
};

TEST_F(UserDefaultsTest, UnreadableStoreIsSetAsideAndStartsEmpty) {
    for (const auto& bad : kBadStores) {
        SCOPED_TRACE(bad.name);
        // Each case starts from an empty folder, so files set aside by the previous case are not
        // counted.
        std::filesystem::remove_all(m_dir.path());
        std::filesystem::create_directories(m_dir.path());
        bad.make(storeFile());
        if (HasFatalFailure())
            return;
        std::string original = readFile(storeFile());
        clearWarnings();

        {
            auto defaults = UserDefaults::open(storeFile());
            EXPECT_TRUE(defaults->isPersistent());
            EXPECT_TRUE(defaults->allKeys().empty());
            // An unreadable file gives exactly one warning, and the reopen after a fresh write
            // must then give none.
            EXPECT_EQ(warnings().size(), 1u);
            auto aside = setAsideFiles();
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_TRUE(readFile(aside[0]) == original) << "the file was changed before being set aside";
            defaults->setString("fresh", "key");
        }
        clearWarnings();
        auto reopened = UserDefaults::open(storeFile());
        EXPECT_EQ(reopened->stringForKey("key"), "fresh");
        EXPECT_TRUE(warnings().empty());
    }
}

// The store holds the customer's data: the database and the files SQLite keeps beside it are the
// owner's only under the usual umask, and a store left readable by everyone is made so.
TEST_F(UserDefaultsTest, TheStoreAndItsSideFilesAreTheOwnersOnly) {
    const auto modeOf = [](const std::filesystem::path& path) {
        struct stat info {};
        // Keeps only the permission bits. A path that cannot be stat'ed gives 0, which fails the
        // 0600 check.
        return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0u;
    };
    const auto side = [this](const char* suffix) {
        return std::filesystem::path(storeFile().string() + suffix);
    };
    struct Case {
        const char* name;
        std::function<void()> before;
    };
    const Case cases[] = {
        {"new store", [] {}},
        {"store readable by everyone",
         [&] {
             UserDefaults::open(storeFile())->setString("kept", "key");
             std::filesystem::permissions(storeFile(), std::filesystem::perms(0644));
         }},
        {"side files left readable by everyone",
         [&] {
             UserDefaults::open(storeFile())->setString("kept", "key");
             for (const char* suffix : {"-wal", "-shm"}) {
                 // Creates empty side files and widens their permissions, to check that the store
                 // narrows existing files, not only new ones.
                 std::ofstream(side(suffix));
                 std::filesystem::permissions(side(suffix), std::filesystem::perms(0644));
             }
         }},
    };
    // A umask of 022 would leave new files at 0644, so a 0600 result must come from the store
    // itself. The old umask is restored after the loop.
    const mode_t previous = ::umask(022);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(m_dir.path());
        std::filesystem::create_directories(m_dir.path());
        c.before();
        auto defaults = UserDefaults::open(storeFile());
        ASSERT_TRUE(defaults->isPersistent());
        // The test requires the -wal and -shm files to exist after a synced write, so all three
        // paths can be checked.
        defaults->setString("value", "other");
        ASSERT_TRUE(defaults->synchronize());
        for (const char* suffix : {"", "-wal", "-shm"}) {
            SCOPED_TRACE(suffix);
            ASSERT_TRUE(std::filesystem::exists(side(suffix)));
            EXPECT_EQ(modeOf(side(suffix)), 0600u);
        }
    }
    ::umask(previous);
}

TEST_F(UserDefaultsTest, EmptyFileIsAFreshStore) {
    // A zero-byte file is treated as a new store, not as damage: it gives no warning and nothing
    // is set aside.
    writeFile(storeFile(), "");
    auto defaults = UserDefaults::open(storeFile());
    EXPECT_TRUE(defaults->isPersistent());
    EXPECT_TRUE(warnings().empty());
    EXPECT_TRUE(setAsideFiles().empty());
}

TEST_F(UserDefaultsTest, UnreadableValueIsSkippedAndTheRestKept) {
    {
        auto defaults = UserDefaults::open(storeFile());
        defaults->setString("kept", "good");
    }
    // Inserts rows the store cannot decode, as their keys describe. Each row is skipped and the
    // good key survives; the three together give one warning, and no file is set aside.
    runSql(storeFile(), "INSERT INTO defaults VALUES ('unknownKind', 99, x'00');"
                        "INSERT INTO defaults VALUES ('shortInteger', 2, x'0102');"
                        "INSERT INTO defaults VALUES ('badArray', 7, x'ff');");
    auto defaults = UserDefaults::open(storeFile());
    EXPECT_EQ(defaults->allKeys(), std::vector<std::string>{"good"});
    EXPECT_EQ(warnings().size(), 1u);
    EXPECT_TRUE(setAsideFiles().empty());
}

TEST_F(UserDefaultsTest, UnwritableFolderKeepsValuesInMemory) {
    // A plain file where the folder should be: the folder can never be created.
    writeFile(m_dir.path() / "blocked", "");
    auto defaults = UserDefaults::open(m_dir.path() / "blocked" / UserDefaults::kFileName);
    EXPECT_FALSE(defaults->isPersistent());
    EXPECT_EQ(warnings().size(), 1u);
    defaults->setInteger(7, "key");
    EXPECT_EQ(defaults->integerForKey("key"), 7);
    // synchronize returns false while the values live only in memory.
    EXPECT_FALSE(defaults->synchronize());
}

TEST_F(UserDefaultsTest, StandardStoreFollowsItsPath) {
    // The reference is taken before the path changes, yet the write through it must land in the
    // store in folder a.
    UserDefaults& shared = UserDefaults::standard();
    UserDefaults::setStandardPath(m_dir.path() / "a" / UserDefaults::kFileName);
    shared.setString("in a", "where");
    UserDefaults::setStandardPath(m_dir.path() / "b" / UserDefaults::kFileName);
    EXPECT_FALSE(UserDefaults::standard().hasKey("where"));
    UserDefaults::setStandardPath(m_dir.path() / "a" / UserDefaults::kFileName);
    EXPECT_EQ(UserDefaults::standard().stringForKey("where"), "in a");
    EXPECT_TRUE(UserDefaults::standard().isPersistent());
    // Points the standard store back at the application data folder so later tests use the normal
    // path.
    UserDefaults::setStandardPath(platform::AppPaths::dataFolder().value() / UserDefaults::kFileName);
}

TEST_F(UserDefaultsTest, ConcurrentWritersAllLand) {
    constexpr int kThreads = 8;
    constexpr int kRounds = 60;
    {
        auto defaults = UserDefaults::open(storeFile());
        std::atomic<bool> stop{false};
        std::atomic<int> badReads{0};
        // The reader counts any read that sees "shared" as another kind, or a listed t-key without
        // a string; either would mean a key was listed before its value could be seen.
        std::thread reader([&] {
            while (!stop.load()) {
                auto kind = defaults->valueKind("shared");
                if (kind && *kind != Kind::Integer)
                    ++badReads;
                for (const auto& key : defaults->allKeys())
                    if (key.starts_with("t") && !defaults->stringForKey(key))
                        ++badReads;
            }
        });
        std::vector<std::thread> writers;
        for (int t = 0; t < kThreads; ++t)
            writers.emplace_back([&, t] {
                for (int i = 0; i < kRounds; ++i) {
                    // Each thread writes keys t<t>.k0 to .k4, each one 12 times over the 60
                    // rounds, and writes t*1000+i to the shared key.
                    defaults->setString(std::to_string(i),
                                        "t" + std::to_string(t) + ".k" + std::to_string(i % 5));
                    defaults->setInteger(t * 1000 + i, "shared");
                }
            });
        for (auto& w : writers)
            w.join();
        stop = true;
        reader.join();
        EXPECT_EQ(badReads.load(), 0);

        auto reopened = UserDefaults::open(storeFile());
        // The file saw the writes in the order the cache did.
        EXPECT_EQ(reopened->integerForKey("shared"), defaults->integerForKey("shared"));
    }
    auto defaults = UserDefaults::open(storeFile());
    // Eight threads times five keys, plus the shared key, makes 41.
    EXPECT_EQ(defaults->allKeys().size(), kThreads * 5 + 1u);
    // The last round that writes key k is 55 + k, because rounds 55 to 59 cover i % 5 = 0 to 4.
    for (int t = 0; t < kThreads; ++t)
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(defaults->stringForKey("t" + std::to_string(t) + ".k" + std::to_string(k)),
                      std::to_string(kRounds - 5 + k));
    // Whichever thread wrote last, its final round was 59, so the shared value mod 1000 is 59.
    EXPECT_EQ(defaults->integerForKey("shared") % 1000, kRounds - 1);
}

// --- the crash test: a child process rewriting every key is killed at several moments ---

struct Writer {
    // The child's pid, or -1 if it could not be started, and the read end of a pipe on its
    // standard output.
    pid_t pid = -1;
    int output = -1;
};

Writer startWriter(const std::filesystem::path& file) {
    Writer writer;
    int fds[2];
    // O_CLOEXEC keeps both pipe ends out of the child; the dup2 action then gives the child only
    // the write end, as its standard output.
    if (pipe2(fds, O_CLOEXEC) != 0)
        return writer;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    // HV_DEFAULTS_WRITER is a program path supplied to the build, and it is run with the store
    // file as its only argument.
    std::string program = HV_DEFAULTS_WRITER, path = file.string();
    char* argv[] = {program.data(), path.data(), nullptr};
    if (posix_spawn(&writer.pid, program.c_str(), &actions, nullptr, argv, environ) != 0)
        writer.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write end, so reads reach end of file once the child exits.
    close(fds[1]);
    writer.output = fds[0];
    return writer;
}

// True once the writer says its first generation is stored; false if it ends first.
bool waitUntilReady(const Writer& writer) {
    std::string line;
    char c;
    // Reads one byte at a time until a newline. A poll timeout, an error or end of file ends the
    // loop with false.
    pollfd pfd{writer.output, POLLIN, 0};
    // Generous bound: only reached when the writer hangs.
    while (poll(&pfd, 1, 30000) == 1 && read(writer.output, &c, 1) == 1) {
        if (c == '\n')
            return line == "ready";
        line += c;
    }
    return false;
}

TEST_F(UserDefaultsTest, KilledWriterNeverLeavesATornValue) {
    // The kill times range from right after readiness up to 34 ms, so the kills land at varied
    // points of a rewrite.
    const int delaysMs[] = {0, 1, 3, 5, 8, 13, 21, 34};
    std::int64_t lastCompleted = 0;
    for (int delay : delaysMs) {
        SCOPED_TRACE("killed " + std::to_string(delay) + " ms after its first generation");
        Writer writer = startWriter(storeFile());
        ASSERT_GT(writer.pid, 0);
        bool ready = waitUntilReady(writer);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        // SIGKILL gives the writer no chance to finish or clean up, so the file is left as an
        // abrupt crash would leave it.
        kill(writer.pid, SIGKILL);
        int status = 0;
        waitpid(writer.pid, &status, 0);
        close(writer.output);
        // Checked only after the kill and the wait, so a failed run still reaps the child.
        ASSERT_TRUE(ready) << "the writer stopped before its first generation";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        auto defaults = UserDefaults::open(storeFile());
        // The completed generation must rise on every run, because each run's writer continues
        // from the file the previous run left.
        std::int64_t completed = defaults->integerForKey(generation::kCompletedKey);
        EXPECT_GT(completed, lastCompleted);
        // Keys are written in order, so they read as newer ones up to where the kill landed, then older ones.
        bool reachedOlder = false;
        for (int key = 0; key < generation::kKeyCount; ++key) {
            std::int64_t gen = generation::read(*defaults, key);
            // A value of -1 marks a key that the helper could not read as a whole generation.
            ASSERT_NE(gen, -1) << "key " << key << " is torn";
            EXPECT_TRUE(gen == completed || gen == completed + 1)
                << "key " << key << " holds generation " << gen;
            if (gen == completed)
                reachedOlder = true;
            else
                EXPECT_FALSE(reachedOlder) << "key " << key << " is newer than a key written before it";
        }
        // A kill must never leave the file so damaged that opening it warns or sets it aside.
        EXPECT_TRUE(warnings().empty());
        lastCompleted = completed;
    }
}

} // namespace
