/*
 * Drives the store card through each of its looks and checks the views it shows, the height it
 * takes and the layout it gives the address, hold buttons and call button. The product look is
 * filled from the store's availability, keyed "New", "Pre-Owned" and "Download", so each case
 * builds a store with storeWith and lays the card out in the window through productCard. Taps go
 * through the fixture's window and then the run loop, so the delegate calls, the call alert, the
 * phone launch, the analytics event and the touch log all come from real button actions.
 * Animations are checked by advancing the main run loop by fixed steps.
 */
#include "HoldTestSupport.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TableViewCell.h"

#include <functional>

using namespace holdtest;

namespace {

// Heights of the card's three stacked parts; only the product look uses all three, 80 + 40 + 142 =
// 262.
constexpr double kTitleHeight = 80;
constexpr double kAvailabilityHeight = 40;
constexpr double kButtonAreaHeight = 142;
// The button container's height as loaded, which the card must restore after collapsing it to
// zero.
constexpr double kNibContainerHeight = 74;

// Keeps every delegate call in arrival order, so a test can check both which calls came and which
// did not.
class RecordingDelegate : public HVStoreViewDelegate {
public:
    void setCellSelected(const std::shared_ptr<platform::TableViewCell>& cell) override {
        cells.push_back(cell);
    }
    // The condition comes next to the store that was tapped; the buttons send 1 for new and 2 for
    // pre-owned.
    void productCondition(int condition, const std::shared_ptr<Store>& store) override {
        conditions.push_back(condition);
        stores.push_back(store);
    }
    std::vector<std::shared_ptr<platform::TableViewCell>> cells;
    std::vector<int> conditions;
    std::vector<std::shared_ptr<Store>> stores;
};

// A store whose availability holds the given new and pre-owned copies (null: none of that kind).
std::shared_ptr<Store> storeWith(std::shared_ptr<ProductVariant> fresh,
                                 std::shared_ptr<ProductVariant> used) {
    auto store = riversideStore();
    std::map<std::string, std::shared_ptr<ProductVariant>> availability;
    // A null copy leaves its key out entirely, which is not the same as a copy that is out of
    // stock.
    if (fresh)
        availability["New"] = fresh;
    if (used)
        availability["Pre-Owned"] = used;
    // A download copy is never a card's business.
    availability["Download"] = variant(VariantCondition::Download, true, true);
    // The download copy is in stock and holdable, yet the "no copies" case still hides the button
    // container, so the card ignores that key.
    store->setAvailability(availability);
    return store;
}

class StoreCardTest : public HoldFixture {
protected:
    // A card in the window at the given width, in the product presentation.
    std::shared_ptr<HVStoreView> productCard(const std::shared_ptr<Store>& store, double width = 320) {
        // The width goes on the title view before productAvailability, because the 300-point hold
        // cases expect button widths worked out from that width.
        auto card = HVStoreView::initWithStore(store);
        const auto frame = card->titleView()->frame();
        card->titleView()->setFrame(platform::Rect(frame.x(), frame.y(), width, frame.height()));
        card->productAvailability();
        // The card must sit in the window so that the taps and the layout pass reach it.
        shell->window->addSubview(card);
        card->layoutIfNeeded();
        return card;
    }
};

TEST_F(StoreCardTest, EachPresentationShowsItsViewsAndTakesItsHeight) {
    struct Case {
        const char* name;
        std::function<void(HVStoreView&)> present;
        bool arrow, distance, hours, expandable, homeMark;
        double height;
    };
    const double full = kTitleHeight + kAvailabilityHeight + kButtonAreaHeight;
    const std::vector<Case> cases = {
        {"basic", &HVStoreView::basicStoreView, false, true, false, false, false, kTitleHeight},
        {"with arrow", &HVStoreView::basicStoreViewWithDisclosureArrow, true, true, false, false, false,
         kTitleHeight},
        {"trade-in with distance", &HVStoreView::basicStoreForTradeCenterWithDistance, false, true, false,
         false, false, kTitleHeight},
        {"trade-in without distance", &HVStoreView::basicStoreForTradeCenterWithoutDistance, false, false,
         false, false, false, kTitleHeight},
        {"home store", &HVStoreView::homeStoreView, true, false, false, false, true, kTitleHeight},
        {"product", &HVStoreView::productAvailability, false, true, false, true, false, full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto card = HVStoreView::initWithStore(riversideStore());
        // The starting height of 10 matches no look, so the height check shows that each look sets
        // its own height and keeps the origin at (0, 30).
        card->setFrame(platform::Rect(0, 30, 320, 10));
        c.present(*card);
        EXPECT_EQ(card->frame(), platform::Rect(0, 30, 320, c.height)) << "the origin is kept";
        EXPECT_EQ(card->mainView()->frame(), platform::Rect(0, 0, 320, c.height));
        EXPECT_EQ(card->disclosureArrow()->isHidden(), !c.arrow);
        EXPECT_EQ(card->homeStoreDistanceLabel()->isHidden(), !c.distance);
        EXPECT_EQ(card->homeStoreHours()->isHidden(), !c.hours);
        EXPECT_EQ(card->homeStoreOpenDot()->isHidden(), !c.hours);
        EXPECT_EQ(card->expandableView()->isHidden(), !c.expandable);
        EXPECT_EQ(card->homeStoreLabel()->isHidden(), !c.homeMark);
        EXPECT_EQ(card->homeStoreIcon()->isHidden(), !c.homeMark);
        // No look leaves room for the radio mark.
        EXPECT_EQ(card->radioSelectedWidthConstraint()->constant(), 0);
        // Only the product look, the one that can expand, builds a plus/minus view.
        EXPECT_EQ(card->plusMinusView() != nullptr, c.expandable);
        // Every presentation fills the card.
        EXPECT_EQ(card->homeStoreNameLabel()->text(), "RIVERSIDE COMMONS");
        EXPECT_EQ(card->homeStoreStreetAddressLabel()->text(), "1200 LANTERN WAY");
        EXPECT_EQ(card->homeStoreCityStateLabel()->text(), "BRIGHTWATER, OR 97001");
        EXPECT_EQ(card->homeStoreDistanceLabel()->text(), "3.2 Mi");
    }
}

TEST_F(StoreCardTest, TradeInAndHomeStoreLooksMoveAndRestyleTheAddress) {
    auto with = HVStoreView::initWithStore(riversideStore());
    with->basicStoreForTradeCenterWithDistance();
    // Both offsets rise by 2 with distance shown and by 4 without it, from bases of 2 and 0.
    EXPECT_EQ(with->homeStoreStreetAddressTopConstraint()->constant(), 2 + 2);
    EXPECT_EQ(with->homeStoreCityStateTopConstraint()->constant(), 0 + 2);
    EXPECT_EQ(with->homeStoreNameLabel()->font().pointSize(), 16);
    EXPECT_EQ(with->homeStoreStreetAddressLabel()->font().pointSize(), 14);
    EXPECT_EQ(with->homeStoreCityStateLabel()->textColor(), HVUtilsUI::uiColor(HVUtils::GrayColor()));
    EXPECT_EQ(with->disclosureArrowWidthConstraint()->constant(), 0);

    auto without = HVStoreView::initWithStore(riversideStore());
    without->basicStoreForTradeCenterWithoutDistance();
    // Laid out twice, the offset is still the same.
    without->basicStoreForTradeCenterWithoutDistance();
    EXPECT_EQ(without->homeStoreStreetAddressTopConstraint()->constant(), 2 + 4);
    EXPECT_EQ(without->homeStoreCityStateTopConstraint()->constant(), 0 + 4);

    auto home = HVStoreView::initWithStore(riversideStore());
    const double size = home->homeStoreStreetAddressLabel()->font().pointSize();
    home->homeStoreView();
    // Only the face changes; the size is kept from before homeStoreView.
    EXPECT_EQ(home->homeStoreStreetAddressLabel()->font().fontName(), "SolidoHV-Bold");
    EXPECT_EQ(home->homeStoreStreetAddressLabel()->font().pointSize(), size);
    EXPECT_EQ(home->titleView()->backgroundColor(),
              platform::Color(248 / 255.0, 247 / 255.0, 246 / 255.0, 1));
}

TEST_F(StoreCardTest, HoldButtonsFollowWhatTheStoreCanHold) {
    struct Case {
        const char* name;
        std::shared_ptr<ProductVariant> fresh, used;
        bool newIcon, usedIcon;
        bool newShown, usedShown;
        // In the 300-point card, one button alone is 300 - 16 = 284 wide, and two share it as
        // (284) * 0.5 - 1.5 = 140.5 each.
        double newWidth, usedWidth; // checked only when shown
        bool container;
    };
    // A 300-point card: half is (300 - 16) * 0.5 - 1.5, alone is 300 - 16.
    const double half = 140.5, alone = 284;
    // An icon is lit when its copy is in stock, whether or not it can be held, but a button needs
    // both. So in "new in stock, not holdable" the new icon is lit while only the pre-owned button
    // shows, at the full 284.
    const std::vector<Case> cases = {
        {"both holdable", variant(VariantCondition::New, true, true),
         variant(VariantCondition::PreOwned, true, true), true, true, true, true, half, half, true},
        {"only new", variant(VariantCondition::New, true, true),
         variant(VariantCondition::PreOwned, false, true), true, false, true, false, alone, 0, true},
        {"only pre-owned", nullptr, variant(VariantCondition::PreOwned, true, true), false, true, false, true,
         0, alone, true},
        {"new in stock, not holdable", variant(VariantCondition::New, true, false),
         variant(VariantCondition::PreOwned, true, true), true, true, false, true, 0, alone, true},
        {"nothing holdable", variant(VariantCondition::New, true, false),
         variant(VariantCondition::PreOwned, false, false), true, false, false, false, 0, 0, false},
        {"no copies", nullptr, nullptr, false, false, false, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto card = productCard(storeWith(c.fresh, c.used), 300);
        EXPECT_EQ(card->availabilityNewIcon()->isHighlighted(), c.newIcon);
        EXPECT_EQ(card->availabilityPreownedIcon()->isHighlighted(), c.usedIcon);
        EXPECT_EQ(card->hasAvailability(), c.newIcon || c.usedIcon);
        EXPECT_EQ(card->buttonContainerView()->isHidden(), !c.container);
        // With no holdable copy the container collapses to zero height, and the call button's top
        // constant falls from 82 to 16.
        if (!c.container) {
            // The call button moves up to where the hold buttons were.
            EXPECT_EQ(card->buttonContainerHeightConstraint()->constant(), 0);
            EXPECT_EQ(card->callButtonTopConstraint()->constant(), 16);
            EXPECT_EQ(card->callStoreButton()->frame().y(), 16);
            EXPECT_EQ(card->buttonContainerView()->frame().height(), 0);
            continue;
        }
        EXPECT_EQ(card->buttonContainerHeightConstraint()->constant(), kNibContainerHeight);
        EXPECT_EQ(card->callButtonTopConstraint()->constant(), 82);
        EXPECT_EQ(card->buyNewButton()->isHidden(), !c.newShown);
        EXPECT_EQ(card->buyPreownedButton()->isHidden(), !c.usedShown);
        if (c.newShown) {
            EXPECT_DOUBLE_EQ(card->buyNewButtonWidthConstraint()->constant(), c.newWidth);
            EXPECT_DOUBLE_EQ(card->buyNewButton()->frame().width(), c.newWidth);
        }
        if (c.usedShown) {
            EXPECT_DOUBLE_EQ(card->buyPreownedButtonWidth()->constant(), c.usedWidth);
            // Alone, it takes the new button's place at the left margin.
            EXPECT_DOUBLE_EQ(card->buyPreownedButton()->frame().x(), c.newShown ? 8 + half + 3 : 8);
        }
    }
}

TEST_F(StoreCardTest, AStoreWithoutAvailabilityKeepsBothButtonsAndNoHighlight) {
    // riversideStore sets no availability at all, so nothing is lit, yet both buttons stay visible
    // and split 320: (320 - 16) * 0.5 - 1.5 = 150.5.
    auto card = productCard(riversideStore());
    EXPECT_FALSE(card->availabilityNewIcon()->isHighlighted());
    EXPECT_FALSE(card->buyNewButton()->isHidden());
    EXPECT_FALSE(card->buyPreownedButton()->isHidden());
    EXPECT_DOUBLE_EQ(card->buyNewButtonWidthConstraint()->constant(), (320 - 16) * 0.5 - 1.5);
}

TEST_F(StoreCardTest, ARefillWithAnotherStoreRestoresTheButtons) {
    auto card = productCard(storeWith(variant(VariantCondition::New, false, true), nullptr));
    ASSERT_TRUE(card->buttonContainerView()->isHidden());
    // The nib height is remembered even while the container is collapsed, and setStore uses it to
    // restore the height to 74.
    EXPECT_EQ(card->startingButtonContainerHeight(), kNibContainerHeight);

    card->setStore(storeWith(variant(VariantCondition::New, true, true),
                             variant(VariantCondition::PreOwned, true, true)));
    card->layoutIfNeeded();
    EXPECT_FALSE(card->buttonContainerView()->isHidden());
    EXPECT_EQ(card->buttonContainerView()->frame().height(), kNibContainerHeight);
    EXPECT_FALSE(card->buyNewButton()->isHidden());
    EXPECT_FALSE(card->buyPreownedButton()->isHidden());
    EXPECT_EQ(card->callStoreButton()->frame().y(), 82);
}

TEST_F(StoreCardTest, TheCallQuestionOpensOnceAndYesHandsTheDigitsToThePhone) {
    auto card = productCard(storeWith(nullptr, nullptr));
    // The second tap comes while the first alert is still up, and the queued count shows it adds
    // no alert.
    tap(*card->callStoreButton());
    tap(*card->callStoreButton());
    ASSERT_TRUE(platform::AlertView::visibleAlert());
    EXPECT_EQ(alertText(), "Call Store?: 5035550147");
    EXPECT_EQ(platform::AlertView::queuedCount(), 1u) << "a second tap while it is up opens nothing";

    // Answering No dials nothing and leaves the call button unselected.
    ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("No"));
    advance(0.5);
    EXPECT_TRUE(launcher->launched().empty());
    EXPECT_FALSE(card->buttonSelected());

    tap(*card->callStoreButton());
    ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("Yes"));
    advance(0.5);
    // Only Yes passes the stored digits to the launcher as a tel: URL, and it also queues a
    // CallStore event that carries the store number.
    EXPECT_EQ(launcher->launched(), std::vector<std::string>{"tel:5035550147"});
    EXPECT_EQ(eventNamed("CallStore")["data"].value("storeNumber", ""), "1004");
    EXPECT_NE(TouchEventManager::touchLog().find("-[HVStoreView onCallStoreBtn:]"), std::string::npos);
}

TEST_F(StoreCardTest, HoldButtonsAndTapsReachTheDelegateWithTheCardsStoreAndCell) {
    auto store = storeWith(variant(VariantCondition::New, true, true),
                           variant(VariantCondition::PreOwned, true, true));
    auto card = productCard(store);
    auto delegate = std::make_shared<RecordingDelegate>();
    auto cell = std::make_shared<platform::TableViewCell>();
    card->setCell(cell);

    // Without a delegate, nothing happens.
    tap(*card->buyNewButton());
    tap(*card->titleView());

    card->setDelegate(delegate);
    tap(*card->buyNewButton());
    tap(*card->buyPreownedButton());
    // Each hold button reports its own condition code together with the card's own store object.
    EXPECT_EQ(delegate->conditions, (std::vector<int>{1, 2}));
    EXPECT_EQ(delegate->stores, (std::vector<std::shared_ptr<Store>>{store, store}));
    EXPECT_TRUE(delegate->cells.empty()) << "a button's tap is the button's alone";

    // A tap on the title, and not on the hold buttons, reports the cell that setCell gave the
    // card.
    tap(*card->titleView());
    ASSERT_EQ(delegate->cells.size(), 1u);
    EXPECT_EQ(delegate->cells.front(), cell);
    const std::string log = TouchEventManager::touchLog();
    EXPECT_NE(log.find("-[HVStoreView onBuyNewBtn:]"), std::string::npos);
    EXPECT_NE(log.find("-[HVStoreView onPreownedBtn:]"), std::string::npos);
}

TEST_F(StoreCardTest, TheDistanceFadesInOverAQuarterSecondAndTheSignFollowsSelection) {
    auto card = HVStoreView::initWithStore(riversideStore());
    shell->window->addSubview(card);
    card->basicStoreForTradeCenterWithoutDistance();
    ASSERT_TRUE(card->homeStoreDistanceLabel()->isHidden());

    card->fadeInDistance("1.4 Mi");
    const auto& label = card->homeStoreDistanceLabel();
    EXPECT_FALSE(label->isHidden());
    EXPECT_EQ(label->text(), "1.4 Mi");
    // The label starts fully transparent. After 0.125 s it is partway in, and by 0.325 s it is
    // fully shown.
    EXPECT_DOUBLE_EQ(label->presentationAlpha(), 0);
    advance(0.125);
    EXPECT_GT(label->presentationAlpha(), 0);
    EXPECT_LT(label->presentationAlpha(), 1);
    advance(0.2);
    EXPECT_DOUBLE_EQ(label->presentationAlpha(), 1);

    auto product = productCard(riversideStore());
    // The b component of the plus bar's transform shows its rotation; selecting the card must
    // change it, and deselecting must bring back the first value.
    const double sign = product->plusMinusView()->animatingPlusView()->transform().b;
    product->setSelected(true);
    advance(0.5);
    EXPECT_TRUE(product->isSelected());
    EXPECT_NE(product->plusMinusView()->animatingPlusView()->transform().b, sign);
    product->setSelected(false);
    advance(0.5);
    EXPECT_DOUBLE_EQ(product->plusMinusView()->animatingPlusView()->transform().b, sign);
}

} // namespace
