// The home store's card on the summary: its distance fades in when the store is among the stores
// around the device, stays hidden when it is not, the area goes without a home store (and nothing is
// located), and each location error shows its alert.
#include "TradeSummaryTestSupport.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutConstraint.h"

namespace {

using namespace tradetest;

class SummaryHomeStoreTest : public SummaryFixture {
protected:
    // Returns null when the summary built no store card, so the tests' ASSERT_TRUE on the label
    // catches a missing card.
    std::shared_ptr<platform::Label> distanceLabel(const HVTradeCenterSummaryVC_iphone& summary) {
        return summary.storeView() ? summary.storeView()->homeStoreDistanceLabel() : nullptr;
    }
};

TEST_F(SummaryHomeStoreTest, TheDistanceFadesInWhenTheHomeStoreIsAmongTheStoresAround) {
    setHomeStore(riversideStore());
    // The answer's 3.24 distance is shown rounded to one decimal as "3.2 Mi".
    transport->on("GET", "stores",
                  platform::FakeTransport::Reply::json(storesAnswer({{"1001", "1.4"}, {"1004", "3.24"}})));
    auto summary = pushSummary(savedQuoteSummary(), {"HVTradeCenterSavedTradesVC_iphone"});
    auto label = distanceLabel(*summary);
    ASSERT_TRUE(label);
    settle();
    // Waits past the fade duration so the label's alpha has reached 1.0.
    advance(HVStoreView::kFadeInDuration + 0.5);
    EXPECT_FALSE(label->isHidden());
    EXPECT_EQ(label->text(), "3.2 Mi");
    EXPECT_DOUBLE_EQ(label->alpha(), 1.0);
    const auto requests = transport->requestsMatching("stores");
    ASSERT_EQ(requests.size(), 1u);
    // The stores request carries the located coordinates with six decimals.
    EXPECT_NE(requests[0].url.find("44.052100"), std::string::npos) << requests[0].url;
    EXPECT_NE(requests[0].url.find("-123.086800"), std::string::npos) << requests[0].url;
    // Location updates stop once the fix is used.
    EXPECT_FALSE(summary->locationMgr()->isUpdatingLocation()) << "one location per screen";
    EXPECT_FALSE(platform::StatusBar::shared().isNetworkActivityIndicatorVisible());
    // The card sits under the area's heading, which stays in front of it.
    EXPECT_DOUBLE_EQ(summary->storeView()->frame().y(), HVTradeCenterSummaryVC_iphone::kStoreCardTop);
    const auto& subviews = summary->homeStoreView()->subviews();
    EXPECT_EQ(subviews.back().get(),
              static_cast<platform::View*>(summary->homeStoreViewTitleImageView().get()));
}

TEST_F(SummaryHomeStoreTest, AHomeStoreNotAmongTheStoresAroundShowsNoDistance) {
    setHomeStore(riversideStore());
    transport->on("GET", "stores",
                  platform::FakeTransport::Reply::json(storesAnswer({{"1001", "1.4"}, {"1002", "2.0"}})));
    // The stores are still fetched and the area stays visible; only the distance is withheld.
    auto summary = pushSummary(estimateSummary());
    advance(1);
    auto label = distanceLabel(*summary);
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->isHidden());
    EXPECT_FALSE(summary->homeStoreView()->isHidden());
    EXPECT_EQ(transport->requestsMatching("stores").size(), 1u);

    // A failed search leaves it hidden too, silently.
    transport->on("GET", "stores", platform::FakeTransport::Reply::status(500));
    // A second summary is pushed over the first with the 500 reply in place.
    auto failed = pushSummary(estimateSummary());
    settle();
    advance(1);
    EXPECT_TRUE(distanceLabel(*failed)->isHidden());
    EXPECT_EQ(alertText(), "");
    EXPECT_FALSE(platform::StatusBar::shared().isNetworkActivityIndicatorVisible());
}

TEST_F(SummaryHomeStoreTest, WithoutAHomeStoreTheAreaGoesAndNothingIsLocated) {
    const auto& requestsBefore = transport->requestsMatching("stores");
    EXPECT_TRUE(requestsBefore.empty());
    auto summary = pushSummary(estimateSummary());
    advance(1);
    // Without a home store, no location manager or store card is created, and the area's height
    // collapses to 0.
    EXPECT_FALSE(summary->locationMgr());
    EXPECT_FALSE(summary->storeView());
    EXPECT_EQ(summary->homeStoreViewHeightConstraint()->constant(), 0);
    EXPECT_TRUE(summary->homeStoreView()->isHidden());
    EXPECT_TRUE(transport->requestsMatching("stores").empty());
    EXPECT_EQ(alertText(), "");
}

TEST_F(SummaryHomeStoreTest, EachLocationErrorShowsItsAlert) {
    struct Case {
        const char* name;
        platform::LocationError error;
        const char* message;
        const char* button;
    };
    // The fallback alert's button reads "Ok", unlike the "OK" of the other two.
    const Case cases[] = {
        {"access refused", platform::LocationError::denied(),
         "Location services are currently disabled. Check Privacy Settings to enable location services.",
         "OK"},
        {"no network", platform::LocationError::network(),
         "Please check your network connection or that you are not in airplane mode", "OK"},
        {"anything else", platform::LocationError{platform::LocationError::kLocationUnknown, "no fix"},
         "Unknown error. Please try again.", "Ok"},
    };
    setHomeStore(riversideStore());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's alert so visibleAlert returns this case's alert.
        platform::AlertView::dismissAll();
        // Every location start fails with this error, so no fix arrives and no stores request is
        // sent.
        location->answerEachStart(c.error);
        auto summary = pushSummary(savedQuoteSummary());
        advance(1);
        auto alert = platform::AlertView::visibleAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title(), "Error");
        EXPECT_EQ(alert->message(), c.message);
        ASSERT_EQ(alert->numberOfButtons(), 1);
        EXPECT_EQ(alert->buttonTitleAtIndex(0), c.button);
        EXPECT_TRUE(distanceLabel(*summary)->isHidden());
        EXPECT_FALSE(summary->locationMgr()->isUpdatingLocation());
        EXPECT_TRUE(transport->requestsMatching("stores").empty());
        EXPECT_FALSE(platform::StatusBar::shared().isNetworkActivityIndicatorVisible());
    }
}

TEST_F(SummaryHomeStoreTest, ARefusedPermissionFailsWithTheDeniedAlert) {
    setHomeStore(riversideStore());
    // A refusal recorded in the permission store produces the same alert as a denied location
    // error, without scripting an error.
    permissions.setStatus(platform::PermissionKind::Location, platform::AuthorizationStatus::Denied);
    auto summary = pushSummary(savedQuoteSummary());
    advance(1);
    // alertText joins the title and message as "title: message".
    EXPECT_EQ(alertText(),
              "Error: Location services are currently disabled. Check Privacy Settings to enable "
              "location services.");
    EXPECT_TRUE(distanceLabel(*summary)->isHidden());
}

} // namespace
