// The reward product page: the purchase panel by stock and points, the options laid out in two
// columns and the button that waits for a choice, the variant picked by get it now, the route to the
// summary or the shipping form by the member's profile, the details block and the image pager.
#include "CatalogTestSupport.h"

#include "core/model/Address.h"
#include "core/model/RewardProduct.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutConstraint.h"
#include "rewards/HVRewardsOrderSummaryVC_iphone.h"
#include "shell/widgets/HVRadioOpitionView.h"

#include <gtest/gtest.h>

namespace {

using namespace catalogtest;

// A variant's SKU is "SKU-" plus its description as given, so variant("l") carries "SKU-l"; the
// options test relies on this to tell which variant get it now picked after the label was
// upper-cased.
Json variant(const std::string& description, bool inStock = true) {
    return {{"Sku", "SKU-" + description}, {"Description", description}, {"IsInStock", inStock}};
}

// The JSON sits under "Reward" with a fixed key, title and legal text; only the variants, cost,
// address flag and description vary, and the description is joined to the legal text in the
// details block.
std::shared_ptr<RewardProduct> product(const Json& variants, long long cost, bool requiresAddress = false,
                                       const std::string& description = "A warm mug.") {
    return RewardProduct::initWithJSON({{"Reward",
                                         {{"RewardKey", "RK1"},
                                          {"Title", "Lumora Mug"},
                                          {"Category", "Physical"},
                                          {"PointCost", cost},
                                          {"RequiresAddress", requiresAddress},
                                          {"FullDescription", description},
                                          {"LegalText", "One per member."},
                                          {"Variants", variants}}}});
}

class RewardPageTest : public CatalogFixture {
protected:
    // The product is loaded before the push so the page first lays out with it; each call pushes a
    // new page onto the rewards tab, hence popToHome between cases.
    std::shared_ptr<HVRewardsPDPVC_iphone> show(const std::shared_ptr<RewardProduct>& reward) {
        showRewardsTab();
        auto page = std::dynamic_pointer_cast<HVRewardsPDPVC_iphone>(
            platform::SceneRegistry::shared().instantiate("RewardsCatalog~iphone", "HVRewardsPDPVC_iphone"));
        page->loadProduct(reward);
        rewardsTab()->pushViewController(page, false);
        pump();
        return page;
    }
    // Every test here sets the points before show, so the page opens with them.
    void setPoints(long long points) { user()->setLumoraPoints(points); }
};

TEST_F(RewardPageTest, ThePurchasePanelFollowsStockPointsAndChoice) {
    // panel names which of the three views must be visible; buttonShown is checked only for "get"
    // and needText only for "need".
    struct Case {
        const char* name;
        Json variants;
        long long points;
        const char* panel; // "out", "need", "get"
        bool buttonShown;
        std::size_t options;
        const char* needText;
    };
    const long long cost = 2500;
    // With the cost at 2500, 2499 points leaves a need of 1 and 1000 points a need of 1,500,
    // grouped by thousands; exactly 2500 already counts as enough. A lone variant gets no option
    // views, while two wait for a choice with the button hidden.
    const std::vector<Case> cases = {
        {"no variants", Json::array(), 5000, "out", false, 0, ""},
        {"every variant sold out", Json::array({variant("S", false), variant("M", false)}), 5000, "out",
         false, 0, ""},
        {"one variant, enough points", Json::array({variant("Blue")}), 5000, "get", true, 0, ""},
        {"one point short", Json::array({variant("Blue")}), cost - 1, "need", false, 0, "YOU NEED 1 POINTS"},
        {"far short", Json::array({variant("Blue")}), 1000, "need", false, 0, "YOU NEED 1,500 POINTS"},
        {"exactly enough", Json::array({variant("Blue")}), cost, "get", true, 0, ""},
        {"two variants wait for a choice", Json::array({variant("S"), variant("M")}), cost, "get", false, 2,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setPoints(c.points);
        auto page = show(product(c.variants, cost));
        // Taken together, the three comparisons require exactly one of the out, need and get views
        // to be visible.
        EXPECT_EQ(!page->outOfStockView()->isHidden(), std::string(c.panel) == "out");
        EXPECT_EQ(!page->requirePointsView()->isHidden(), std::string(c.panel) == "need");
        EXPECT_EQ(!page->getItNowView()->isHidden(), std::string(c.panel) == "get");
        if (std::string(c.panel) == "get")
            EXPECT_EQ(!page->getItNowButton()->isHidden(), c.buttonShown);
        if (std::string(c.panel) == "need")
            EXPECT_EQ(page->requirePointsLabel()->text(), c.needText);
        EXPECT_EQ(page->optionViews().size(), c.options);
        // The cost label reads the same grouped value in every case, even when the panel withholds
        // the purchase.
        EXPECT_EQ(page->productCostLabel()->text(), "2,500");
        popToHome();
    }
}

TEST_F(RewardPageTest, ThreeOptionsTakeTwoRowsAndAChoiceShowsTheButton) {
    setPoints(5000);
    auto page =
        show(product(Json::array({variant("s"), variant("XL", false), variant("m"), variant("l")}), 2500));
    const auto& options = page->optionViews();
    ASSERT_EQ(options.size(), 3u);
    EXPECT_EQ(options[0]->optionName(), "S");
    EXPECT_EQ(options[1]->optionName(), "M");
    EXPECT_EQ(options[2]->optionName(), "L");
    EXPECT_EQ(options[0]->frame().origin, platform::Point(0, 0));
    // Two columns with a 5-point gap: the second option starts one width plus 5 to the right. The
    // third wraps to a row at the second's height, and the options block is as tall as the two
    // rows together.
    EXPECT_EQ(options[1]->frame().origin, platform::Point(options[0]->frame().width() + 5, 0));
    EXPECT_EQ(options[2]->frame().origin, platform::Point(0, options[1]->frame().height()));
    EXPECT_EQ(page->selectOptionsViewHeightConstraint()->constant(),
              options[1]->frame().height() + options[2]->frame().height());
    EXPECT_TRUE(page->getItNowButton()->isHidden());

    // Choosing any option reveals the button. Choosing another clears the first, so only L is
    // selected when get it now runs, and the chosen variant is the one with SKU-l.
    options[1]->onSelectionAction();
    EXPECT_FALSE(page->getItNowButton()->isHidden());
    options[2]->onSelectionAction();
    EXPECT_FALSE(options[1]->optionSelected()) << "one choice at a time";
    EXPECT_EQ(page->selectedOptionName(), "L");

    page->getItNowAction();
    pump();
    ASSERT_TRUE(page->rewardProd()->selectedVariant());
    EXPECT_EQ((*page->rewardProd()->selectedVariant())["Sku"], "SKU-l");
}

// Names and e-mail always, and for a shipped reward the address's first line, ZIP code, city and state:
// each present after trimming sends the member straight to the summary, with the same trimmed values.
// Their form is the services' to judge when the order is placed.
TEST_F(RewardPageTest, GetItNowGoesToTheSummaryOnlyWithEverythingTheOrderNeeds) {
    struct Case {
        const char* name;
        bool requiresAddress;
        bool hasAddress;
        const char* line2;
        const char* state;
        const char* email;
        const char* destination;
        // ZIP and city default to filled values so most cases set only the field they test.
        const char* zip = "97477";
        const char* city = "Springfield";
    };
    const char* summary = "HVRewardsOrderSummaryVC_iphone";
    const char* form = "HVRewardsShippingDetailsVC_iphone";
    const std::vector<Case> cases = {
        {"no address needed", false, false, "", "", "robin@example.com", summary},
        {"full address", true, true, "Apt 4", "OR", "robin@example.com", summary},
        {"only line 2 missing", true, true, "", "OR", "robin@example.com", summary},
        {"ZIP+4", true, true, "", "OR", "robin@example.com", summary, "97477-1234"},
        {"state spelled out", true, true, "", "Oregon", "robin@example.com", summary},
        {"state in lower case", true, true, "", "or", "robin@example.com", summary},
        {"one-letter state", true, true, "", "O", "robin@example.com", summary},
        {"short ZIP code", true, true, "", "OR", "robin@example.com", summary, "9747"},
        {"e-mail without an at sign", false, false, "", "", "robin.example.com", summary},
        {"values padded with blanks", true, true, "", " OR ", " robin@example.com ", summary, " 97477 ",
         " Springfield "},
        {"state missing", true, true, "", "", "robin@example.com", form},
        {"state blank", true, true, "", "  ", "robin@example.com", form},
        {"ZIP code blank", true, true, "", "OR", "robin@example.com", form, " "},
        {"city missing", true, true, "", "OR", "robin@example.com", form, "97477", ""},
        {"no address at all", true, false, "", "", "robin@example.com", form},
        {"no e-mail", false, false, "", "", "", form},
        {"blank e-mail", false, false, "", "", "  ", form},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setPoints(5000);
        user()->setEmail(c.email);
        if (c.hasAddress) {
            auto address = std::make_shared<Address>();
            address->setAddressLine1("1200 Larkspur Lane");
            address->setAddressLine2(c.line2);
            address->setCity(c.city);
            address->setPostalCode(c.zip);
            address->setStateOrProvince(c.state);
            user()->setAddress(address);
        } else {
            user()->setAddress(nullptr);
        }
        auto page = show(product(Json::array({variant("Blue")}), 2500, c.requiresAddress));
        // Two taps in a row; three screens on the stack, home, product page and one destination,
        // show the second tap pushed nothing more.
        page->getItNowAction();
        page->getItNowAction();
        pump();
        EXPECT_EQ(topClass(), c.destination);
        EXPECT_EQ(rewardsTab()->viewControllers().size(), 3u) << "one screen for a double tap";
        // In every case the details hold eight keys; addressone is filled only when the reward
        // ships and the member has an address, and is empty otherwise.
        const Json details = page->createUserDict();
        EXPECT_EQ(details.size(), 8u);
        EXPECT_EQ(details["addressone"], c.requiresAddress && c.hasAddress ? "1200 Larkspur Lane" : "");
        EXPECT_EQ(details["firstname"], "Robin");
        if (std::string(c.destination) == summary) {
            auto shown =
                std::dynamic_pointer_cast<HVRewardsOrderSummaryVC_iphone>(rewardsTab()->topViewController());
            ASSERT_TRUE(shown && shown->shippingDetails());
            const Json& sent = *shown->shippingDetails();
            // The summary receives the trimmed values, so " OR " arrives as "OR"; address fields
            // are compared only for shipped rewards.
            EXPECT_EQ(sent["email"], platform::text::trim(c.email));
            if (c.requiresAddress) {
                EXPECT_EQ(sent["state"], platform::text::trim(c.state));
                EXPECT_EQ(sent["zipcode"], platform::text::trim(c.zip));
                EXPECT_EQ(sent["city"], platform::text::trim(c.city));
            }
        }
        popToHome();
    }
}

// GET IT NOW tapped a moment after the page came in: the navigation's push filter drops a push that
// follows the last one that closely. The button must not stay dead for it: the next tap goes on.
TEST_F(RewardPageTest, AGetItNowThePushFilterDroppedLeavesTheButtonToTheNextTap) {
    setPoints(5000);
    user()->setEmail("robin@example.com");
    showRewardsTab();
    auto page = std::dynamic_pointer_cast<HVRewardsPDPVC_iphone>(
        platform::SceneRegistry::shared().instantiate("RewardsCatalog~iphone", "HVRewardsPDPVC_iphone"));
    ASSERT_TRUE(page);
    page->loadProduct(product(Json::array({variant("Blue")}), 2500));
    rewardsTab()->pushViewController(page, false);
    // Settling and then 0.2 s puts the first tap just behind the page's own push, inside the
    // filter's window.
    settle();
    RunLoop::main().advance(0.2);
    page->getItNowButton()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    pump();
    ASSERT_EQ(topClass(), "HVRewardsPDPVC_iphone") << "too close behind the page's own push";
    // This tap comes after the pump, late enough that the summary is pushed, making three screens.
    page->getItNowButton()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    pump();
    EXPECT_EQ(topClass(), "HVRewardsOrderSummaryVC_iphone");
    EXPECT_EQ(rewardsTab()->viewControllers().size(), 3u);
    popToHome();
}

TEST_F(RewardPageTest, TheDetailsCollapseWithoutADescriptionAndThePictureOpensThePager) {
    setPoints(5000);
    auto page = show(product(Json::array({variant("Blue")}), 2500, false, ""));
    // An empty description collapses the details block to zero height.
    EXPECT_EQ(page->detailsViewHeightConstraint()->constant(), 0);
    popToHome();
    page = show(product(Json::array({variant("Blue")}), 2500));
    EXPECT_GT(page->detailsViewHeightConstraint()->constant(), 0);
    // Description and legal text are joined by a blank line.
    EXPECT_EQ(page->detailsLabel()->text(), "A warm mug.\n\nOne per member.");
    page->imageSelectAction();
    pump();
    // Presented over the outermost container, the tabs.
    auto pager = tabBar->presentedViewController();
    ASSERT_TRUE(pager);
    // The pager may be wrapped in a container, so either the presented screen or its first child
    // must be the image scroller.
    EXPECT_EQ(pager->childViewControllers().empty() ? pager->className()
                                                    : pager->childViewControllers().front()->className(),
              "HVImageScroller_iphone");
    EXPECT_EQ(page->imageArray().size(), 1u);
}

} // namespace
