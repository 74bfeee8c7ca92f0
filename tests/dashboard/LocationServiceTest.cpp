// The shared location service over a scripted source and a scripted permission question: fixes
// answered at once or once per wait, failures told to the waiting targets with one alert per run,
// targets held weakly, stale fixes located anew, and no made-up coordinate.
#include "core/service/LocationService.h"
#include "core/service/TouchEventManager.h"

#include "platform/foundation/Date.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/PermissionStore.h"
#include "platform/services/ScriptedLocationSource.h"
#include "platform/services/ScriptedPermissionPrompter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/StatusBar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using platform::AuthorizationStatus;
using platform::LocationError;
using platform::PermissionKind;

namespace {

// Writes every call into a log shared with the test, so calls after the target is gone would show.
class RecordingTarget : public LocationServiceTarget {
public:
    // Every target built by the fixture appends to this one shared log, so calls from different
    // targets appear in the order the service made them. Any call arriving after a target was
    // released would still show up.
    RecordingTarget(std::string name, std::shared_ptr<std::vector<std::string>> log)
        : m_name(std::move(name)), m_log(std::move(log)) {}
    // Logs "name:lat,lon" at four decimals, then runs the hook. Because the entry is written
    // first, an answer that a hook asks for from inside this call is logged after the answer that
    // triggered it.
    void LocationServiceDidUpdateWithCoordinate(const GeoCoordinate& coordinate) override {
        char text[64];
        std::snprintf(text, sizeof text, "%.4f,%.4f", coordinate.latitude, coordinate.longitude);
        m_log->push_back(m_name + ":" + text);
        if (onUpdate)
            onUpdate();
    }
    void LocationServiceFailedToUpdate() override {
        m_log->push_back(m_name + ":failed");
        if (onFailure)
            onFailure();
    }
    // Optional hooks that let a test call back into the service from inside a notification. They
    // are empty unless a test sets them.
    std::function<void()> onUpdate;
    std::function<void()> onFailure;

private:
    std::string m_name;
    std::shared_ptr<std::vector<std::string>> m_log;
};

// A target that only takes the two numbers.
class LatLonTarget : public LocationServiceTarget {
public:
    // Overrides only the two-number form. The first test expects exactly one pair here, with the
    // longitude second.
    void LocationServiceDidUpdateWithLat(double latitude, double longitude) override {
        answers.emplace_back(latitude, longitude);
    }
    std::vector<std::pair<double, double>> answers;
};

// deliver() sends these by default. Expected log strings are these values printed to four
// decimals.
constexpr double kLatitude = 40.7484;
constexpr double kLongitude = -73.9857;

class LocationServiceTest : public ::testing::Test {
protected:
    // Clears alerts left queued by earlier tests, because alertsShowing() counts the shared queue.
    // Location is authorized before create(), so requests start locating at once without asking
    // for permission.
    void SetUp() override {
        platform::AlertView::dismissAll();
        permissions.setStatus(PermissionKind::Location, AuthorizationStatus::AuthorizedWhenInUse);
        service = LocationService::create(source, &permissions);
    }
    // The service is dropped before the alerts are cleared, so the next test begins with an empty
    // queue.
    void TearDown() override {
        service.reset();
        platform::AlertView::dismissAll();
    }

    std::shared_ptr<RecordingTarget> target(const std::string& name) {
        return std::make_shared<RecordingTarget>(name, log);
    }
    // Stamped with the current time so the fix counts as recent. The default accuracy is 30 unless
    // a test passes its own.
    static platform::Location fixAt(double latitude, double longitude, double accuracy = 30) {
        platform::Location location;
        location.coordinate = {latitude, longitude};
        location.horizontalAccuracy = accuracy;
        location.timestamp = platform::Date::now();
        return location;
    }
    // Delivering to a stopped source returns false, so this assertion also proves the service is
    // locating. The ASSERT only returns from this helper, not from the test.
    void deliver(double latitude = kLatitude, double longitude = kLongitude, double accuracy = 30) {
        ASSERT_TRUE(source->deliver(fixAt(latitude, longitude, accuracy))) << "the source is not running";
        settle();
    }
    void fail(const LocationError& error) {
        ASSERT_TRUE(source->fail(error)) << "the source is not running";
        settle();
    }
    // Runs the work that is due without moving the clock, so fix ages measured by tests are not
    // disturbed.
    static void settle() { platform::RunLoop::main().advance(0); }
    static int alertsShowing() {
        // The queue holds the alert on screen and those waiting.
        return static_cast<int>(platform::AlertView::queuedCount());
    }
    static bool activityShowing() {
        return platform::StatusBar::shared().isNetworkActivityIndicatorVisible();
    }

    // Members initialize in declaration order. The defaults and the prompter must come before the
    // permission store, which binds both in its initializer.
    std::unique_ptr<platform::UserDefaults> defaults = platform::UserDefaults::inMemory();
    std::shared_ptr<platform::ScriptedPermissionPrompter> prompter =
        std::make_shared<platform::ScriptedPermissionPrompter>();
    platform::PermissionStore permissions{*defaults, prompter};
    std::shared_ptr<platform::ScriptedLocationSource> source =
        std::make_shared<platform::ScriptedLocationSource>();
    std::shared_ptr<LocationService> service;
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
};

// Covers the whole cycle: no fix yet, two waiting targets, one fix ending the run, then a cached
// answer given synchronously.
TEST_F(LocationServiceTest, WaitingTargetsAreAnsweredOnceByTheFixThenARecentFixAnswersAtOnce) {
    EXPECT_FALSE(service->getCachedCoordinate()) << "no fix yet is no coordinate, not 0,0";
    EXPECT_EQ(service->getHorizontalAccuracy(), 0);

    auto first = target("a");
    auto second = target("b");
    service->getLocationWithTarget(first);
    service->getLocationWithTarget(second);
    // A repeated request from a target that is already waiting is not queued twice. The waiting
    // count stays 2 and "a" is answered once.
    service->getLocationWithTarget(first); // asks twice while waiting
    EXPECT_TRUE(log->empty());
    EXPECT_TRUE(source->isRunning());
    EXPECT_TRUE(activityShowing());
    EXPECT_EQ(service->waitingTargetCount(), 2u);

    // An accuracy of 12.5 is passed so the stored accuracy can be told apart from the default of
    // 30.
    deliver(kLatitude, kLongitude, 12.5);
    EXPECT_EQ(*log, (std::vector<std::string>{"a:40.7484,-73.9857", "b:40.7484,-73.9857"}));
    EXPECT_FALSE(source->isRunning()) << "the first fix ends the run";
    EXPECT_FALSE(activityShowing());
    EXPECT_EQ(service->waitingTargetCount(), 0u);
    ASSERT_TRUE(service->getCachedCoordinate());
    EXPECT_DOUBLE_EQ(service->getCachedCoordinate()->latitude, kLatitude);
    EXPECT_DOUBLE_EQ(service->getHorizontalAccuracy(), 12.5);

    // With a recent fix the answer comes before the call returns and nothing locates.
    log->clear();
    auto later = target("c");
    service->getLocationWithTarget(later);
    EXPECT_EQ(*log, std::vector<std::string>{"c:40.7484,-73.9857"});
    // A start count still at 1 shows this answer came from the cache, not from a new run.
    EXPECT_EQ(source->startCount(), 1);
    EXPECT_FALSE(activityShowing());

    auto numbers = std::make_shared<LatLonTarget>();
    service->getLocationWithTarget(numbers);
    ASSERT_EQ(numbers->answers.size(), 1u);
    EXPECT_DOUBLE_EQ(numbers->answers[0].second, kLongitude);
}

// Advancing by one past kMaxFixAge makes the cached fix too old. The request must then start a
// second run instead of answering from the cache.
TEST_F(LocationServiceTest, AFixOlderThanTheLimitIsNotHandedOutAgain) {
    auto first = target("a");
    service->getLocationWithTarget(first);
    deliver(kLatitude, kLongitude);

    platform::RunLoop::main().advance(LocationService::kMaxFixAge + 1);
    log->clear();
    auto second = target("b");
    service->getLocationWithTarget(second);
    EXPECT_TRUE(log->empty()) << "a stale fix answered the target";
    EXPECT_EQ(source->startCount(), 2);
    // Latitude plus one prints as 41.7484, which proves the answer came from the new fix and not
    // the old one.
    deliver(kLatitude + 1, kLongitude);
    EXPECT_EQ(*log, std::vector<std::string>{"b:41.7484,-73.9857"});
}

// A network failure tells the waiting target, stops the run, shows one "Error" alert and writes to
// the touch log. After that, shouldShowAlertOnFailure() is false until a fix arrives.
TEST_F(LocationServiceTest, FailuresTellTheWaitingTargetsWithOneAlertPerRunAndTheNextFixAnswersThem) {
    auto waiting = target("a");
    service->getLocationWithTarget(waiting);
    fail(LocationError::network());
    EXPECT_EQ(*log, std::vector<std::string>{"a:failed"});
    EXPECT_FALSE(source->isRunning());
    EXPECT_FALSE(activityShowing());
    ASSERT_EQ(alertsShowing(), 1);
    EXPECT_EQ(platform::AlertView::visibleAlert()->title(), "Error");
    EXPECT_EQ(platform::AlertView::visibleAlert()->message(), LocationService::kNetworkMessage);
    EXPECT_NE(TouchEventManager::touchLog().find("Location Manager Did Fail With Error: "),
              std::string::npos);
    EXPECT_FALSE(service->shouldShowAlertOnFailure());

    // A second failure in the same run: the target hears of it, no second alert.
    service->getLocationWithTarget(waiting); // held once
    // The second failure has a different error code but the same run, so the queue still holds
    // exactly one alert.
    fail(LocationError{LocationError::kLocationUnknown, "no position"});
    EXPECT_EQ(*log, (std::vector<std::string>{"a:failed", "a:failed"}));
    EXPECT_EQ(alertsShowing(), 1);
    // Cleared so that the count checked later reflects only new alerts.
    platform::AlertView::dismissAll();

    // The target kept waiting: the next fix answers it once and re-arms the alert.
    service->getLocationWithTarget(target("other-gone"));
    deliver();
    EXPECT_EQ(log->back(), "a:40.7484,-73.9857");
    EXPECT_EQ(std::count(log->begin(), log->end(), "a:40.7484,-73.9857"), 1);
    EXPECT_TRUE(service->shouldShowAlertOnFailure());

    // Ages the fix past the limit so the next request locates again, letting a failure occur after
    // a fix has re-armed the alert.
    platform::RunLoop::main().advance(LocationService::kMaxFixAge + 1);
    service->getLocationWithTarget(waiting);
    fail(LocationError{LocationError::kLocationUnknown, "no position"});
    ASSERT_EQ(alertsShowing(), 1) << "a fix in between arms the alert again";
    EXPECT_EQ(platform::AlertView::visibleAlert()->message(), LocationService::kUnknownMessage);
}

// Releasing "leaving" drops the waiting count at once, so the service holds targets weakly. The
// following failure reaches only "a".
TEST_F(LocationServiceTest, AGoneTargetIsNotCalled) {
    auto staying = target("a");
    auto leaving = target("b");
    service->getLocationWithTarget(staying);
    service->getLocationWithTarget(leaving);
    leaving.reset();
    EXPECT_EQ(service->waitingTargetCount(), 1u);
    fail(LocationError::network());
    service->getLocationWithTarget(staying); // locates again
    deliver();
    EXPECT_EQ(*log, (std::vector<std::string>{"a:failed", "a:40.7484,-73.9857"}));
}

TEST_F(LocationServiceTest, ATargetMayAskAgainFromItsOwnCalls) {
    auto asker = target("a");
    auto next = target("b");
    // The counter limits the re-request to the first failure, so the run is not restarted
    // endlessly.
    int failures = 0;
    asker->onFailure = [&] {
        // Asking again while the failure is being told: held once, not told twice.
        if (++failures == 1) {
            service->getLocationWithTarget(asker);
            service->getLocationWithTarget(next);
        }
    };
    service->getLocationWithTarget(asker);
    fail(LocationError::network());
    EXPECT_EQ(*log, std::vector<std::string>{"a:failed"});
    // Both "asker", re-added from inside its own failure call, and "next" are waiting, and the run
    // has restarted.
    EXPECT_EQ(service->waitingTargetCount(), 2u);
    EXPECT_TRUE(source->isRunning()) << "asking again started locating again";

    int updates = 0;
    asker->onUpdate = [&] {
        // Asking from the answer itself is answered from this fix, once.
        if (++updates == 1)
            service->getLocationWithTarget(asker);
    };
    // "a" is answered, and its nested request is answered synchronously from the same fix before
    // "b" is reached. That is why two "a" entries come before "b".
    deliver();
    EXPECT_EQ(*log, (std::vector<std::string>{"a:failed", "a:40.7484,-73.9857", "a:40.7484,-73.9857",
                                              "b:40.7484,-73.9857"}));
    EXPECT_EQ(service->waitingTargetCount(), 0u);
}

TEST_F(LocationServiceTest, TheFirstRequestAsksForPermission) {
    struct Case {
        const char* name;
        bool allowed;
        std::vector<std::string> log;
        const char* alert; // nullptr: none
        const char* touchEntry;
    };
    const Case cases[] = {
        {"allowed",
         true,
         {"a:40.7484,-73.9857"},
         nullptr,
         "User updated Location Auhtorization Status To Allow"},
        {"denied",
         false,
         {"a:failed"},
         LocationService::kDeniedMessage,
         "User updated Location Authorization Status to Denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::AlertView::dismissAll();
        log->clear();
        // A device where the question was never asked.
        auto freshDefaults = platform::UserDefaults::inMemory();
        auto question = std::make_shared<platform::ScriptedPermissionPrompter>();
        // A new in-memory store means location permission was never decided, while the same
        // scripted source is shared with the fixture.
        platform::PermissionStore freshPermissions(*freshDefaults, question);
        auto fresh = LocationService::create(source, &freshPermissions);
        auto asker = target("a");
        fresh->getLocationWithTarget(asker);
        // Exactly one question is asked, and locating waits for the answer.
        ASSERT_EQ(question->questions().size(), 1u);
        EXPECT_NE(TouchEventManager::touchLog().find("Request Location Authorization"), std::string::npos);
        EXPECT_FALSE(source->isRunning()) << "nothing is located before the answer";

        // Answers the pending question. settle() then lets the service react to the new status.
        ASSERT_TRUE(question->answerNext(c.allowed));
        settle();
        EXPECT_NE(TouchEventManager::touchLog().find(c.touchEntry), std::string::npos);
        // Only an allowed answer starts locating, so deliver()'s running check applies only in
        // that case.
        if (c.allowed)
            deliver();
        EXPECT_EQ(*log, c.log);
        if (c.alert) {
            ASSERT_TRUE(platform::AlertView::visibleAlert());
            EXPECT_EQ(platform::AlertView::visibleAlert()->message(), c.alert);
        } else {
            EXPECT_EQ(alertsShowing(), 0);
        }
        // Once answered, the question is not asked again.
        fresh->getLocationWithTarget(target("later"));
        EXPECT_EQ(question->questions().size(), 1u);
        fresh.reset();
    }
}

// A fix with a NaN latitude is ignored. Nothing is logged or cached and the run keeps going, so
// the next real fix answers the target.
TEST_F(LocationServiceTest, APositionThatIsNoPositionAnswersNobody) {
    auto asker = target("a");
    service->getLocationWithTarget(asker);
    ASSERT_TRUE(source->deliver(fixAt(NAN, kLongitude)));
    settle();
    EXPECT_TRUE(log->empty());
    EXPECT_FALSE(service->getCachedCoordinate());
    EXPECT_TRUE(source->isRunning()) << "still locating for a real position";
    deliver();
    EXPECT_EQ(*log, std::vector<std::string>{"a:40.7484,-73.9857"});
}

} // namespace
