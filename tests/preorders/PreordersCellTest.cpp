// The pre-order row: the status matched without regard to letter case, the days-left badge, the three
// ways the product reaches the customer, the balance's red mark, and a reused row keeping nothing of
// the pre-order it showed before.
#include "PreordersTestSupport.h"

#include "core/model/Store.h"
#include "core/service/Profile.h"
#include "core/service/User.h"
#include "platform/ui/ImageView.h"

namespace {

using namespace preorderstest;
using platform::Json;

class PreordersCellTest : public PreordersFixture {
protected:
    // Loads the pre-order into the given row and lays it out so its height constraints are
    // settled; the same row comes back, so a test can refill it as a table would.
    std::shared_ptr<HVPreordersCell> fill(const std::shared_ptr<HVPreordersCell>& cell, const Json& json) {
        cell->loadPreorder(preorder(json));
        cell->layoutIfNeeded();
        return cell;
    }
    // Only the store id is set on the profile's home store; the pick-up cases compare against it.
    void setHomeStore(const std::string& storeId) {
        auto store = std::make_shared<Store>();
        store->setStoreId(storeId);
        ServiceFacade::sharedInstance()->user()->profile()->setHomeStore(store);
    }
    // Converts a 0 to 1 colour component to a rounded 0 to 255 channel.
    static int channel(double value) { return static_cast<int>(value * 255 + 0.5); }
};

TEST_F(PreordersCellTest, StatusBadgeAndOrderTypeFollowThePreorder) {
    setHomeStore("1004");
    struct Case {
        const char* name;
        Json overrides;
        std::string status;
        int statusRed; // of the strip; -1: clear
        bool badge;
        std::string days;
        std::string icon;
        std::string orderType;
    };
    // Status is matched without regard to case, "readyforpickup" reading "Ready for Pick-up"; days
    // left are padded to two digits, 7 as 07 and 0 as 00, while 120 keeps three. An unknown status
    // leaves the label empty and the strip clear. The riverside store is expected to match home
    // store 1004, unlike store 2210.
    const std::vector<Case> cases = {
        {"status in another letter case",
         {{"Status", "readyforpickup"}, {"DaysLeft", 7}},
         "Ready for Pick-up",
         0x3a,
         true,
         "07",
         "preorders_ship_icon_red",
         "Delivery"},
        {"three digits",
         {{"Status", "OPEN"}, {"DaysLeft", 120}},
         "Open",
         0x26,
         true,
         "120",
         "preorders_ship_icon_red",
         "Delivery"},
        {"no days left", {{"DaysLeft", 0}}, "Open", 0x26, true, "00", "preorders_ship_icon_red", "Delivery"},
        {"no badge",
         {{"ShowCountdownTimer", false}},
         "Open",
         0x26,
         false,
         "",
         "preorders_ship_icon_red",
         "Delivery"},
        {"unknown status", {{"Status", "OnHold"}}, "", -1, true, "07", "preorders_ship_icon_red", "Delivery"},
        {"pick-up at the home store",
         {{"StorePickup", true}, {"Store", riversideStoreJson()}},
         "Open",
         0x26,
         true,
         "07",
         "preorders_store_icon_red",
         "Pick Up At Home Store"},
        {"pick-up elsewhere",
         {{"StorePickup", true}, {"Store", {{"StoreNumber", "2210"}, {"Mall", "Harbor Point"}}}},
         "Open",
         0x26,
         true,
         "07",
         "preorders_store_icon_red",
         "Pick Up At Store"},
    };
    // One row for every case, as a table reuses it.
    auto cell = std::make_shared<HVPreordersCell>();
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case checks every field, so a value left over from the case before makes it fail.
        fill(cell, preorderJson("Ember Trail", "Open", true, test.overrides));
        EXPECT_EQ(cell->statusLabel()->text(), test.status);
        const auto strip = cell->statusTypeView()->backgroundColor();
        if (test.statusRed < 0) {
            EXPECT_EQ(strip.alpha(), 0);
        } else {
            EXPECT_EQ(channel(strip.red()), test.statusRed);
            EXPECT_EQ(channel(cell->statusLabel()->textColor().red()), test.statusRed);
        }
        EXPECT_EQ(cell->daysLeftView()->isHidden(), !test.badge);
        // The badge area is 57 points wide when shown and narrows to 16 when hidden.
        EXPECT_EQ(cell->daysLeftViewWidthConstraint()->constant(), test.badge ? 57 : 16);
        if (test.badge)
            EXPECT_EQ(cell->daysLeftValueLabel()->text(), test.days);
        EXPECT_EQ(cell->orderTypeImageName(), test.icon);
        EXPECT_EQ(cell->orderTypeLabel()->text(), test.orderType);
        EXPECT_TRUE(cell->thickDividerView()->isHidden());
        // No case overrides the release day, so the same default shows throughout.
        EXPECT_EQ(cell->releaseDateLabel()->text(), "Release Date 03/14/2031");
    }
}

TEST_F(PreordersCellTest, WithoutAHomeStoreEveryPickUpIsAtAStore) {
    auto cell = fill(
        std::make_shared<HVPreordersCell>(),
        preorderJson("Ember Trail", "Open", true, {{"StorePickup", true}, {"Store", riversideStoreJson()}}));
    // No home store is set here, so even the riverside pick-up reads as at a store.
    EXPECT_EQ(cell->orderTypeLabel()->text(), "Pick Up At Store");
}

TEST_F(PreordersCellTest, TheBalanceEndsInARedAsteriskAndTheTitleFitsTwoLines) {
    auto cell =
        fill(std::make_shared<HVPreordersCell>(),
             preorderJson("The Very Long Chronicle of the Lantern Keepers: Definitive Anniversary Edition",
                          "Open", true, {{"ShowReleaseDate", false}}));
    EXPECT_EQ(cell->balanceLabel()->text(), "$54.99*");
    const auto& marked = cell->balanceLabel()->attributedText();
    ASSERT_TRUE(marked);
    // Index 6 of "$54.99*" is the star: red 239, while the amount at index 0 is 71.
    const auto star = marked->colorAt(6);
    ASSERT_TRUE(star);
    EXPECT_EQ(channel(star->red()), 239);
    EXPECT_EQ(channel(marked->colorAt(0)->red()), 71);
    EXPECT_LE(cell->titleLabelHeightConstraint()->constant(), 42);
    // A height above 20 and at most 42 points means the long title takes two lines.
    EXPECT_GT(cell->titleLabelHeightConstraint()->constant(), 20) << "a long title takes two lines";
    EXPECT_EQ(cell->releaseDateLabel()->text(), "");
}

TEST_F(PreordersCellTest, AReusedRowShowsTheNewPreorderOnly) {
    setHomeStore("1004");
    auto cell = fill(std::make_shared<HVPreordersCell>(),
                     preorderJson("Ember Trail", "ReadyForPickup", true,
                                  {{"StorePickup", true}, {"Store", riversideStoreJson()}, {"DaysLeft", 3}}));
    ASSERT_EQ(cell->orderTypeLabel()->text(), "Pick Up At Home Store");
    // The second pre-order is a delivery with an unknown status and no countdown, so every field
    // the first one set must change or empty.
    fill(cell, preorderJson("Quartz Rally", "Unheard", false, {{"ShowCountdownTimer", false}}));
    EXPECT_EQ(cell->titleLabel()->text(), "Quartz Rally");
    EXPECT_EQ(cell->orderTypeImageName(), "preorders_ship_icon_red");
    EXPECT_EQ(cell->orderTypeLabel()->text(), "Delivery");
    EXPECT_EQ(cell->statusLabel()->text(), "") << "no status of the earlier pre-order stays";
    EXPECT_TRUE(cell->daysLeftView()->isHidden());
    EXPECT_EQ(cell->daysLeftValueLabel()->text(), "");
}

} // namespace
