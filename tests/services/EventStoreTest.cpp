/*
 * Tests EventStore and ICalendarWriter. The store asks for calendar permission through a
 * permission store and answers on a background queue. It saves each event as an iCalendar file
 * named from its identifier inside its own folder, and gives a CalendarError code for each
 * refusal. The writer tests call eventText directly with a fixed identifier, stamp and UTC zone,
 * so folding, escaping and UTF-8 repair can be checked on exact text. The fixture gives each test
 * a temporary folder and fresh permissions.
 */
#include "ServiceTestSupport.h"

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/services/EventStore.h"
#include "platform/services/ICalendarWriter.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/stat.h>

using namespace platform;

namespace {

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

Date localMidnight(int year, int month, int day) {
    // Dereferenced without a check, so it relies on valid components; the midnight is in the
    // current time zone.
    return *Calendar::dateFromComponents({year, month, day}, TimeZone::current());
}

class EventStoreTest : public ::testing::Test {
protected:
    // Asks for access and waits for the answer, which comes on a background queue.
    bool requestAccess() {
        // The answer counter ends the wait on the first answer. onMain records whether the
        // callback ran on the main thread, which the test expects it not to.
        std::atomic<int> answers{0};
        std::atomic<bool> granted{false}, onMain{true};
        store.requestAccessToEvents([&](bool allowed, std::optional<CalendarError>) {
            granted = allowed;
            onMain = isMainThread();
            ++answers;
        });
        // The main loop keeps turning until the background answer arrives. On timeout the
        // expectation fails, but whatever granted holds is still returned.
        EXPECT_TRUE(RunLoop::main().runUntil([&] { return answers > 0; }));
        EXPECT_FALSE(onMain);
        return granted;
    }

    testsupport::TempDir folder{"hvcalendar"};
    servicetest::Permissions permissions;
    // Declared after folder and permissions, so both are built before the store uses them.
    EventStore store{folder.path() / "calendar", &permissions.store};
};

TEST_F(EventStoreTest, AccessIsAskedOnce) {
    // With an automatic yes, the first request prompts and the second reuses the stored answer, so
    // the prompter lists Calendar exactly once.
    permissions.prompter->setAutomaticAnswer(true);
    EXPECT_EQ(EventStore::authorizationStatus(&permissions.store), AuthorizationStatus::NotDetermined);
    EXPECT_TRUE(requestAccess());
    EXPECT_TRUE(requestAccess());
    EXPECT_EQ(permissions.prompter->questions(), std::vector{PermissionKind::Calendar});

    servicetest::Permissions refusing;
    // A second Permissions that answers no must make a separate store report access refused.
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
    // Access is set directly, so saveEvent runs without a prompt.
    permissions.store.setStatus(PermissionKind::Calendar, AuthorizationStatus::Authorized);
    CalendarEvent event;
    event.title = "Galaxy Raiders: Deluxe, Chapter 2; Release";
    event.startDate = event.endDate = localMidnight(2026, 3, 20);
    event.allDay = true;
    // Returns no error on success and fills in eventIdentifier on the event it was given.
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
    // Commas and semicolons in the title are escaped with a backslash.
    EXPECT_NE(text.find("\r\nSUMMARY:Galaxy Raiders: Deluxe\\, Chapter 2\\; Release\r\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("END:VEVENT\r\nEND:VCALENDAR\r\n"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(store.folder()),
                            std::filesystem::directory_iterator()),
              1)
        << "no partial file is left";
}

TEST_F(EventStoreTest, SavingReportsWhyItFailed) {
    // Fields in order: title, start, end, allDay and identifier.
    CalendarEvent event{"Release", localMidnight(2026, 3, 20), localMidnight(2026, 3, 20), true, {}};
    struct Case {
        const char* name;
        AuthorizationStatus status;
        std::string title;
        Date end;
        int code;
    };
    // Denied and NotDetermined are refused alike. A whitespace-only title counts as no title, and
    // an end one day before the start counts as inverted dates. Every refusal must leave
    // eventIdentifier empty and give a description.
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
    // A regular file at the store's folder path makes the folder impossible to create, which must
    // surface as kWriteFailed.
    std::ofstream(folder.path() / "blocked") << "a file where the folder should be";
    EventStore blocked(folder.path() / "blocked", &permissions.store);
    const auto error = blocked.saveEvent(event);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, CalendarError::kWriteFailed);

    // A process that set no data folder (a tool, a fuzz target) keeps no events, and never falls
    // back on the customer's folder.
    const auto dataFolder = AppPaths::dataFolder();
    // XDG_DATA_HOME points at an empty temporary folder, so any fallback write would land there
    // and fail the is_empty check. It and the data folder are restored before the assertions, so a
    // failure cannot leave them changed for later tests.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const std::string previousXdg = xdg ? xdg : "";
    testsupport::TempDir customer("hvcustomer");
    setenv("XDG_DATA_HOME", customer.path().c_str(), 1);
    AppPaths::setDataFolder(std::nullopt);
    // An empty folder path, with no data folder set, must refuse the save.
    EventStore nowhere({}, &permissions.store);
    CalendarEvent unsaved = event;
    const auto refused = nowhere.saveEvent(unsaved);
    AppPaths::setDataFolder(dataFolder);
    if (xdg)
        setenv("XDG_DATA_HOME", previousXdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code, CalendarError::kWriteFailed);
    EXPECT_TRUE(unsaved.eventIdentifier.empty());
    EXPECT_TRUE(std::filesystem::is_empty(customer.path()));
}

TEST(ICalendarWriter, FoldsLongLinesAndEscapesText) {
    // Backslash, semicolon and comma get a backslash, both LF and CRLF become \n, and the control
    // byte is dropped.
    EXPECT_EQ(ICalendarWriter::escapeText("a\\b;c,d\ne\r\nf\x01"), "a\\\\b\\;c\\,d\\ne\\nf");
    CalendarEvent event;
    // 70 ASCII letters followed by two-byte letters place a multibyte character at the 75-octet
    // limit, where a fold must not split it.
    event.title = std::string(70, 'x') + "\xC3\xA9\xC3\xA9\xC3\xA9" + std::string(80, 'y');
    event.startDate = Date(1773964800.0); // 2026-03-20 00:00 UTC
    event.endDate = event.startDate.dateByAddingTimeInterval(3600);
    // A fixed identifier, stamp and UTC zone make the text independent of the clock and the local
    // zone.
    const auto text = ICalendarWriter::eventText(event, "id@test", Date(1768496400.0), TimeZone::utc());
    EXPECT_NE(text.find("\r\nDTSTART:20260320T000000Z\r\nDTEND:20260320T010000Z\r\n"), std::string::npos);
    std::string unfolded;
    std::istringstream lines(text);
    // Each line must end in CRLF and be at most 75 octets. Continuation lines start with a space,
    // which is removed to rebuild the logical lines.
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
    // After unfolding, the title appears unchanged, so folding added nothing but line breaks and
    // spaces.
    EXPECT_NE(unfolded.find("\nSUMMARY:" + event.title + "\n"), std::string::npos);
}

// Returns only the permission bits, or 0 when stat fails, so a missing path fails any mode check.
unsigned modeOf(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

// Identifiers may come from outside: each one's file is a plain name inside the folder, distinct for
// distinct identifiers, owner-only; the identifier itself is kept, and cannot add lines to the file.
TEST_F(EventStoreTest, AnyIdentifierGivesItsOwnFileInsideTheFolder) {
    permissions.store.setStatus(PermissionKind::Calendar, AuthorizationStatus::Authorized);
    // Covers parent escapes, absolute paths, separators and encoded separators, dot names, a
    // space, an embedded CRLF line, non-ASCII text, and two long names that differ only in the
    // last character. All must map to distinct names of at most 255 bytes.
    const std::string identifiers[] = {
        "../escape",
        "../../../../../../tmp/hvcalendar-escape",
        "/absolute/path",
        "a/b",
        "a%2Fb",
        ".",
        "..",
        ".hidden",
        "with space",
        "x\r\nATTACH:https://evil.example/",
        "caf\xC3\xA9",
        std::string(1000, 'n') + "1",
        std::string(1000, 'n') + "2",
    };
    std::filesystem::create_directories(store.folder());
    // Counted after the calendar folder exists, so an equal count at the end means nothing new was
    // written beside it.
    const auto parentBefore = std::distance(std::filesystem::directory_iterator(folder.path()),
                                            std::filesystem::directory_iterator());
    std::set<std::string> names;
    for (const auto& identifier : identifiers) {
        SCOPED_TRACE(identifier.substr(0, 40));
        CalendarEvent event{"Release", localMidnight(2026, 3, 20), localMidnight(2026, 3, 20), true,
                            identifier};
        ASSERT_EQ(store.saveEvent(event), std::nullopt);
        // The event keeps its identifier exactly as given, whatever its file name becomes.
        EXPECT_EQ(event.eventIdentifier, identifier);
        const auto file = store.fileForEvent(identifier);
        EXPECT_EQ(file.parent_path(), store.folder());
        EXPECT_LE(file.filename().string().size(), 255u);
        EXPECT_TRUE(std::filesystem::is_regular_file(file));
        EXPECT_EQ(modeOf(file), 0600u);
        names.insert(file.filename().string());
        const std::string text = readFile(file);
        // The CRLF inside one identifier must not start a new property line in the file.
        EXPECT_EQ(text.find("\r\nATTACH"), std::string::npos);
        EXPECT_NE(text.find("\r\nUID:"), std::string::npos);
    }
    EXPECT_EQ(names.size(), std::size(identifiers)) << "two identifiers share a file";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(store.folder()),
                            std::filesystem::directory_iterator()),
              static_cast<long>(std::size(identifiers)));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              parentBefore)
        << "a file was written beside the calendar folder";
    // The target of the relative escape must not have been created.
    EXPECT_FALSE(std::filesystem::exists("/tmp/hvcalendar-escape.ics"));
    // The folder itself is owner-only (0700), while each file is 0600.
    EXPECT_EQ(modeOf(store.folder()), 0700u);
}

// Bytes that are not UTF-8 become U+FFFD, and folding always moves forward: these titles once made the
// writer loop for ever.
TEST(ICalendarWriter, TitlesThatAreNotUtf8FoldAndEnd) {
    struct Case {
        const char* name;
        std::string title;
    };
    // The cases are named for what they hold: lone continuation bytes, bytes never valid, cut
    // sequences, an overlong form, a surrogate, a value past the code range, and valid letters
    // placed right after cut lead bytes near the fold.
    const Case cases[] = {
        {"continuation bytes", std::string(5000, '\x80')},
        {"bytes never in UTF-8", std::string(300, '\xFF')},
        {"cut sequences", std::string(200, '\xE2')},
        {"overlong slash", std::string(100, 'a') + "\xC0\xAF" + std::string(100, 'b')},
        {"surrogate", std::string(80, 'c') + "\xED\xA0\x80"},
        {"past U+10FFFF", "\xF4\x90\x80\x80" + std::string(150, 'd')},
        {"valid letters at the fold", std::string(65, 'e') + std::string(40, '\xE2') + "\x82\xAC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CalendarEvent event;
        event.title = c.title;
        event.startDate = Date(1773964800.0);
        event.endDate = event.startDate;
        const auto text = ICalendarWriter::eventText(event, "id@test", Date(1768496400.0), TimeZone::utc());
        // validUtf8 returning the text unchanged shows that the whole output is valid UTF-8.
        EXPECT_EQ(text::validUtf8(text), text) << "the file is not UTF-8";
        std::string unfolded;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            ASSERT_TRUE(line.ends_with("\r"));
            line.pop_back();
            EXPECT_LE(line.size(), 75u);
            unfolded += line.starts_with(" ") ? line.substr(1) : "\n" + line;
        }
        // The expected title is the input after validUtf8, so the writer must repair each bad
        // sequence exactly as validUtf8 does.
        EXPECT_NE(unfolded.find("\nSUMMARY:" + text::validUtf8(c.title) + "\n"), std::string::npos);
    }
}

} // namespace
