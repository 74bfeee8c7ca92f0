// End to end: the demo member orders a T-shirt in size M from the sample services: the summary,
// the order, the confirmation with the sample's order number, the points on the rewards home
// reduced by the cost, and the new line in the rewards history; a state in lower case and a ZIP code
// of nine digits are taken; an order beyond the member's points, or with a state the services do not
// take, gets the services' refusal and the "Error" alert.
#include "OrderTestSupport.h"
#include "rewards-home/RewardsTabLaunch.h"
#include "shell/LaunchedProgramTest.h"

#include "core/model/OrderItem.h"
#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVRadioOpitionView.h"
#include "support/SampleServices.h"

#include <gtest/gtest.h>

namespace {

using platform::RunLoop;
using rewardstest::waitFor;

class OrderEndToEndTest : public shelltest::LaunchedProgramTest {
protected:
    OrderEndToEndTest() : LaunchedProgramTest("hvorder") {}
    // The reward's page opened from the catalogue screen.
    std::shared_ptr<HVRewardsPDPVC_iphone> openReward(const char* key) {
        m_tab = rewardstest::showRewardsTab();
        auto screen = m_tab ? rewardstest::pushCatalogue(*m_tab) : nullptr;
        if (!screen)
            return nullptr;
        screen->selectedProductKey(key);
        waitFor([&] { return m_tab->topViewController()->className() == "HVRewardsPDPVC_iphone"; });
        RunLoop::main().advance(1);
        return std::dynamic_pointer_cast<HVRewardsPDPVC_iphone>(m_tab->topViewController());
    }
    std::string top() const { return m_tab->topViewController()->className(); }
    // Picks the page's second option and taps GET IT NOW; false when the page has no second option.
    static bool getItInTheSecondOption(HVRewardsPDPVC_iphone& page) {
        if (page.optionViews().size() < 2)
            return false;
        page.optionViews()[1]->onSelectionAction();
        page.getItNowAction();
        RunLoop::main().advance(1);
        return true;
    }

    std::shared_ptr<platform::NavigationController> m_tab;
};

TEST_F(OrderEndToEndTest, ATShirtInSizeMIsOrderedAndPaidForWithPoints) {
    shelltest::SampleServicesLaunch program;
    ASSERT_TRUE(program.openSignedIn({registerRewardsScenes}, 30.0));
    auto page = openReward("R5001");
    ASSERT_TRUE(page);
    auto user = ServiceFacade::sharedInstance()->user();
    const long long before = user->lumoraPoints();
    const long long cost = page->rewardProd()->pointCost();
    ASSERT_TRUE(getItInTheSecondOption(*page));
    if (top() == "HVRewardsShippingDetailsVC_iphone") {
        auto form = std::dynamic_pointer_cast<HVRewardsShippingDetailsVC_iphone>(m_tab->topViewController());
        ASSERT_TRUE(form->completeForm()) << "the demo member's profile fills the form";
        form->onConfirmAction();
        RunLoop::main().advance(1);
    }
    ASSERT_EQ(top(), "HVRewardsOrderSummaryVC_iphone");
    auto summary = std::dynamic_pointer_cast<HVRewardsOrderSummaryVC_iphone>(m_tab->topViewController());
    summary->onPlaceYourOrderAction();
    ASSERT_TRUE(waitFor([&] { return top() == "HVRewardsOrderConfirmationVC_iphone"; }));
    auto confirmation =
        std::dynamic_pointer_cast<HVRewardsOrderConfirmationVC_iphone>(m_tab->topViewController());
    EXPECT_FALSE(confirmation->confirmationNumberLabel()->text().empty());
    EXPECT_EQ(user->lumoraPoints(), before - cost);

    // The history holds the new order first.
    std::vector<std::shared_ptr<OrderItem>> orders;
    bool done = false;
    ServiceFacade::sharedInstance()->getRewardsHistoryPageNumber(
        1, 20,
        [&](const std::vector<std::shared_ptr<OrderItem>>& items, const platform::HttpResponse&) {
            orders = items;
            done = true;
        },
        [&](const auto&, const auto&) { done = true; });
    ASSERT_TRUE(waitFor([&] { return done; }));
    ASSERT_FALSE(orders.empty());
    EXPECT_EQ(std::to_string(orders.front()->orderNumber()), confirmation->confirmationNumberLabel()->text());

    // Back on the rewards home, the points show the order.
    confirmation->onContinueShoppingAction();
    RunLoop::main().advance(1);
    m_tab->popToRootViewControllerAnimated(false);
    RunLoop::main().advance(3);
    auto home = std::dynamic_pointer_cast<HVRewardsHomeVC_iphone>(m_tab->topViewController());
    ASSERT_TRUE(home);
    EXPECT_EQ(user->lumoraPoints(), before - cost);
}

TEST_F(OrderEndToEndTest, AnOrderBeyondTheMembersPointsIsRefused) {
    shelltest::SampleServicesLaunch program;
    ASSERT_TRUE(program.openSignedIn({registerRewardsScenes}, 30.0));
    auto page = openReward("R5020");
    ASSERT_TRUE(page);
    // The page itself says the points are short; an order sent anyway is refused by the services.
    EXPECT_FALSE(page->requirePointsView()->isHidden());
    auto user = ServiceFacade::sharedInstance()->user();
    const long long before = user->lumoraPoints();
    auto summary = std::dynamic_pointer_cast<HVRewardsOrderSummaryVC_iphone>(
        platform::SceneRegistry::shared().instantiate("RewardsCatalog~iphone",
                                                      "HVRewardsOrderSummaryVC_iphone"));
    auto product = page->rewardProd();
    product->setSelectedVariant(&product->variants().front());
    summary->loadProduct(product);
    summary->loadUserDetails(page->createUserDict());
    m_tab->pushViewController(summary, false);
    RunLoop::main().advance(1);
    summary->onPlaceYourOrderAction();
    std::shared_ptr<platform::AlertView> alert;
    ASSERT_TRUE(waitFor([&] { return (alert = platform::AlertView::visibleAlert()) != nullptr; }));
    EXPECT_EQ(alert->title(), "Error");
    EXPECT_EQ(top(), "HVRewardsOrderSummaryVC_iphone");
    EXPECT_EQ(user->lumoraPoints(), before);
}

// A state in lower case and a ZIP code of nine digits, with or without the dash, are what the member
// may type into the shipping form or keep in the profile: the services take the order.
TEST_F(OrderEndToEndTest, AStateInLowerCaseAndANineDigitZIPCodeAreTaken) {
    shelltest::SampleServicesLaunch program;
    ASSERT_TRUE(program.openSignedIn({registerRewardsScenes}, 30.0));
    using Form = HVRewardsShippingDetailsVC_iphone;
    const struct {
        const char* state;
        const char* zip;
        bool typed; // typed into the form from the summary; else kept in the profile
    } cases[] = {{"or", "972011234", true}, {"or", "97201-1234", false}, {"Or", "97201", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " " + c.zip);
        auto user = ServiceFacade::sharedInstance()->user();
        ASSERT_TRUE(user->address());
        if (!c.typed) {
            user->address()->setStateOrProvince(c.state);
            user->address()->setPostalCode(c.zip);
        }
        auto page = openReward("R5001");
        ASSERT_TRUE(page);
        const long long before = user->lumoraPoints();
        ASSERT_TRUE(getItInTheSecondOption(*page));
        ASSERT_EQ(top(), "HVRewardsOrderSummaryVC_iphone");
        auto summary = std::dynamic_pointer_cast<HVRewardsOrderSummaryVC_iphone>(m_tab->topViewController());
        if (c.typed) {
            summary->onEditShippingAction();
            RunLoop::main().advance(1);
            ASSERT_EQ(top(), "HVRewardsShippingDetailsVC_iphone");
            auto form = std::dynamic_pointer_cast<Form>(m_tab->topViewController());
            for (auto [which, text] : {std::pair{Form::kState, c.state}, std::pair{Form::kZipCode, c.zip}}) {
                auto& field = *form->field(which);
                field.setText("");
                // Typed one key at a time, each asked of the form as the keyboard does.
                for (const char* key = text; *key; ++key)
                    if (form->textFieldShouldChangeCharactersInRange(field, {field.text().size(), 0},
                                                                     std::string(1, *key)))
                        field.setText(field.text() + *key);
                ASSERT_EQ(field.text(), text) << "the form takes what was typed";
            }
            form->onConfirmAction();
            RunLoop::main().advance(1);
            ASSERT_EQ(m_tab->topViewController(), summary);
        }
        ASSERT_TRUE(summary->shippingDetails());
        EXPECT_EQ((*summary->shippingDetails())["state"], c.state);
        EXPECT_EQ((*summary->shippingDetails())["zipcode"], c.zip);
        summary->onPlaceYourOrderAction();
        ASSERT_TRUE(waitFor([&] {
            return top() == "HVRewardsOrderConfirmationVC_iphone" || platform::AlertView::visibleAlert();
        }));
        ASSERT_EQ(top(), "HVRewardsOrderConfirmationVC_iphone") << "the order was refused";
        EXPECT_LT(user->lumoraPoints(), before);
        m_tab->popToRootViewControllerAnimated(false);
        RunLoop::main().advance(3);
    }
}

// A profile whose state the services do not take (spelled out) still goes straight to the summary:
// the order is the services' to refuse, and the member gets the alert on the summary, points untouched.
TEST_F(OrderEndToEndTest, AProfileStateTheServicesDoNotTakeGetsTheOrdersRefusal) {
    shelltest::SampleServicesLaunch program;
    ASSERT_TRUE(program.openSignedIn({registerRewardsScenes}, 30.0));
    auto page = openReward("R5001");
    ASSERT_TRUE(page);
    auto user = ServiceFacade::sharedInstance()->user();
    ASSERT_TRUE(user->address());
    user->address()->setStateOrProvince("Oregon");
    const long long before = user->lumoraPoints();
    ASSERT_TRUE(getItInTheSecondOption(*page));
    ASSERT_EQ(top(), "HVRewardsOrderSummaryVC_iphone");
    auto summary = std::dynamic_pointer_cast<HVRewardsOrderSummaryVC_iphone>(m_tab->topViewController());
    ASSERT_TRUE(summary->shippingDetails());
    EXPECT_EQ((*summary->shippingDetails())["state"], "Oregon");
    summary->onPlaceYourOrderAction();
    std::shared_ptr<platform::AlertView> alert;
    ASSERT_TRUE(waitFor([&] { return (alert = platform::AlertView::visibleAlert()) != nullptr; }));
    EXPECT_EQ(alert->title(), "Error");
    EXPECT_EQ(alert->message(), HVRewardsOrderSummaryVC_iphone::kOrderFailedMessage);
    EXPECT_EQ(top(), "HVRewardsOrderSummaryVC_iphone");
    EXPECT_EQ(user->lumoraPoints(), before);
}

} // namespace
