#include "ServiceTestSupport.h"

#include "platform/foundation/Calendar.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/EventStore.h"
#include "platform/services/ICalendarWriter.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>

using namespace platform;

namespace {

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

Date localMidnight(int year, int month, int day) {
    return *Calendar::dateFromComponents({year, month, day}, TimeZone::current());
}

class EventStoreTest : public ::testing::Test {
protected:
    // Asks for access and waits for the answer, which comes on a background queue.
    bool requestAccess() {
        std::atomic<int> answers{0};
        std::atomic<bool> granted{false}, onMain{true};
        store.requestAccessToEvents([&](bool allowed, std::optional<CalendarError>) {
            granted = allowed;
            onMain = isMainThread();
            ++answers;
        });
        EXPECT_TRUE(RunLoop::main().runUntil([&] { return answers > 0; }));
        EXPECT_FALSE(onMain);
        return granted;
    }

    testsupport::TempDir folder{"hvcalendar"};
    servicetest::Permissions permissions;
    EventStore store{folder.path() / "calendar", &permissions.store};
};

TEST_F(EventStoreTest, AccessIsAskedOnce) {
    permissions.prompter->setAutomaticAnswer(true);
    EXPECT_EQ(EventStore::authorizationStatus(&permissions.store), AuthorizationStatus::NotDetermined);
    EXPECT_TRUE(requestAccess());
    EXPECT_TRUE(requestAccess());
    EXPECT_EQ(permissions.prompter->questions(), std::vector{PermissionKind::Calendar});

    servicetest::Permissions refusing;
    refusing.prompter->setAutomaticAnswer(false);
    EventStore other(folder.path() / "other", &refusing.store);
    std::atomic<int> answers{0};
    std::atomic<bool> granted{true};
    other.requestAccessToEvents([&](bool allowed, std::optional<CalendarError>) {
        granted = allowed;
        ++answers;
    });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return answers > 0; }));
    EXPECT_FALSE(granted);
}

TEST_F(EventStoreTest, AnAllDayEventBecomesAnICalendarFile) {
    permissions.store.setStatus(PermissionKind::Calendar, AuthorizationStatus::Authorized);
    CalendarEvent event;
    event.title = "Galaxy Raiders: Deluxe, Chapter 2; Release";
    event.startDate = event.endDate = localMidnight(2026, 3, 20);
    event.allDay = true;
    ASSERT_EQ(store.saveEvent(event), std::nullopt);
    ASSERT_FALSE(event.eventIdentifier.empty());

    const auto file = store.fileForEvent(event.eventIdentifier);
    ASSERT_TRUE(std::filesystem::exists(file));
    const std::string text = readFile(file);
    EXPECT_TRUE(text.starts_with("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"));
    EXPECT_NE(text.find("\r\nBEGIN:VEVENT\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nUID:" + event.eventIdentifier + "@vantorra\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nDTSTAMP:20260115T170000Z\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nDTSTART;VALUE=DATE:20260320\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nDTEND;VALUE=DATE:20260321\r\n"), std::string::npos)
        << "the end day is exclusive";
    EXPECT_NE(text.find("\r\nSUMMARY:Galaxy Raiders: Deluxe\\, Chapter 2\\; Release\r\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("END:VEVENT\r\nEND:VCALENDAR\r\n"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(store.folder()),
                            std::filesystem::directory_iterator()),
              1)
        << "no partial file is left";
}

TEST_F(EventStoreTest, SavingReportsWhyItFailed) {
    CalendarEvent event{"Release", localMidnight(2026, 3, 20), localMidnight(2026, 3, 20), true, {}};
    struct Case {
        const char* name;
        AuthorizationStatus status;
        std::string title;
        Date end;
        int code;
    };
    const Case cases[] = {
        {"not allowed", AuthorizationStatus::Denied, "Release", event.endDate, CalendarError::kNotAuthorized},
        {"never asked", AuthorizationStatus::NotDetermined, "Release", event.endDate,
         CalendarError::kNotAuthorized},
        {"no title", AuthorizationStatus::Authorized, " \n", event.endDate, CalendarError::kNoTitle},
        {"ends first", AuthorizationStatus::Authorized, "Release", localMidnight(2026, 3, 19),
         CalendarError::kDatesInverted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        permissions.store.setStatus(PermissionKind::Calendar, c.status);
        CalendarEvent attempt = event;
        attempt.title = c.title;
        attempt.endDate = c.end;
        const auto error = store.saveEvent(attempt);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code, c.code);
        EXPECT_FALSE(error->localizedDescription.empty());
        EXPECT_TRUE(attempt.eventIdentifier.empty());
    }

    permissions.store.setStatus(PermissionKind::Calendar, AuthorizationStatus::Authorized);
    std::ofstream(folder.path() / "blocked") << "a file where the folder should be";
    EventStore blocked(folder.path() / "blocked", &permissions.store);
    const auto error = blocked.saveEvent(event);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, CalendarError::kWriteFailed);
}

TEST(ICalendarWriter, FoldsLongLinesAndEscapesText) {
    EXPECT_EQ(ICalendarWriter::escapeText("a\\b;c,d\ne\r\nf\x01"), "a\\\\b\\;c\\,d\\ne\\nf");
    CalendarEvent event;
    event.title = std::string(70, 'x') + "\xC3\xA9\xC3\xA9\xC3\xA9" + std::string(80, 'y');
    event.startDate = Date(1773964800.0); // 2026-03-20 00:00 UTC
    event.endDate = event.startDate.dateByAddingTimeInterval(3600);
    const auto text = ICalendarWriter::eventText(event, "id@test", Date(1768496400.0), TimeZone::utc());
    EXPECT_NE(text.find("\r\nDTSTART:20260320T000000Z\r\nDTEND:20260320T010000Z\r\n"), std::string::npos);
    std::string unfolded;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        ASSERT_TRUE(line.ends_with("\r"));
        line.pop_back();
        EXPECT_LE(line.size(), 75u);
        if (line.starts_with(" "))
            unfolded += line.substr(1);
        else
            unfolded += "\n" + line;
        // A fold never splits a two-byte letter.
        EXPECT_NE(static_cast<unsigned char>(line.back()), 0xC3);
    }
    EXPECT_NE(unfolded.find("\nSUMMARY:" + event.title + "\n"), std::string::npos);
}

} // namespace
