// A pre-order's details over the scripted transport: the pick-up and delivery sections, the calendar
// row for past, future and unreadable release days, the event written to a temporary calendar,
// access refused, the guard of the hand-off questions and what each hand-off opens and records, and
// "View product".
#include "PreordersTestSupport.h"

#include "core/model/Product.h"
#include "core/model/Store.h"
#include "platform/services/EventStore.h"
#include "platform/services/PermissionStore.h"
#include "platform/services/ScriptedPermissionPrompter.h"
#include "platform/ui/MapView.h"
#include "platform/ui/ScrollView.h"
#include "shop/HVProductDetailVC_iphone.h"
#include "support/TestEnvironment.h"

#include <fstream>
#include <sstream>

namespace {

using namespace preorderstest;
using platform::FakeTransport;
using platform::Json;

int channel(double value) {
    return static_cast<int>(value * 255 + 0.5);
}

class PreorderDetailsTest : public PreordersFixture {
protected:
    // Starts from store pick-up at the riverside store and lays each key of more over it, so a
    // caller can replace one key, such as Store, while the other stays.
    Json pickUp(Json more = Json::object()) {
        Json overrides = {{"StorePickup", true}, {"Store", riversideStoreJson()}};
        for (auto it = more.begin(); it != more.end(); ++it)
            overrides[it.key()] = it.value();
        return preorderJson("Ember Trail", "Open", true, overrides);
    }

    // A calendar in a temporary folder whose access question is answered `allowed`.
    void useCalendar(HVPreorderDetailsVC_iphone& screen, bool allowed) {
        // The scripted prompter answers the access question without a person; the factory builds
        // each event store in the temporary folder over this fixture's permission store, so
        // written events land where calendarFiles reads them.
        prompter->setAutomaticAnswer(allowed);
        screen.setEventStoreFactory([this] {
            return std::make_shared<platform::EventStore>(calendarFolder.path() / "calendar", &permissions);
        });
    }
    std::vector<std::filesystem::path> calendarFiles() const {
        std::vector<std::filesystem::path> files;
        // A missing folder means nothing was written, so an empty list comes back instead of
        // iterating a path that does not exist.
        if (std::filesystem::exists(calendarFolder.path() / "calendar"))
            for (const auto& entry : std::filesystem::directory_iterator(calendarFolder.path() / "calendar"))
                files.push_back(entry.path());
        return files;
    }
    static std::string alertText() {
        auto alert = platform::AlertView::visibleAlert();
        // Joins title and message with " | ", e.g. " | Get Directions?" for an alert without a
        // title; empty when no alert shows.
        return alert ? alert->title() + " | " + alert->message() : std::string();
    }
    static bool waitForAlert() {
        // Runs the main loop until an alert appears or 5 seconds pass; returning false on timeout
        // lets ASSERT fail instead of the test hanging.
        return platform::RunLoop::main().runUntil(
            [] { return platform::AlertView::visibleAlert() != nullptr; }, 5.0);
    }

    testsupport::TempDir calendarFolder{"hvpreordercalendar"};
    std::unique_ptr<platform::UserDefaults> permissionDefaults = platform::UserDefaults::inMemory();
    std::shared_ptr<platform::ScriptedPermissionPrompter> prompter =
        std::make_shared<platform::ScriptedPermissionPrompter>();
    // Declared after the defaults and the prompter it is built from, since members are constructed
    // in declaration order.
    platform::PermissionStore permissions{*permissionDefaults, prompter};
};

TEST_F(PreorderDetailsTest, APickUpShowsTheStoreAndCollapsesDelivery) {
    auto screen = showDetails(preorder(pickUp()));
    EXPECT_EQ(screen->titleLabel()->text(), "Ember Trail");
    EXPECT_EQ(screen->statusLabel()->text(), "Open");
    EXPECT_EQ(screen->originalPriceLabel()->text(), "$59.99*");
    EXPECT_EQ(screen->reservedDateLabel()->text(), "Pre-ordered 11/02/2026");
    EXPECT_EQ(screen->storeTitleLabel()->text(), "RIVERSIDE COMMONS");
    EXPECT_EQ(screen->storeAddressTitleLabel()->text(), "Location");
    EXPECT_EQ(screen->storeAddressValueLabel()->text().find("1200 LANTERN WAY"), 0u);
    EXPECT_EQ(screen->storeHoursValueLabel()->text(), "Mon-Sat 10am-9pm\nSun 11am-6pm");
    EXPECT_GT(screen->storeHoursViewHeightConstraint()->constant(), 10);
    EXPECT_EQ(screen->phoneNumberLabel()->text(), "(503) 555-0147");
    EXPECT_EQ(screen->changeOrderViewHeightConstraint()->constant(), 0);
    EXPECT_EQ(screen->personAddressViewHeightConstraint()->constant(), 0);
    EXPECT_EQ(screen->legalLabel()->text(), HVPreorderDetailsVC_iphone::kPickupLegalText);
    // Not paid in full: what is due in red, the due title with a red star.
    EXPECT_TRUE(screen->paidInFullView()->isHidden());
    EXPECT_EQ(screen->balanceDueValueLabel()->text(), "$54.99");
    EXPECT_EQ(channel(screen->balanceDueValueLabel()->textColor().red()), 239);
    EXPECT_EQ(screen->balancePaidValueLabel()->text(), "$5.00");
    EXPECT_EQ(screen->balanceDueTitleLabel()->text(), "Balance Due*");
    const auto& title = screen->balanceDueTitleLabel()->attributedText();
    ASSERT_TRUE(title);
    // Index 11 of "Balance Due*" is the star, so the colour read there is the star's alone.
    EXPECT_EQ(channel(title->colorAt(11)->red()), 239);
    // One pin on the store, the map around it.
    const auto pins = screen->storeMapView()->annotations();
    // The pin and the map centre both take the store's position from riversideStoreJson.
    ASSERT_EQ(pins.size(), 1u);
    EXPECT_NEAR(pins[0]->coordinate().latitude, 44.05, 1e-9);
    EXPECT_NEAR(screen->storeMapView()->region().center.longitude, -122.3, 1e-6);
}

TEST_F(PreorderDetailsTest, PaidInFullReadsSoInGreenForBothWays) {
    auto pickup = showDetails(preorder(pickUp({{"PaidInFull", true}})));
    EXPECT_FALSE(pickup->paidInFullView()->isHidden());
    EXPECT_EQ(pickup->paidInFullLabel()->text(), "My Balance: Paid in full");
    // Index 12 of "My Balance: Paid in full" is the P that starts "Paid in full"; its green
    // differs by way, 205 for pick-up and 230 for delivery.
    EXPECT_EQ(channel(pickup->paidInFullLabel()->attributedText()->colorAt(12)->green()), 205);
    // Without StorePickup the same pre-order is a delivery.
    auto delivery = showDetails(preorder(preorderJson("Ember Trail", "Open", true, {{"PaidInFull", true}})));
    EXPECT_EQ(channel(delivery->paidInFullLabel()->attributedText()->colorAt(12)->green()), 230);
}

TEST_F(PreorderDetailsTest, ADeliveryShowsTheAddressAndCollapsesTheStore) {
    auto screen = showDetails(preorder(preorderJson("Ember Trail", "Open", true)));
    EXPECT_EQ(screen->personAddressTitleLabel()->text(), "Delivery");
    EXPECT_EQ(screen->personAddressValueLabel()->text(), "12 Lantern Way, Brightwater, OR 97001");
    EXPECT_GT(screen->personAddressViewHeightConstraint()->constant(), 21);
    EXPECT_TRUE(screen->storeMapView()->isHidden());
    for (const auto& constraint :
         {screen->storeMapViewHeightConstraint(), screen->storeViewHeightConstraint(),
          screen->storeHoursViewHeightConstraint(), screen->storeHoursValueLabelHeightConstraint(),
          screen->storeAddressViewHeightConstraint(), screen->phoneViewHeightConstraint()})
        EXPECT_EQ(constraint->constant(), 0) << constraint->identifier();
    EXPECT_EQ(screen->legalLabel()->text(), HVPreorderDetailsVC_iphone::kDeliveryLegalText);
    // The balance with its amount in red and the charge note in its own face and colour.
    const std::string text = screen->paidInFullLabel()->text();
    EXPECT_EQ(text, "My Balance*: $54.99\n*Will be charged once item is shipped");
    const auto& marked = screen->paidInFullLabel()->attributedText();
    ASSERT_TRUE(marked);
    EXPECT_EQ(channel(marked->colorAt(text.find("$54.99"))->red()), 239);
    const auto note = text.find("*Will");
    // The charge note, found at "*Will", is checked apart from the amount: a different red and a
    // 13-point font.
    EXPECT_EQ(channel(marked->colorAt(note)->red()), 125);
    EXPECT_EQ(marked->fontAt(note)->pointSize(), 13);
    const auto& change = screen->changeOrderNumberLabel()->attributedText();
    ASSERT_TRUE(change);
    // Only the customer service number inside the change-order text is coloured, located by its
    // display form.
    EXPECT_EQ(channel(change
                          ->colorAt(screen->changeOrderNumberLabel()->text().find(
                              HVPreorderDetailsVC_iphone::kCustomerServiceDisplay))
                          ->red()),
              239);
}

TEST_F(PreorderDetailsTest, TheCalendarRowShowsOnlyForAFutureReadableReleaseDay) {
    struct Case {
        const char* name;
        Json overrides;
        double calendarHeight;
        std::string releaseText;
    };
    // Only the future, readable day gets the 44-point calendar row; a past day or TBA still shows
    // its text with no row, and a hidden release date empties the text too.
    const std::vector<Case> cases = {
        {"future", {{"ReleaseDate", "03/14/2031"}}, 44, "Release Date 03/14/2031"},
        {"past", {{"ReleaseDate", "01/05/2020"}}, 0, "Release Date 01/05/2020"},
        {"unreadable", {{"ReleaseDate", "TBA"}}, 0, "Release Date TBA"},
        {"not shown", {{"ShowReleaseDate", false}}, 0, ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto screen = showDetails(preorder(preorderJson("Ember Trail", "Open", true, test.overrides)));
        EXPECT_EQ(screen->calendarViewHeightConstraint()->constant(), test.calendarHeight);
        EXPECT_EQ(screen->releaseDateLabel()->text(), test.releaseText);
        // A release label of zero height must go with empty text, and only then.
        EXPECT_EQ(screen->releaseDateLabelHeightConstraint()->constant() == 0, test.releaseText.empty());
    }
}

TEST_F(PreorderDetailsTest, AddingToTheCalendarWritesAnAllDayReleaseEvent) {
    auto screen = showDetails(preorder(preorderJson("Ember Trail", "Open", true)));
    useCalendar(*screen, true);
    screen->onAddToCalendarAction();
    // The outcome is reported by an alert, so the test waits for it before reading the folder.
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(alertText(), "Success! | Ember Trail Release has been added to your calendar.");
    EXPECT_FALSE(HVActivityIndicator::sharedInstance()->isActive());
    const auto files = calendarFiles();
    ASSERT_EQ(files.size(), 1u);
    std::ifstream in(files[0]);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("SUMMARY:Ember Trail Release"), std::string::npos) << text.str();
    // The default release day 03/14/2031 is written as a DATE value, the iCalendar form of an
    // all-day event.
    EXPECT_NE(text.str().find("DTSTART;VALUE=DATE:20310314"), std::string::npos) << text.str();
}

TEST_F(PreorderDetailsTest, RefusedCalendarAccessSaysSoAndWritesNothing) {
    auto screen = showDetails(preorder(preorderJson("Ember Trail", "Open", true)));
    useCalendar(*screen, false);
    screen->onAddToCalendarAction();
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(alertText(), "Error | This app does not have permission to add events to your calendar.");
    // With access refused no file appears in the folder, and the loading overlay is off again.
    EXPECT_TRUE(calendarFiles().empty());
    EXPECT_FALSE(HVActivityIndicator::sharedInstance()->isActive());
}

TEST_F(PreorderDetailsTest, AHandOffQuestionIsAskedOnceAtATime) {
    auto screen = showDetails(preorder(pickUp()));
    // Two call taps and a directions tap in a row: only the first question may be asked while it
    // is open.
    screen->onCallStoreAction();
    screen->onCallStoreAction();
    screen->handleDirectionsButton();
    advance(0.5);
    EXPECT_EQ(alertText(), "Call Store? | (503) 555-0147");
    EXPECT_EQ(platform::AlertView::queuedCount(), 1u) << "the other taps asked nothing";
    ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("No"));
    advance(0.5);
    // After No the screen is no longer modal and nothing was opened, so the next tap can ask
    // again.
    EXPECT_FALSE(screen->modalShowing());
    EXPECT_TRUE(launcher->launched().empty());

    screen->onCallStoreAction();
    advance(0.5);
    ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("Yes"));
    advance(0.5);
    ASSERT_EQ(launcher->launched().size(), 1u);
    // The dialled address carries the phone's digits, taken from (503) 555-0147.
    EXPECT_NE(launcher->launched()[0].find("5035550147"), std::string::npos);
    const auto names = eventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), std::string("CallStore")), 1);
}

TEST_F(PreorderDetailsTest, DirectionsAndMapsOpenMapsAndRecordTheEventOnce) {
    struct Case {
        const char* name;
        void (HVPreorderDetailsVC_iphone::*action)();
        std::string message;
        std::string breadcrumb;
    };
    const std::vector<Case> cases = {
        {"directions", &HVPreorderDetailsVC_iphone::handleDirectionsButton, "Get Directions?",
         "-[HVPreorderDetailsVC_iphone handleDirectionsButton:]"},
        {"maps", &HVPreorderDetailsVC_iphone::onLaunchMapButton, "Open in Maps?",
         "-[HVPreorderDetailsVC_iphone onLaunchMapButton:]"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Events and launches are cleared per case, so the counts checked belong to that case
        // only.
        queue().removeAllEvents();
        launcher->clear();
        auto screen = showDetails(preorder(pickUp()));
        ((*screen).*test.action)();
        advance(0.5);
        // These questions have an empty title, hence the leading " | ".
        EXPECT_EQ(alertText(), " | " + test.message);
        // The tap is also logged in the selector form given, which the touch log must contain.
        EXPECT_NE(TouchEventManager::touchLog().find(test.breadcrumb), std::string::npos);
        ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("Yes"));
        advance(0.5);
        EXPECT_EQ(launcher->launched().size(), 1u);
        const auto names = eventNames();
        EXPECT_EQ(std::count(names.begin(), names.end(), std::string("GetDirections")), 1);
    }
}

TEST_F(PreorderDetailsTest, AStoreWithoutAPositionGetsNoPinAndOpensNoMaps) {
    // riversideStoreJson(false) replaces the store; with it the map gets no pin, and even a Yes to
    // directions opens nothing.
    auto screen = showDetails(preorder(pickUp({{"Store", riversideStoreJson(false)}})));
    EXPECT_TRUE(screen->storeMapView()->annotations().empty());
    screen->handleDirectionsButton();
    advance(0.5);
    ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("Yes"));
    advance(0.5);
    EXPECT_TRUE(launcher->launched().empty());
}

TEST_F(PreorderDetailsTest, CustomerServiceIsCalledAtItsNumber) {
    auto screen = showDetails(preorder(preorderJson("Ember Trail", "Open", true)));
    screen->onChangeOrderAction();
    advance(0.5);
    EXPECT_EQ(alertText(),
              std::string("Call Customer Service? | ") + HVPreorderDetailsVC_iphone::kCustomerServiceDisplay);
    ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("Yes"));
    advance(0.5);
    ASSERT_EQ(launcher->launched().size(), 1u);
    EXPECT_NE(launcher->launched()[0].find(HVPreorderDetailsVC_iphone::kCustomerServiceDial),
              std::string::npos);
}

TEST_F(PreorderDetailsTest, ViewProductFetchesTheProductOnceAndPushesItsPage) {
    auto screen = showDetails(preorder(preorderJson("Ember Trail", "Open", true, {{"ProductId", "P10042"}})));
    // The reply arrives 0.2 s late, leaving a window in which the second tap falls while the first
    // request is in flight.
    transport->on("GET", "catalog/products",
                  FakeTransport::Reply::json(R"({"Product":{"ProductKey":"P10042","Title":"Ember Trail"}})")
                      .after(0.2));
    screen->onViewProductAction();
    screen->onViewProductAction();
    // The advances and settle let the delayed reply arrive and the product page be pushed before
    // the checks.
    advance(0.5);
    settle();
    advance(0.6);
    const auto requests = transport->requestsMatching("catalog/products");
    ASSERT_EQ(requests.size(), 1u) << "a second tap while the first is on its way sends nothing";
    // The request URL must carry the product id with the com- prefix, as written.
    EXPECT_NE(requests[0].url.find("com-P10042"), std::string::npos) << requests[0].url;
    auto page = std::dynamic_pointer_cast<HVProductDetailVC_iphone>(navigation->topViewController());
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->product());
    EXPECT_EQ(page->product()->name(), "Ember Trail");
    EXPECT_FALSE(HVActivityIndicator::sharedInstance()->isActive());
}

TEST_F(PreorderDetailsTest, AFailedProductFetchStaysOnTheDetails) {
    auto screen = showDetails(preorder(preorderJson("Ember Trail", "Open", true)));
    transport->on("GET", "catalog/products", FakeTransport::Reply::status(404, "{}"));
    screen->onViewProductAction();
    settle();
    advance(0.6);
    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_FALSE(HVActivityIndicator::sharedInstance()->isActive());
    // After the failure a second tap must send a second request, so the in-flight guard is
    // released on failure too.
    screen->onViewProductAction();
    settle();
    EXPECT_EQ(transport->requestsMatching("catalog/products").size(), 2u)
        << "a failure lets the button ask again";
}

TEST_F(PreorderDetailsTest, ScrollingToTheBottomShowsTheLegalText) {
    auto screen = showDetails(preorder(pickUp()));
    screen->view()->layoutIfNeeded();
    auto& scroll = *screen->scrollView();
    // The legal view must start below the visible area, or scrolling would prove nothing.
    ASSERT_GT(screen->legalView()->frame().maxY(), scroll.bounds().height());
    screen->onScrollToBottomAction();
    advance(1);
    // The bottom offset is the legal view's bottom minus the scroll view's height, within half a
    // point.
    EXPECT_NEAR(scroll.contentOffset().y, screen->legalView()->frame().maxY() - scroll.bounds().height(),
                0.5);
}

} // namespace
