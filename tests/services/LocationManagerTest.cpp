/*
 * Exercises a location manager that asks for permission through a shared store and prompter,
 * starts its source only once access is granted, and reports fixes, status changes and errors to a
 * delegate on the main run loop. The fixture connects one ScriptedLocationSource and the
 * permission store to the manager and registers a RecordingDelegate in SetUp. Tests then see
 * callbacks only by pumping RunLoop::main() with settle or runUntil. Reports posted from other
 * threads, after stopUpdatingLocation or after the manager is destroyed, are expected either to
 * arrive on main or to vanish. Later tests cover parsing of the fixed-location setting and the
 * Location and Coordinate helpers.
 */
#include "ServiceTestSupport.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/FixedLocationSource.h"
#include "platform/services/LocationManager.h"
#include "platform/services/ScriptedLocationSource.h"
#include "platform/services/ServiceSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

using namespace platform;

namespace {

// Records every callback in arrival order, so tests can compare whole sequences. allOnMain stays
// true only while each callback so far ran on the main thread, and one off-thread call turns it
// false for good.
class RecordingDelegate : public LocationManagerDelegate {
public:
    void locationManagerDidChangeAuthorizationStatus(LocationManager&, AuthorizationStatus status) override {
        statuses.push_back(status);
        allOnMain = allOnMain && isMainThread();
    }
    void locationManagerDidUpdateLocations(LocationManager&,
                                           const std::vector<Location>& locations) override {
        fixes.insert(fixes.end(), locations.begin(), locations.end());
        allOnMain = allOnMain && isMainThread();
    }
    void locationManagerDidFailWithError(LocationManager&, const LocationError& error) override {
        errors.push_back(error.code);
        allOnMain = allOnMain && isMainThread();
    }
    std::vector<AuthorizationStatus> statuses;
    std::vector<Location> fixes;
    std::vector<int> errors;
    bool allOnMain = true;
};

// Sets only the coordinate and horizontal accuracy; every other field keeps Location's defaults.
Location fixAt(double latitude, double longitude, double accuracy = 65) {
    Location location;
    location.coordinate = {latitude, longitude};
    location.horizontalAccuracy = accuracy;
    return location;
}

class LocationManagerTest : public ::testing::Test {
protected:
    // The delegate is registered before any test calls into the manager, so no early status change
    // or error can be missed.
    void SetUp() override { manager.setDelegate(delegate); }
    // Advances the main run loop by zero time, so callbacks the manager has already queued are
    // delivered before the test inspects the delegate.
    void settle() { RunLoop::main().advance(0); }

    // Each test gets its own permission store and prompter, so answers never carry over between
    // tests; the prompter records every question asked.
    servicetest::Permissions permissions;
    std::shared_ptr<ScriptedLocationSource> source = std::make_shared<ScriptedLocationSource>();
    // Declared after permissions and source because members are initialized in declaration order,
    // and the manager needs both at construction.
    LocationManager manager{source, &permissions.store};
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

TEST_F(LocationManagerTest, AllowingTheQuestionStartsUpdatesAndTheFixArrivesOnTheMainThread) {
    EXPECT_EQ(manager.authorizationStatus(), AuthorizationStatus::NotDetermined);
    manager.requestWhenInUseAuthorization();
    manager.startUpdatingLocation();
    ASSERT_EQ(permissions.prompter->questions(), std::vector{PermissionKind::Location});
    // The start made before the answer is held, so the source must stay idle until the prompter's
    // question is resolved.
    EXPECT_FALSE(source->isRunning()) << "nothing is located before the person answers";

    // The new status and the held start reach the delegate and the source only after settle drains
    // the main loop.
    ASSERT_TRUE(permissions.prompter->answerNext(true));
    settle();
    EXPECT_EQ(delegate->statuses, std::vector{AuthorizationStatus::AuthorizedWhenInUse});
    EXPECT_EQ(manager.authorizationStatus(), AuthorizationStatus::AuthorizedWhenInUse);
    ASSERT_TRUE(source->isRunning());

    // The fix is delivered on a separate thread, which is joined, so it is posted off main;
    // runUntil then spins the main loop until the delegate sees it, which proves the hop to the
    // main thread.
    std::thread([this] { source->deliver(fixAt(40.7580, -73.9855, 12.5)); }).join();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !delegate->fixes.empty(); }));
    EXPECT_TRUE(delegate->allOnMain);
    ASSERT_TRUE(manager.location());
    EXPECT_DOUBLE_EQ(manager.location()->coordinate.latitude, 40.7580);
    EXPECT_DOUBLE_EQ(manager.location()->horizontalAccuracy, 12.5);
}

TEST_F(LocationManagerTest, RefusingTheQuestionFailsWithTheDeniedError) {
    manager.requestWhenInUseAuthorization();
    manager.startUpdatingLocation();
    permissions.prompter->answerNext(false);
    settle();
    EXPECT_EQ(delegate->statuses, std::vector{AuthorizationStatus::Denied});
    EXPECT_EQ(delegate->errors, std::vector{LocationError::kDenied});
    // startCount stays zero: a refusal fails the pending start with kDenied and never runs the
    // source.
    EXPECT_EQ(source->startCount(), 0);
    EXPECT_FALSE(manager.location());
}

TEST_F(LocationManagerTest, ThePersonIsAskedOnceAndTheAnswerIsRemembered) {
    manager.requestWhenInUseAuthorization();
    manager.requestWhenInUseAuthorization(); // while the question is open
    permissions.prompter->answerNext(true);
    settle();
    manager.requestWhenInUseAuthorization(); // after the answer
    // Three requests produce one question: the one made while the question is open joins it, and
    // the one made after the answer reads the stored status.
    EXPECT_EQ(permissions.prompter->questions().size(), 1u);

    // A fresh manager over the same store sees the stored answer at once, with no settle and no
    // new question.
    LocationManager later(source, &permissions.store);
    later.requestWhenInUseAuthorization();
    EXPECT_EQ(later.authorizationStatus(), AuthorizationStatus::AuthorizedWhenInUse);
    EXPECT_EQ(permissions.prompter->questions().size(), 1u);
}

TEST_F(LocationManagerTest, AStartWhileDeniedFailsWithoutAsking) {
    // Setting Denied in the store models an answer given earlier, so the start fails with kDenied
    // and the prompter stays silent.
    permissions.store.setStatus(PermissionKind::Location, AuthorizationStatus::Denied);
    manager.startUpdatingLocation();
    settle();
    EXPECT_EQ(delegate->errors, std::vector{LocationError::kDenied});
    EXPECT_TRUE(permissions.prompter->questions().empty());
}

TEST_F(LocationManagerTest, SourceErrorsReachTheDelegateOnTheMainThread) {
    permissions.store.setStatus(PermissionKind::Location, AuthorizationStatus::Authorized);
    manager.startUpdatingLocation();
    // With access already stored, the start runs the source at once; the failure raised on another
    // thread must still reach the delegate on main, which allOnMain checks.
    std::thread([this] { source->fail(LocationError::network()); }).join();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !delegate->errors.empty(); }));
    EXPECT_EQ(delegate->errors, std::vector{LocationError::kNetwork});
    EXPECT_TRUE(delegate->allOnMain);
}

TEST_F(LocationManagerTest, SettingsAndFiltersApply) {
    permissions.store.setStatus(PermissionKind::Location, AuthorizationStatus::AuthorizedWhenInUse);
    manager.setDesiredAccuracy(LocationManager::kAccuracyBest);
    manager.setDistanceFilter(1500.0);
    manager.startUpdatingLocation();
    // The accuracy set before startUpdatingLocation is the one the source sees.
    EXPECT_EQ(source->lastDesiredAccuracy(), LocationManager::kAccuracyBest);

    source->deliver(fixAt(40.0, -74.0));
    source->deliver(fixAt(40.005, -74.0)); // about 556 m further: within the filter
    source->deliver(fixAt(40.02, -74.0));  // about 2.2 km: delivered
    settle();
    // With a 1500 m filter the first fix passes, the 556 m step is dropped and the 2.2 km step
    // passes, which leaves two fixes, the second at latitude 40.02.
    ASSERT_EQ(delegate->fixes.size(), 2u);
    EXPECT_DOUBLE_EQ(delegate->fixes[1].coordinate.latitude, 40.02);

    manager.stopUpdatingLocation();
    EXPECT_FALSE(source->isRunning());
    manager.startUpdatingLocation();
    source->deliver(fixAt(41.0, -74.0));
    manager.stopUpdatingLocation(); // a fix still on its way when updates stop is not delivered
    settle();
    // The fix delivered before the second stop was still queued when updates stopped, so the count
    // stays at two.
    EXPECT_EQ(delegate->fixes.size(), 2u);
}

TEST_F(LocationManagerTest, AReportAfterTheManagerIsGoneIsDropped) {
    permissions.store.setStatus(PermissionKind::Location, AuthorizationStatus::AuthorizedWhenInUse);
    auto scripted = std::make_shared<ScriptedLocationSource>();
    {
        LocationManager shortLived(scripted, &permissions.store);
        shortLived.setDelegate(delegate);
        shortLived.startUpdatingLocation();
        // The fix is queued while the manager lives. Leaving the block destroys the manager before
        // settle, so the queued report must not reach the delegate, and the source must end up
        // stopped.
        scripted->deliver(fixAt(1, 2));
    }
    settle();
    EXPECT_TRUE(delegate->fixes.empty());
    EXPECT_FALSE(scripted->isRunning());
}

TEST(FixedLocationSource, ParsesTheSetting) {
    struct Case {
        const char* text;
        bool valid;
        double latitude, longitude, accuracy;
    };
    // Valid text is latitude,longitude with an optional nonnegative accuracy that defaults to 100,
    // and spaces are allowed around parts. Out-of-range values, wrong part counts, words, NaN,
    // negative accuracy and empty text all fail.
    const Case cases[] = {
        {"40.7580,-73.9855", true, 40.7580, -73.9855, 100},
        {" 51.5 , -0.12 , 20 ", true, 51.5, -0.12, 20},
        {"-90,180", true, -90, 180, 100},
        {"91,0", false, 0, 0, 0},
        {"0,181", false, 0, 0, 0},
        {"40.7", false, 0, 0, 0},
        {"40.7,-73.9,5,1", false, 0, 0, 0},
        {"40.7,west", false, 0, 0, 0},
        {"40.7,-73.9,-1", false, 0, 0, 0},
        {"nan,0", false, 0, 0, 0},
        {"", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Adds the case's text to any assertion message from this iteration.
        SCOPED_TRACE(c.text);
        const auto location = FixedLocationSource::parse(c.text);
        // The ASSERT ends the test at the first validity mismatch, so the EXPECTs below never read
        // an empty optional.
        ASSERT_EQ(location.has_value(), c.valid);
        if (!location)
            continue;
        EXPECT_DOUBLE_EQ(location->coordinate.latitude, c.latitude);
        EXPECT_DOUBLE_EQ(location->coordinate.longitude, c.longitude);
        EXPECT_DOUBLE_EQ(location->horizontalAccuracy, c.accuracy);
    }
}

TEST(FixedLocationSource, LocatesAtTheSettingOrFailsWithTheNetworkError) {
    servicetest::Permissions permissions;
    permissions.store.setStatus(PermissionKind::Location, AuthorizationStatus::AuthorizedWhenInUse);
    auto delegate = std::make_shared<RecordingDelegate>();
    LocationManager manager(nullptr, &permissions.store); // the desktop's source

    // With the override cleared and no location stored in the test's defaults, the first start
    // fails with kNetwork and delivers no fix.
    ServiceSettings::setOverride(ServiceSettings::kLocationKey, std::nullopt);
    ServiceSettings::setDefaults(permissions.defaults.get());
    manager.setDelegate(delegate);
    manager.startUpdatingLocation();
    RunLoop::main().advance(0);
    EXPECT_EQ(delegate->errors, std::vector{LocationError::kNetwork});
    EXPECT_TRUE(delegate->fixes.empty());

    manager.stopUpdatingLocation();
    // Once the setting holds a parseable value, a restart reports exactly that point, with
    // accuracy 30 and stamped with Date::now().
    permissions.defaults->setString("33.7490,-84.3880,30", ServiceSettings::kLocationKey);
    manager.startUpdatingLocation();
    RunLoop::main().advance(0);
    ASSERT_EQ(delegate->fixes.size(), 1u);
    EXPECT_DOUBLE_EQ(delegate->fixes[0].coordinate.longitude, -84.3880);
    EXPECT_DOUBLE_EQ(delegate->fixes[0].horizontalAccuracy, 30);
    EXPECT_EQ(delegate->fixes[0].timestamp, Date::now());

    manager.stopUpdatingLocation();
    ServiceSettings::setOverride(ServiceSettings::kLocationKey, "0,0"); // the command line wins
    manager.startUpdatingLocation();
    RunLoop::main().advance(0);
    ASSERT_EQ(delegate->fixes.size(), 2u);
    EXPECT_DOUBLE_EQ(delegate->fixes[1].coordinate.longitude, 0);
    // ServiceSettings is process-wide, and its defaults pointer refers to permissions, which dies
    // at the end of this test, so both are reset here.
    ServiceSettings::clearOverrides();
    ServiceSettings::setDefaults(nullptr);
}

TEST(Location, DistanceAndValidity) {
    const Location paris = fixAt(48.8566, 2.3522), london = fixAt(51.5074, -0.1278);
    // Paris to London is about 343.5 km; the 1.5 km tolerance lets the distance formula differ
    // slightly.
    EXPECT_NEAR(paris.distanceFrom(london), 343'500, 1'500);
    EXPECT_DOUBLE_EQ(paris.distanceFrom(paris), 0);
    EXPECT_TRUE((Coordinate{0, 0}.isValid()));
    // NaN fails validity, and so does a latitude beyond -90.
    EXPECT_FALSE((Coordinate{std::nan(""), 0}.isValid()));
    EXPECT_FALSE((Coordinate{-90.5, 0}.isValid()));
}

} // namespace
