/*
 * Tests for TouchEventManager, which records short text events with millisecond stamps into a
 * bounded list in user defaults and exposes that list as one log string. Each test begins and ends
 * with relaunch, which clears both the stored list and the in-memory log. TearDown also drops any
 * change handler. The stored helper reads the raw list back from defaults so tests can check exact
 * entries. Times come from the test environment's virtual clock, whose starting value gives the
 * kPinnedMs stamp.
 */
#include "core/service/TouchEventManager.h"

#include "support/TestEnvironment.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using platform::UserDefaults;

// The pinned start of every test, in milliseconds.
const std::string kPinnedMs = "1768496400000";

class TouchEventManagerTest : public ::testing::Test {
protected:
    void SetUp() override { relaunch(); }
    void TearDown() override {
        TouchEventManager::setTouchLogChangedHandler(nullptr);
        relaunch();
    }
    // A fresh installation: nothing stored, nothing in memory.
    static void relaunch() {
        // Both steps are needed, because the in-memory log can differ from the stored list, as the
        // relaunch test shows.
        UserDefaults::standard().removeObjectForKey(TouchEventManager::kDefaultsKey);
        TouchEventManager::resetInMemoryLog();
    }
    static std::vector<std::string> stored() {
        std::vector<std::string> entries;
        // A missing key gives an empty vector; each stored entry is read as a JSON string.
        if (auto list = UserDefaults::standard().arrayForKey(TouchEventManager::kDefaultsKey))
            for (const auto& entry : *list)
                entries.push_back(entry.get<std::string>());
        return entries;
    }
};

TEST_F(TouchEventManagerTest, EntriesAreStampedWithTheMillisecondsRoundedDown) {
    TouchEventManager::trackTouchEvent("-[HVLoginVC_iphone onForgotPasswordBtn:]");
    // Moving the clock to 1768496400.1239 seconds gives 1768496400123.9 ms, stamped as
    // 1768496400123, so the fraction is dropped rather than rounded up.
    testsupport::virtualClock()->setWallNow(platform::Date(1768496400.1239));
    TouchEventManager::trackTouchEventWithCustomStr("Search: lunar");
    EXPECT_EQ(stored(), (std::vector<std::string>{"-[HVLoginVC_iphone onForgotPasswordBtn:]-" + kPinnedMs,
                                                  "Search: lunar-1768496400123"}));
}

TEST_F(TouchEventManagerTest, KeepsTheLatestFourteenOldestFirst) {
    // Twenty additions against a limit of fourteen: E1 to E6 are dropped and E7 to E20 remain
    // oldest first. touchLog prefixes each entry with a newline.
    for (int i = 1; i <= 20; ++i)
        TouchEventManager::trackTouchEventWithCustomStr("E" + std::to_string(i));
    std::vector<std::string> expected;
    std::string log;
    for (int i = 7; i <= 20; ++i) {
        expected.push_back("E" + std::to_string(i) + "-" + kPinnedMs);
        log += "\n" + expected.back();
    }
    EXPECT_EQ(stored(), expected);
    EXPECT_EQ(TouchEventManager::touchLog(), log);
}

TEST_F(TouchEventManagerTest, LogTextFromTheStoredList) {
    struct Case {
        const char* name;
        platform::Json stored;
        std::string log;
    };
    // The log text separates having no stored list, which gives a fixed message, from an empty
    // list, which gives an empty string.
    const Case cases[] = {
        {"nothing stored", nullptr, "NO LOG DATA AVAILABLE"},
        {"empty list", platform::Json::array(), ""},
        {"two entries", platform::Json::array({"A-1", "B-2"}), "\nA-1\nB-2"},
    };
    for (const auto& c : cases) {
        UserDefaults::standard().setObject(c.stored, TouchEventManager::kDefaultsKey);
        EXPECT_EQ(TouchEventManager::touchLog(), c.log) << c.name;
    }
}

TEST_F(TouchEventManagerTest, MissingOrEmptyTextsAddNothingExceptFromAViewController) {
    // Null or empty text passed to the plain tracking and adding calls adds nothing, so the log
    // still reports no data.
    TouchEventManager::trackTouchEvent(nullptr);
    TouchEventManager::trackTouchEvent("");
    TouchEventManager::trackTouchEventWithCustomStr("");
    TouchEventManager::addTouchEvent("");
    EXPECT_EQ(TouchEventManager::touchLog(), "NO LOG DATA AVAILABLE");

    // With no view controller, empty or null text stores a fallback message and other text is
    // stored as given, without a time suffix.
    TouchEventManager::trackTouchEventFromViewController("", nullptr);
    TouchEventManager::trackTouchEventFromViewController(nullptr, nullptr);
    TouchEventManager::trackTouchEventFromViewController("plain", nullptr);
    EXPECT_EQ(stored(),
              (std::vector<std::string>{"Could not log the event", "Could not log the event", "plain"}));
}

TEST_F(TouchEventManagerTest, ARelaunchKeepsTheOldLogUntilItsFirstAddition) {
    TouchEventManager::trackTouchEventWithCustomStr("before");
    TouchEventManager::trackTouchEventWithCustomStr("crash");

    // Clearing only memory acts as a new launch. The log still reads the stored entries, but the
    // first new addition replaces the stored list instead of extending it.
    TouchEventManager::resetInMemoryLog(); // the next launch
    EXPECT_EQ(TouchEventManager::touchLog(), "\nbefore-" + kPinnedMs + "\ncrash-" + kPinnedMs);
    TouchEventManager::trackTouchEventWithCustomStr("after");
    EXPECT_EQ(stored(), std::vector<std::string>{"after-" + kPinnedMs});
}

TEST_F(TouchEventManagerTest, LongTextsAreCutAtACharacterBoundary) {
    // 'é' is two bytes, so the limit falls inside one of them.
    std::string text = "x";
    // Builds text longer than kMaxTextLength from a leading x followed by two-byte characters, so
    // every character boundary sits at an odd byte offset.
    while (text.size() < TouchEventManager::kMaxTextLength + 10)
        text += "\xC3\xA9";
    TouchEventManager::trackTouchEventWithCustomStr(text);
    const auto entry = stored().at(0);
    // Strips the hyphen and the thirteen-digit stamp, leaving only the kept text.
    const auto cut = entry.substr(0, entry.size() - kPinnedMs.size() - 1);
    EXPECT_EQ(cut.size(), TouchEventManager::kMaxTextLength - 1);
    EXPECT_EQ(cut, text.substr(0, cut.size()));
    EXPECT_EQ(entry.substr(cut.size()), "-" + kPinnedMs);
}

TEST_F(TouchEventManagerTest, TheChangeHandlerReceivesEachNewLog) {
    std::vector<std::string> seen;
    // The handler receives the full log after each addition; the empty addition is ignored and
    // triggers no call.
    TouchEventManager::setTouchLogChangedHandler([&](const std::string& log) { seen.push_back(log); });
    TouchEventManager::addTouchEvent("A-1");
    TouchEventManager::addTouchEvent("");
    TouchEventManager::addTouchEvent("B-2");
    EXPECT_EQ(seen, (std::vector<std::string>{"\nA-1", "\nA-1\nB-2"}));
}

TEST_F(TouchEventManagerTest, AdditionsFromSeveralThreadsAreSerialised) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 20; ++i)
                TouchEventManager::addTouchEvent("T" + std::to_string(t) + "-" + std::to_string(i));
        });
    for (auto& thread : threads)
        thread.join();
    const auto entries = stored();
    // Eighty additions from four threads leave exactly kMaxEntries entries in the stored list.
    ASSERT_EQ(entries.size(), TouchEventManager::kMaxEntries);
    // Each thread's entries stay in its own order.
    std::vector<int> last(4, -1);
    for (const auto& entry : entries) {
        // Entries look like T<thread>-<index>, so the thread digit is at position 1 and the index
        // starts at position 3. Rising indexes per thread show that each thread's additions were
        // applied in call order.
        const int t = entry[1] - '0';
        const int i = std::stoi(entry.substr(3));
        EXPECT_GT(i, last[t]) << entry;
        last[t] = i;
    }
}

} // namespace
