/*
 * Exercises the About screen inside settingstest::ScreenFixture, with a FakeTransport in place of
 * the network. Each test instantiates the screen from the "Classes" storyboard, taps its three
 * section titles and checks the layout constraints, the fetch of the two legal pages, the links
 * and mail rows handed to the launcher, and the sign-in screen pushed after a refused fetch. SetUp
 * answers both content paths with small HTML pages. Some tests register a one-shot reply for a
 * path, and their request counts rely on that reply answering first and SetUp's page answering
 * after it.
 */
#include "SettingsTestSupport.h"

#include "shell/HVAboutVC_iphone.h"
#include "shell/HVAboutVC_iphoneNib.h"
#include "shell/HVLoginVC_iphone.h"
#include "shell/widgets/HVActivityIndicator.h"
#include "shell/widgets/HVPlusMinusView.h"

#include "platform/net/FakeTransport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/WebView.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using platform::FakeTransport;
using ::testing::HasSubstr;

namespace {

// Requests are counted with requestsMatching on these paths.
constexpr const char* kPolicyPath = "content/privacypolicy";
constexpr const char* kTermsPath = "content/termsandconditions";

// The title and the h1 carry the same text, so documentTitle can be checked against the shown
// page.
std::string page(const std::string& title, const std::string& body) {
    return "<html><head><title>" + title + "</title></head><body><h1>" + title + "</h1>" + body +
           "</body></html>";
}

// The status defaults to 200. Passing 401 or 500 fakes a refusal or a server error.
FakeTransport::Reply html(const std::string& body, int status = 200) {
    return FakeTransport::Reply::status(status, body).header("Content-Type", "text/html");
}

// A non-identity transform on the animating view is read as the plus sign, meaning the section is
// closed. Identity is read as the minus sign.
bool showsPlus(const HVPlusMinusView& sign) {
    return !sign.animatingPlusView()->transform().isIdentity();
}

class AboutVCTest : public settingstest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The policy holds an https link and then a mailto link. The link test taps indexes 0 and
        // 1 in that order.
        transport->on(
            "GET", kPolicyPath,
            html(page(
                "Privacy Policy",
                R"(<p>We keep your data safe. Read <a href="https://www.vantorra.example/privacy/choices">your choices</a> or write to <a href="mailto:privacy@vantorra.example">privacy@vantorra.example</a>.</p>)")));
        transport->on("GET", kTermsPath,
                      html(page("Terms and Conditions", "<p>Points have no cash value.</p>")));
    }

    std::shared_ptr<HVAboutVC_iphone> showAbout() {
        auto about = std::dynamic_pointer_cast<HVAboutVC_iphone>(
            platform::Storyboard::named("Classes").instantiateViewControllerWithIdentifier(
                "HVAboutVC_iphone"));
        return show(about);
    }

    // The sign-in screen on top of the stack, if that is what is on top.
    std::shared_ptr<HVLoginVC_iphone> signInOnTop() const {
        return std::dynamic_pointer_cast<HVLoginVC_iphone>(nav->topViewController());
    }

    // The constraint's constant is the section's height or top offset, depending on which
    // constraint is passed.
    static double height(const std::shared_ptr<platform::LayoutConstraint>& constraint) {
        return constraint->constant();
    }
};

TEST_F(AboutVCTest, TheScreenShowsItsVersionWithEverySectionClosed) {
    auto about = showAbout();
    EXPECT_EQ(about->navigationItem().title(), "ABOUT");
    EXPECT_EQ(about->aboutVersionLabel()->text(), "Version: " + platform::Bundle::main().version());
    for (const auto& sign :
         {about->privacyPolicyPMView(), about->termsAndConditionsPMView(), about->sendFeedBackPMView()})
        EXPECT_TRUE(showsPlus(*sign));
    // A closed section is exactly as tall as its title view.
    EXPECT_EQ(height(about->privacyPolicyHeightConstraint()),
              about->privacyPolicyTitleView()->frame().height());
    EXPECT_EQ(height(about->sendFeedBackHeightConstraint()),
              about->sendFeedBackTitleView()->frame().height());
    // The closed top offset is the nib's kSectionsTop. Opening feedback brings this offset back.
    EXPECT_EQ(about->privacyPolicyClosedConstraint(), HVAboutVC_iphoneNib::kSectionsTop);
    EXPECT_TRUE(about->hiddenButton()->isHidden());
    // Fetches are lazy: a legal text is requested only when its section opens.
    EXPECT_TRUE(transport->requestsMatching("content/").empty())
        << "nothing is fetched before a section opens";
}

TEST_F(AboutVCTest, OneSectionIsOpenAtATimeAndTheLegalTextsTakeTheWholeArea) {
    auto about = showAbout();
    const double main = about->aboutMainView()->frame().height();
    const double header = HVAboutVC_iphoneNib::kHeaderHeight;

    tap(about->privacyPolicyTitleView());
    land();
    EXPECT_TRUE(about->privacyPolicyOpen());
    EXPECT_FALSE(showsPlus(*about->privacyPolicyPMView()));
    EXPECT_EQ(height(about->privacyPolicyTopConstraint()), 0);
    // Example: with a main area of height M and a header of height H, an open legal text is M - 2H
    // tall, which leaves room for the other two titles.
    EXPECT_EQ(height(about->privacyPolicyHeightConstraint()), main - 2 * header);

    // The terms while the policy is open: the policy closes, the terms take its room, the top stays 0.
    tap(about->termsAndConditionsTitleView());
    land();
    EXPECT_FALSE(about->privacyPolicyOpen());
    EXPECT_TRUE(showsPlus(*about->privacyPolicyPMView()));
    EXPECT_EQ(height(about->privacyPolicyHeightConstraint()), header);
    EXPECT_TRUE(about->termsAndConditionsOpen());
    EXPECT_EQ(height(about->termsAndConditionsHeightConstraint()), main - 2 * header);
    EXPECT_EQ(height(about->privacyPolicyTopConstraint()), 0);
    advance(1);
    settingstest::keepPicture(*shell->window, "about-terms");
    // Laid out, the three sections fill the main area exactly.
    EXPECT_DOUBLE_EQ(about->sendFeedBackView()->frame().maxY(), main);

    // Feedback closes the terms and brings back the space above.
    tap(about->sendFeedBackTitleView());
    EXPECT_FALSE(about->termsAndConditionsOpen());
    EXPECT_TRUE(about->sendFeedbackOpen());
    EXPECT_EQ(height(about->privacyPolicyTopConstraint()), about->privacyPolicyClosedConstraint());
    // An open feedback section is its header plus three rows.
    EXPECT_EQ(height(about->sendFeedBackHeightConstraint()),
              header + 3 * HVAboutVC_iphoneNib::kFeedbackRowHeight);
    advance(1);
    settingstest::keepPicture(*shell->window, "about-feedback");

    // Tapping an open section closes it.
    tap(about->sendFeedBackTitleView());
    EXPECT_FALSE(about->sendFeedbackOpen());
    EXPECT_EQ(height(about->sendFeedBackHeightConstraint()), header);
    // The touch log records the action's selector, so the tap is checked as reaching
    // onSendFeedback.
    EXPECT_THAT(TouchEventManager::touchLog(), HasSubstr("-[HVAboutVC_iphone onSendFeedback:]"));
}

TEST_F(AboutVCTest, OnTheShortScreenFeedbackMovesTheSectionsUpUntilItsRowsFit) {
    // On a 480-point screen the open feedback rows overflow the main area.
    useScreenHeight(480);
    auto about = showAbout();
    tap(about->privacyPolicyTitleView());
    land();
    tap(about->sendFeedBackTitleView());
    const double main = about->aboutMainView()->frame().height();
    // The top is raised by the overflow. Example: if the open feedback needs 30 points more than
    // the main area, the top moves 30 points above its closed value.
    const double expectedTop =
        about->privacyPolicyClosedConstraint() - (about->sendFeedbacktotalOpenHeight() - main);
    EXPECT_EQ(height(about->privacyPolicyTopConstraint()), expectedTop);
    EXPECT_LT(expectedTop, about->privacyPolicyClosedConstraint());
    EXPECT_DOUBLE_EQ(about->sendFeedBackView()->frame().maxY(), main) << "the last row ends at the bottom";
    advance(1);
    settingstest::keepPicture(*shell->window, "about-feedback-short");
}

TEST_F(AboutVCTest, ALegalTextIsShownInertWithTheStyleSheetAndFetchedAgainAfterComingBack) {
    // The answer takes a while: the loading overlay covers the screen until the page is in.
    transport->on("GET", kPolicyPath,
                  html(page("Privacy Policy", "<p>We keep your data safe.</p>")).after(3).times(1));
    auto about = showAbout();
    tap(about->privacyPolicyTitleView());
    EXPECT_TRUE(HVActivityIndicator::sharedInstance()->isActive());
    advance(3);
    land();
    EXPECT_FALSE(HVActivityIndicator::sharedInstance()->isActive());
    EXPECT_TRUE(about->privacyPolicyLoaded());
    const auto& web = about->privacyPolicyWebView();
    EXPECT_EQ(web->documentTitle(), "Privacy Policy");
    EXPECT_THAT(web->text(), HasSubstr("We keep your data safe."));
    EXPECT_THAT(web->text(), ::testing::Not(HasSubstr("font-family")))
        << "the style sheet is not shown as text";
    EXPECT_EQ(transport->requestsMatching(kPolicyPath).size(), 1u);

    // Closed and opened again, the text is still there; after leaving and coming back it is fetched anew.
    tap(about->privacyPolicyTitleView());
    tap(about->privacyPolicyTitleView());
    land();
    EXPECT_EQ(transport->requestsMatching(kPolicyPath).size(), 1u);
    nav->pushViewController(std::make_shared<shelltest::StandIn>("HVStoreVC_iphone"), false);
    advance(1);
    nav->popViewControllerAnimated(false);
    advance(1);
    EXPECT_FALSE(about->privacyPolicyLoaded());
    // The section is still open after coming back, so the first tap closes it.
    tap(about->privacyPolicyTitleView()); // closes
    tap(about->privacyPolicyTitleView()); // opens: fetched again
    land();
    EXPECT_EQ(transport->requestsMatching(kPolicyPath).size(), 2u);
}

TEST_F(AboutVCTest, TappedLinksGoToTheOpenerAndThePageStays) {
    auto about = showAbout();
    tap(about->privacyPolicyTitleView());
    land();
    const auto& web = about->privacyPolicyWebView();
    const std::string before = web->text();
    settingstest::keepPicture(*shell->window, "about-policy-with-links");
    // Tapped links never navigate the web view. The launcher receives their URLs in tap order.
    web->tapLinkAtIndex(0);
    web->tapLinkAtIndex(1);
    advance(1);
    EXPECT_EQ(launcher->launched(), (std::vector<std::string>{"https://www.vantorra.example/privacy/choices",
                                                              "mailto:privacy@vantorra.example"}));
    EXPECT_EQ(web->text(), before);
    EXPECT_EQ(web->documentTitle(), "Privacy Policy");
}

TEST_F(AboutVCTest, ARefusedSignInPushesTheSignInScreenOtherFailuresLeaveTheSectionEmpty) {
    struct Case {
        const char* name;
        FakeTransport::Reply reply;
        bool pushesSignIn;
    };
    // A 401 and the cancelled-authentication error push sign-in. A server error and a lost
    // connection only leave the section empty.
    const Case cases[] = {
        {"a 401 to a guest", html("", 401), true},
        {"the URL-loading code -1012",
         FakeTransport::Reply::failure({.code = platform::NetError::kUserCancelledAuthentication}), true},
        {"a server error", html("", 500), false},
        {"no connection",
         FakeTransport::Reply::failure({.code = platform::NetError::kNotConnectedToInternet}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh About screen, and the one-shot reply answers that screen's single
        // fetch.
        transport->on("GET", kTermsPath, FakeTransport::Reply(c.reply).times(1));
        auto about = showAbout();
        tap(about->termsAndConditionsTitleView());
        land();
        EXPECT_FALSE(HVActivityIndicator::sharedInstance()->isActive());
        EXPECT_TRUE(about->termsAndConditionsOpen()) << "the section stays open";
        EXPECT_FALSE(about->termsAndConditionsLoaded());
        EXPECT_TRUE(about->termsAndConditionsWebView()->text().empty());
        if (c.pushesSignIn) {
            const auto signIn = signInOnTop();
            ASSERT_NE(signIn, nullptr);
            EXPECT_EQ(about->signInVC(), signIn);
            EXPECT_TRUE(signIn->reauthLayout());
            // The sign-in screen has to sit on About's own navigation stack.
            EXPECT_EQ(signIn->navigationController(), nav) << "pushed on About's stack, not presented";
        } else {
            EXPECT_EQ(nav->topViewController(), about);
            EXPECT_EQ(about->signInVC(), nullptr);
        }
    }
}

TEST_F(AboutVCTest, SigningInAfterARefusalComesBackToAboutAndLoadsTheOpenText) {
    transport->on("GET", kPolicyPath, html("", 401).times(1));
    auto about = showAbout();
    tap(about->privacyPolicyTitleView());
    land();
    ASSERT_NE(signInOnTop(), nullptr);
    EXPECT_TRUE(signInOnTop()->reauthLayout());

    // Signing in goes through the fixture's helper on the facade. Afterwards About pops back to
    // the top and refetches the open section.
    ASSERT_TRUE(signIn(*facade));
    land();
    EXPECT_EQ(nav->topViewController(), about);
    EXPECT_TRUE(about->privacyPolicyLoaded());
    EXPECT_THAT(about->privacyPolicyWebView()->text(), HasSubstr("We keep your data safe."));
    EXPECT_FALSE(HVActivityIndicator::sharedInstance()->isActive());
    // Two requests: the refused one and the reload after sign-in.
    EXPECT_EQ(transport->requestsMatching(kPolicyPath).size(), 2u);

    // A later sign-in with the text in place fetches nothing.
    platform::NotificationCenter::defaultCenter().post("user.onSignIn");
    land();
    EXPECT_EQ(transport->requestsMatching(kPolicyPath).size(), 2u);
}

TEST_F(AboutVCTest, TheFeedbackRowsStartTheirMailsAndNothingIsShownWithoutAMailProgram) {
    struct Case {
        void (HVAboutVC_iphone::*row)();
        const char* subject;
        const char* body;
        const char* recipient;
    };
    const std::string version = platform::Bundle::main().version();
    auto about = showAbout();
    // Each row action is called through a pointer to member, with its expected subject, body
    // prefix and recipient.
    for (const Case& c :
         {Case{&HVAboutVC_iphone::onAboutOurAppAction, "App Feedback - iOS",
               "App Version: ", "app.feedback@vantorra.example"},
          Case{&HVAboutVC_iphone::onAboutYourOrder, "Order Inquiry - iOS", "", "order.help@vantorra.example"},
          Case{&HVAboutVC_iphone::onAboutAStore, "Store Comment - iOS", "",
               "store.comments@vantorra.example"}}) {
        SCOPED_TRACE(c.subject);
        launcher->clear();
        ((*about).*(c.row))();
        const auto composer = about->mailComposeVC();
        ASSERT_NE(composer, nullptr);
        EXPECT_EQ(composer->subject(), c.subject);
        // Only the app feedback row fills the body: "App Version: " followed by the bundle
        // version. The other rows leave the body empty.
        EXPECT_EQ(composer->messageBody(), std::string(c.body) + (*c.body ? version : ""));
        EXPECT_FALSE(composer->isBodyHTML());
        EXPECT_EQ(composer->toRecipients(), std::vector<std::string>{c.recipient});
        ASSERT_EQ(launcher->launched().size(), 1u);
        // The composed mail is launched as the composer's mailto URL.
        EXPECT_EQ(launcher->launched().front(), composer->mailtoURL());
        advance(0.1);
        // After 0.1 seconds the screen has released the finished composer.
        EXPECT_EQ(about->mailComposeVC(), nullptr) << "the finished mail is let go";
    }
    EXPECT_EQ(about->mailComposeVC(), nullptr);

    launcher->clear();
    // With no mail program available, nothing is composed and nothing is launched.
    launcher->setAvailable(false);
    about->onAboutOurAppAction();
    EXPECT_EQ(about->mailComposeVC(), nullptr);
    EXPECT_TRUE(launcher->launched().empty());
}

} // namespace
