// A refused location question is not final: the program's --reset-permissions forgets the answers,
// and the next store search asks again and lists the stores near the device.
#include "StoreLocatorTestSupport.h"

#include "app/VantorraCommandLine.h"

#include "core/service/LocationService.h"
#include "platform/foundation/Date.h"
#include "platform/services/PermissionStore.h"
#include "platform/services/ScriptedLocationSource.h"
#include "platform/services/ScriptedPermissionPrompter.h"

namespace {

using namespace storelocatortest;

// Fixture in which a refused location answer is already stored: the shared LocationService is
// built over this fixture's permission store, prompter and scripted location source rather than
// the ones set up by the base fixture.
class LocationPermissionResetTest : public StoreLocatorFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first. The shared service is replaced last, after the Denied
        // status and the scripted fix are in place, so the new service starts from a store that
        // already holds the refusal.
        StoreLocatorFixture::SetUp();
        // The device's location behind a question the person answers, refused on an earlier run.
        permissions.setStatus(platform::PermissionKind::Location, platform::AuthorizationStatus::Denied);
        // Every time location updates start, the scripted source answers with this fix at the
        // device's coordinates, with 20 of horizontal accuracy, stamped with the current time.
        platform::Location fix;
        fix.coordinate = {kDeviceLatitude, kDeviceLongitude};
        fix.horizontalAccuracy = 20;
        fix.timestamp = platform::Date::now();
        locationSource->answerEachStart(fix);
        LocationService::setSharedInstance(LocationService::create(locationSource, &permissions));
    }

    // Members are initialised in declaration order. `permissions` dereferences
    // `permissionDefaults` and copies `prompter` in its initializer, so both must stay declared
    // above it.
    std::unique_ptr<platform::UserDefaults> permissionDefaults = platform::UserDefaults::inMemory();
    std::shared_ptr<platform::ScriptedPermissionPrompter> prompter =
        std::make_shared<platform::ScriptedPermissionPrompter>();
    platform::PermissionStore permissions{*permissionDefaults, prompter};
    std::shared_ptr<platform::ScriptedLocationSource> locationSource =
        std::make_shared<platform::ScriptedLocationSource>();
};

// Two runs in one test. The first run meets the stored refusal and shows nothing. The second run
// comes after the reset option, is asked again, answers yes, and lists the stores.
TEST_F(LocationPermissionResetTest, AfterTheResetOptionTheQuestionIsAskedAgainAndTheStoresAreListed) {
    // Any request whose URL contains "lat=" gets one page of four stores numbered from 1001, out
    // of a total of four.
    transport->on("GET", "lat=", page(1001, 4, 4));
    auto screen = open();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(prompter->questions().empty()) << "a remembered refusal is not asked again";
    auto alert = platform::AlertView::visibleAlert();
    ASSERT_TRUE(alert);
    // The refusal appears as the locator's alert with the service's denied message, and no search
    // request goes out (see the check below).
    EXPECT_EQ(alert->message(), LocationService::kDeniedMessage);
    platform::AlertView::dismissAll();
    EXPECT_TRUE(screen->stores().empty());
    EXPECT_TRUE(searches().empty());

    // The next run of the program, started with the option: every answer is forgotten.
    permissions.setStatus(platform::PermissionKind::Camera, platform::AuthorizationStatus::Denied);
    permissions.setStatus(platform::PermissionKind::Calendar, platform::AuthorizationStatus::Authorized);
    VantorraCommandLine commandLine;
    // `parse` fills `commandLine` from the argument list; this argument list is expected to give
    // back std::nullopt.
    ASSERT_EQ(VantorraCommandLine::parse({"--reset-permissions"}, commandLine), std::nullopt);
    commandLine.applyToPermissions(permissions);
    for (const auto kind : {platform::PermissionKind::Location, platform::PermissionKind::Camera,
                            platform::PermissionKind::Calendar})
        EXPECT_EQ(permissions.status(kind), platform::AuthorizationStatus::NotDetermined)
            << platform::permissionKindName(kind);

    // Removing the window's root and dropping the navigation controller lets `open()` build a new
    // locator, as on a fresh start.
    platform::ViewController::setRootViewController(*shell.window, nullptr);
    navigation.reset();
    screen = open();
    ASSERT_TRUE(screen);
    // With the answer forgotten, opening the locator asks exactly one question, for Location, and
    // waits for the reply.
    ASSERT_EQ(prompter->questions(), std::vector{platform::PermissionKind::Location});
    // A yes answer lets the service start, the scripted fix arrives, and `settle()` carries the
    // one device search through to the listed rows.
    ASSERT_TRUE(prompter->answerNext(true));
    settle();
    EXPECT_EQ(platform::AlertView::visibleAlert(), nullptr);
    ASSERT_EQ(searches().size(), 1u);
    EXPECT_EQ(numbers(*screen), (std::vector<std::string>{"1001", "1002", "1003", "1004"}));
}

// Without the option, applying the parsed command line leaves the stored Denied answer as it is.
// The usage text must mention the option, followed later by the words "asked again".
TEST_F(LocationPermissionResetTest, TheOptionIsOffUnlessGivenAndTheHelpSaysWhatItDoes) {
    VantorraCommandLine commandLine;
    ASSERT_EQ(VantorraCommandLine::parse({"--scale", "1"}, commandLine), std::nullopt);
    commandLine.applyToPermissions(permissions);
    EXPECT_EQ(permissions.status(platform::PermissionKind::Location), platform::AuthorizationStatus::Denied);

    const std::string usage = VantorraCommandLine::kUsage;
    const auto at = usage.find("--reset-permissions");
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(usage.find("asked again", at), std::string::npos) << usage;
}

} // namespace
