// The order summary: the order's values by reward, the answers (an order number shown as text, an
// accepted order without a number still confirmed, a refusal gives the alert and changes nothing,
// points only from the answer), the terms block without legal text, and the confirmation's buttons.
#include "OrderTestSupport.h"

#include "platform/render/ViewRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationBarAppearance.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "shell/HVNavigationController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

using namespace ordertest;
using Summary = HVRewardsOrderSummaryVC_iphone;

// openSummary pushes the summary scene, gives it the reward and then the shipping details from
// details(), and shows it. This is the same order the other tests here use when they build a
// summary by hand.
class OrderSummaryTest : public OrderFixture {
protected:
    std::shared_ptr<Summary> openSummary(const std::shared_ptr<RewardProduct>& product) {
        auto summary = push<Summary>(Summary::kSceneName);
        summary->loadProduct(product);
        summary->loadUserDetails(details());
        show(summary);
        return summary;
    }
    // Returns the body of the last request sent to rewards/orders, parsed without throwing, or an
    // empty Json when no order was sent.
    Json sentOrder() const {
        auto sent = transport->requestsMatching("rewards/orders");
        return sent.empty() ? Json() : Json::parse(sent.back().body, nullptr, false);
    }
};

// orderPayload is built without showing any screen. The category text loses its blank ("Digital
// Content" becomes "DigitalContent"). The Address object, with empty Line3 and Line4, appears only
// when the reward requires an address.
TEST_F(OrderSummaryTest, TheOrderCarriesTheAddressOnlyWhenTheRewardIsShipped) {
    struct Case {
        const char* name;
        bool requiresAddress;
        const char* category;
        const char* word;
    };
    for (const Case& c : {Case{"merchandise", true, "Physical", "Physical"},
                          Case{"digital", false, "Digital Content", "DigitalContent"}}) {
        SCOPED_TRACE(c.name);
        const Json payload = Summary::orderPayload(details(), *reward(c.requiresAddress, "", c.category));
        EXPECT_EQ(payload["Quantity"], 1);
        EXPECT_EQ(payload["SKU"], "RK1-M");
        EXPECT_EQ(payload["CATEGORY"], c.word);
        EXPECT_EQ(payload["FirstName"], "Robin");
        EXPECT_EQ(payload.contains("Address"), c.requiresAddress);
        if (c.requiresAddress)
            EXPECT_EQ(payload["Address"], (Json{{"Line1", "1200 Larkspur Lane"},
                                                {"Line2", "Apt 4"},
                                                {"Line3", ""},
                                                {"Line4", ""},
                                                {"PostalCode", "97477"},
                                                {"City", "Springfield"},
                                                {"StateOrProvince", "OR"}}));
    }
}

// Each answer is traced from 12740 points. A numeric number with Available 900 confirms and leaves
// 900. A text number without points confirms, shows "A-77" and leaves 12740. Points without a
// number still confirms, with an empty number, and leaves 10240. A 400 keeps the summary, shows
// the alert and leaves 12740.
TEST_F(OrderSummaryTest, AnswersDecideBetweenTheConfirmationAndTheAlert) {
    struct Case {
        const char* name;
        FakeTransport::Reply reply;
        bool confirmed;
        const char* number;
        long long points;
    };
    const std::vector<Case> cases = {
        {"numeric number",
         FakeTransport::Reply::json(R"({"OrderNumber":12345,"Points":{"Available":900,"Lifetime":5000}})"),
         true, "12345", 900},
        {"text number", FakeTransport::Reply::json(R"({"OrderNumber":"A-77"})"), true, "A-77", 12740},
        // Accepted all the same: the points the answer gives stand and no second order is invited.
        {"accepted without a number",
         FakeTransport::Reply::json(R"({"Points":{"Available":10240,"Lifetime":15240}})"), true, "", 10240},
        {"refused", FakeTransport::Reply::json(R"({"Message":"Not enough points."})", 400), false, "", 12740},
    };
    // The member's profile names another address than the order's shipping details.
    user()->setEmail("r.okafor@example.net");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Points are reset in each case, since the earlier answers change the member's points.
        user()->setLumoraPoints(12740);
        auto summary = openSummary(reward(true));
        transport->on("POST", "rewards/orders", FakeTransport::Reply(c.reply).times(1));
        summary->onPlaceYourOrderAction();
        // The second tap comes before pump lets the first answer arrive, so the summary has to
        // ignore it while an order is being placed.
        summary->onPlaceYourOrderAction();
        pump();
        EXPECT_EQ(transport->requestsMatching("rewards/orders").size(), 1u) << "one order for a double tap";
        EXPECT_EQ(user()->lumoraPoints(), c.points);
        // placingOrder is cleared whichever way the answer went, accepted or refused.
        EXPECT_FALSE(summary->placingOrder());
        if (c.confirmed) {
            ASSERT_EQ(topClass(), "HVRewardsOrderConfirmationVC_iphone");
            auto confirmation = std::dynamic_pointer_cast<HVRewardsOrderConfirmationVC_iphone>(
                rewardsTab()->topViewController());
            EXPECT_EQ(confirmation->confirmationNumberLabel()->text(), c.number);
            // The receipt sentence names the profile's e-mail set above, while the shipping e-mail
            // label shows the one in the shipping details.
            EXPECT_EQ(confirmation->orderCompleteLabel()->text(),
                      "Your order is complete, A copy of the receipt has been sent to r.okafor@example.net.");
            EXPECT_EQ(confirmation->shippingEmailLabel()->text(), "robin@example.com");
        } else {
            EXPECT_EQ(topClass(), "HVRewardsOrderSummaryVC_iphone");
            auto alert = platform::AlertView::visibleAlert();
            ASSERT_TRUE(alert);
            EXPECT_EQ(alert->title(), "Error");
            EXPECT_EQ(alert->message(), Summary::kOrderFailedMessage);
        }
        // Any alert is closed, the tab goes back home and the request log is cleared, so the next
        // case opens a fresh summary and counts only its own order.
        platform::AlertView::dismissAll();
        popToHome();
        transport->clearRequests();
    }
}

// The shipping block as drawn: its heading, the name, the address heading and lines and the e-mail each
// in a place of its own, one under the other, whether the reward is shipped or not.
TEST_F(OrderSummaryTest, TheShippingBlocksTextsDoNotOverlap) {
    // For each case, every visible non-empty label under the heading's parent is collected with
    // its rectangle in that parent's coordinates. Every pair is then checked for overlap; there
    // are 7 labels when shipped and 4 when not.
    for (const bool shipped : {true, false}) {
        SCOPED_TRACE(shipped ? "shipped" : "not shipped");
        auto summary = openSummary(reward(shipped));
        shell.window->layoutIfNeeded();
        auto heading = shelltest::findLabel(*summary->view(), "SHIPPING & CONTACT");
        ASSERT_TRUE(heading);
        platform::View* block = heading->superview();
        ASSERT_TRUE(block);
        std::vector<std::pair<std::string, platform::Rect>> shown;
        std::function<void(platform::View&)> collect = [&](platform::View& view) {
            for (const auto& child : view.subviews()) {
                // A hidden or zero-height view is skipped together with everything inside it,
                // because the recursion comes after this check.
                if (child->isHidden() || child->frame().height() <= 0)
                    continue;
                if (auto label = std::dynamic_pointer_cast<platform::Label>(child);
                    label && !label->text().empty())
                    shown.emplace_back(label->text(), label->convertRectToView(label->bounds(), block));
                collect(*child);
            }
        };
        collect(*block);
        EXPECT_EQ(shown.size(), shipped ? 7u : 4u);
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(shown[i].second.intersects(shown[j].second))
                    << "\"" << shown[i].first << "\" and \"" << shown[j].first << "\"";
        popToHome();
    }
}

// Back from the shipping form with an address that runs longer, the shipping block's lines stand as
// in a summary shown with that address at first: each across the block's width, as high as its text,
// with the same spaces between them, whichever way the form was reached.
TEST_F(OrderSummaryTest, AfterAnEditTheShippingLinesAreSpacedAsAtFirst) {
    // A longer address line and city, used both for the reference summary and as the text entered
    // into the form.
    Json edited = details();
    edited["addressone"] = "4410 Old Mill Creek Road";
    edited["city"] = "Cottage Grove";
    // Where each line of the shipping block stands, in the block, as "x,y width x height".
    const auto lines = [&](Summary& summary) {
        shell.window->layoutIfNeeded();
        std::vector<std::string> frames;
        for (const auto& label : {summary.shippingNameLabel(), summary.shippingAddressLabel(),
                                  summary.shippingCityLabel(), summary.shippingEmailLabel()}) {
            const platform::Rect f = label->frame();
            std::ostringstream text;
            text << f.x() << "," << f.y() << " " << f.width() << "x" << f.height();
            frames.push_back(text.str());
        }
        return frames;
    };
    // The reference is a summary shown with the edited details from the start. Each of its
    // shipping lines spans the view's width less 24; on a 320-wide view that is 296.
    auto fresh = push<Summary>(Summary::kSceneName);
    fresh->loadProduct(reward(true));
    fresh->loadUserDetails(edited);
    show(fresh);
    const auto expected = lines(*fresh);
    for (const auto& label : {fresh->shippingNameLabel(), fresh->shippingAddressLabel(),
                              fresh->shippingCityLabel(), fresh->shippingEmailLabel()})
        EXPECT_EQ(label->frame().width(), fresh->view()->bounds().width() - 24)
            << "\"" << label->text() << "\" across the block";
    popToHome();

    // There are two ways in: the summary opened directly, or reached by confirming the shipping
    // form. Both then go through the edit button and the form again, and must end with the
    // reference frames.
    for (const bool formFirst : {false, true}) {
        const std::string name = formFirst ? "the form first" : "the summary first";
        SCOPED_TRACE(name);
        std::shared_ptr<Summary> summary;
        if (formFirst) {
            auto form =
                push<HVRewardsShippingDetailsVC_iphone>(HVRewardsShippingDetailsVC_iphone::kSceneName);
            form->loadProduct(reward(true));
            form->loadUserDetails(details());
            show(form);
            form->onConfirmAction();
            pump();
            summary = std::dynamic_pointer_cast<Summary>(rewardsTab()->topViewController());
        } else {
            summary = openSummary(reward(true));
        }
        ASSERT_TRUE(summary);
        shell.window->layoutIfNeeded();
        // Each stage is also rendered to a PNG at scale 2, and the test fails if the picture
        // cannot be written.
        EXPECT_TRUE(platform::ViewRenderer::writePng(
            *shell.window, pictureFolder("rewards-order") / ("summary, " + name + ".png"), 2.0));

        // Layout is brought up to date before the edit button's centre is converted to window
        // coordinates (null target). This way the tap goes through the window's hit testing onto
        // the button.
        shell.window->layoutIfNeeded();
        auto& edit = *summary->editButton();
        shell.window->tap(edit.convertPointToView(edit.bounds().center(), nullptr));
        pump();
        auto form =
            std::dynamic_pointer_cast<HVRewardsShippingDetailsVC_iphone>(rewardsTab()->topViewController());
        ASSERT_TRUE(form);
        form->field(HVRewardsShippingDetailsVC_iphone::kAddressOne)->setText(edited["addressone"]);
        form->field(HVRewardsShippingDetailsVC_iphone::kCity)->setText(edited["city"]);
        form->onConfirmAction();
        pump();
        auto shown = std::dynamic_pointer_cast<Summary>(rewardsTab()->topViewController());
        ASSERT_TRUE(shown);
        // The city line joins city, state and ZIP as "Cottage Grove, OR 97477", showing the edit
        // reached the summary before the frames are compared.
        ASSERT_EQ(shown->shippingCityLabel()->text(), "Cottage Grove, OR 97477");
        const auto after = lines(*shown);
        EXPECT_TRUE(platform::ViewRenderer::writePng(
            *shell.window, pictureFolder("rewards-order") / ("summary, " + name + ", edited.png"), 2.0));
        ASSERT_EQ(expected.size(), after.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(expected[i], after[i]) << "line " << i;
        popToHome();
    }
}

// The terms line reads as one sentence: "... Vantorra Terms & Conditions." with the link one blank
// after the retailer's name and the full stop right after it, on the same line, on the short screen,
// the tall one and a wider one.
TEST_F(OrderSummaryTest, TheTermsLineReadsAsOneSentenceWithItsLink) {
    // Three screen sizes are tried, two of width 320 and one of 375. The screen bounds and the
    // window frame are set before the summary opens, so its first layout already uses them.
    for (const platform::Rect screen :
         {platform::Rect(0, 0, 320, 480), platform::Rect(0, 0, 320, 568), platform::Rect(0, 0, 375, 667)}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(screen.width())) + "x" +
                     std::to_string(static_cast<int>(screen.height())));
        platform::Screen::main().setBounds(screen);
        shell.window->setFrame(screen);
        auto summary = openSummary(reward(true));
        shell.window->layoutIfNeeded();
        auto& label = *summary->tandCWarningLabel();
        EXPECT_EQ(label.text(), Summary::kTermsWarning);
        auto& title = *summary->termsButton()->titleLabel();
        EXPECT_EQ(title.text(), "Terms & Conditions");
        // Where the character at `index` of a label's text starts, in the summary's coordinates.
        const auto caret = [&](platform::Label& shown, std::size_t index) {
            auto layout = shown.currentLayout();
            const auto at = layout->caretRect(index);
            const auto origin = shown.textRect().origin;
            return shown.convertRectToView(
                platform::Rect(at.x() + origin.x, at.y() + origin.y, 0, at.height()), summary->view().get());
        };
        // The warning wraps onto two lines on each of these sizes, and the link must sit on the
        // line with the name.
        ASSERT_EQ(label.currentLayout()->lineCount(), 2);
        const std::string& text = label.text();
        // 8 is the length of "Vantorra", so this is the position just past the name.
        const auto nameEnd = caret(label, text.find("Vantorra") + 8);
        const auto stop = caret(label, text.rfind('.'));
        const auto linkStart = caret(title, 0);
        const auto linkEnd = caret(title, title.text().size());
        // The gap from the end of the name to the link's first character must be wider than 1 and
        // narrower than 6, about one blank.
        EXPECT_GT(linkStart.x() - nameEnd.x(), 1) << "a blank after the name";
        EXPECT_LT(linkStart.x() - nameEnd.x(), 6) << "a blank after the name";
        // The last full stop in the warning must start within 1.5 of the link's end.
        EXPECT_NEAR(stop.x(), linkEnd.x(), 1.5) << "the full stop right after the link";
        EXPECT_NEAR(linkStart.y() + linkStart.height() / 2, nameEnd.y() + nameEnd.height() / 2, 2)
            << "on the line of the name";
        popToHome();
    }
}

// Without legal text and without shipping, the terms block and the shipping address label both
// collapse to height 0. With the default legal text the block takes kTermsDefaultHeight, and the
// terms action opens a page showing that text.
TEST_F(OrderSummaryTest, TheTermsBlockCollapsesWithoutLegalTextAndOpensTheTermsWithIt) {
    auto summary = openSummary(reward(false, ""));
    EXPECT_EQ(summary->tandcViewHeightConstraint()->constant(), 0);
    EXPECT_EQ(summary->shippingAddressLabelHeightConstraint()->constant(), 0);
    popToHome();
    summary = openSummary(reward(true));
    EXPECT_EQ(summary->tandcViewHeightConstraint()->constant(), Summary::kTermsDefaultHeight);
    summary->onTAndCAction();
    pump();
    auto terms =
        std::dynamic_pointer_cast<HVRewardsTermsAndConditionVC_iphone>(rewardsTab()->topViewController());
    ASSERT_TRUE(terms);
    EXPECT_EQ(terms->termsBodyLabel()->text(), "One per member.");
}

// Once the terms have been shown, no navigation bar draws the hairline under it any more: the bar the
// terms came up under, and another tab's.
TEST_F(OrderSummaryTest, TheTermsPageTakesTheHairlineOffEveryNavigationBar) {
    // How much darker the line just below the bar is than the screen a little further down.
    const auto lineUnderBar = [](platform::NavigationController& navigation) {
        // The bar is snapshotted at scale 2, so y times 2 is the pixel row, read at pixel column
        // 200. Each shade is the sum of the three channels. A positive difference means the row at
        // the bar's bottom edge is darker than the row one point below.
        navigation.view()->layoutIfNeeded();
        auto picture = platform::ViewRenderer::snapshot(*navigation.view(), 2.0);
        const double bottom = navigation.navigationBar()->frame().maxY();
        const auto shade = [&](double y) {
            const auto colour = picture->pixelColor(200, static_cast<int>(y * 2));
            return colour.red() + colour.green() + colour.blue();
        };
        return shade(bottom + 1) - shade(bottom);
    };
    auto summary = openSummary(reward(true));
    EXPECT_GT(lineUnderBar(*rewardsTab()), 0.3) << "the hairline before";
    summary->onTAndCAction();
    pump();
    ASSERT_EQ(topClass(), "HVRewardsTermsAndConditionVC_iphone");
    // After the terms page the difference in this tab's bar is near zero.
    EXPECT_LT(std::abs(lineUnderBar(*rewardsTab())), 0.02);
    // The first tab's bar, never shown under the terms, must have lost its hairline too.
    tabBar->setSelectedIndex(0);
    pump();
    auto home = std::dynamic_pointer_cast<platform::NavigationController>(tabBar->viewControllers().at(0));
    ASSERT_TRUE(home);
    EXPECT_LT(std::abs(lineUnderBar(*home)), 0.02);
    // The shared navigation bar appearance is reset so that later tests start with the hairline.
    platform::NavigationBarAppearance::shared() = {};
}

// The catalogue is opened with a scripted coupons page and the summary is pushed on top of it.
// After the order's answer, the confirmation hides the back button and keeps the tab bar, and
// continue shopping returns to the catalogue screen.
TEST_F(OrderSummaryTest, TheConfirmationHasNoBackAndContinueShoppingReturnsToTheCatalogue) {
    answerNext(kCoupons, page(rewards("C", 1, 2), 2));
    openCatalogue();
    auto summary = push<Summary>(Summary::kSceneName);
    summary->loadProduct(reward(true));
    summary->loadUserDetails(details());
    show(summary);
    transport->on("POST", "rewards/orders", FakeTransport::Reply::json(R"({"OrderNumber":880123})"));
    summary->onPlaceYourOrderAction();
    pump();
    ASSERT_EQ(topClass(), "HVRewardsOrderConfirmationVC_iphone");
    auto confirmation =
        std::dynamic_pointer_cast<HVRewardsOrderConfirmationVC_iphone>(rewardsTab()->topViewController());
    EXPECT_TRUE(confirmation->navigationItem().hidesBackButton());
    EXPECT_FALSE(tabBar->isTabBarHidden());
    confirmation->onContinueShoppingAction();
    pump();
    EXPECT_EQ(topClass(), "HVRewardsSearchVC_iphone");
}

} // namespace
