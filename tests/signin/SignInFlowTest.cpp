// Signing in through the screen over the scripted transport: a refused sign-in and another try,
// success in the presented and the pushed forms with what each leaves behind, the layouts, leaving as
// a guest, and the web pages handed to the browser.
#include "SignInTestSupport.h"

#include "core/service/User.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Window.h"
#include "shell/HVNavigationController.h"

#include <algorithm>
#include <fstream>

namespace {

using namespace signintest;
using facadetest::NotificationRecorder;
using platform::AlertView;

// A password with a space and punctuation, unlike anything else the screen shows, so a search for
// it in events or the touch log finds only a leak; the retry below types "!" after it, giving
// "Lark-spur 42!!".
constexpr const char* kTypedPassword = "Lark-spur 42!";

// Adds one check to SignInFixture; the tests call present, fill, answerSignIn and settleAnswer,
// and read facade, transport, root and navigation.
class SignInFlowTest : public SignInFixture {
protected:
    // The typed e-mail goes out only as the "login" of the sign-in events; the password goes nowhere.
    // (A signed-in customer's own e-mail, as the server gave it, is in every event's "user".)
    void expectOnlyTheEmailSent(const std::string& email) {
        // Events are queued asynchronously; without waiting, one still on its way that carries the
        // password would escape the scan.
        AnalyticsEventQueue::shared().waitUntilIdle();
        // Only these three events may carry the typed e-mail, as their "login"; a "login" equal to
        // the e-mail in any other event stays in the dump, and the search for the e-mail below
        // then fails.
        const std::vector<std::string> signInEvents = {"Login", "ForgotPassword_Tap",
                                                       "httpAuthorizationFailure"};
        std::string events;
        // `auto` copies each event, so the erasures below change the copy and never the queue
        // other checks read.
        for (auto event : AnalyticsEventQueue::shared().queuedEvents()) {
            // An event without a name gets "" and is dumped whole, with nothing erased from its
            // "login".
            const std::string name = event.value("event", "");
            // Erasing a key from a JSON value that is not an object throws, so events whose "data"
            // is missing or not an object are dumped untouched.
            if (event.contains("data") && event["data"].is_object()) {
                event["data"].erase("user");
                if (std::find(signInEvents.begin(), signInEvents.end(), name) != signInEvents.end()) {
                    // value() gives "" when "login" is missing, so a sign-in event without it
                    // fails here unless the expected e-mail is empty.
                    EXPECT_EQ(event["data"].value("login", ""), email) << name;
                    event["data"].erase("login");
                }
            }
            events += event.dump();
        }
        const std::string touches = TouchEventManager::touchLog();
        // What is left after the erasures must hold neither text; the touch log is searched whole,
        // with nothing removed.
        EXPECT_EQ(events.find(kTypedPassword), std::string::npos);
        EXPECT_EQ(events.find(email), std::string::npos);
        EXPECT_EQ(touches.find(kTypedPassword), std::string::npos);
        EXPECT_EQ(touches.find(email), std::string::npos);
    }
};

// Each case runs a whole failed attempt and a failed retry, then closes the screen, so the next
// case presents a fresh one.
TEST_F(SignInFlowTest, AFailedSignInShowsOneAlertKeepsWhatWasTypedAndAllowsAnotherTry) {
    struct Case {
        const char* name;
        int status;
        const char* code;
    };
    // A mistyped password, and a brief outage.
    const Case cases[] = {{"refused", 401, "Code=401"}, {"outage", 503, "Code=503"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without clearing, the second case would also see the first case's
        // "httpAuthorizationFailure", and its count of one would fail.
        AnalyticsEventQueue::shared().removeAllEvents();
        // The scripted transport answers the sign-in with this status; the retry below gets it as
        // well and fails the same way.
        answerSignIn(c.status);
        // Request counts add up across cases, so they are compared against this starting value
        // rather than against zero.
        const std::size_t before = signInRequests();
        auto screen = present();
        ASSERT_TRUE(screen);
        NotificationRecorder recorder({"user.onSignIn", "updateuserinfo"});
        const std::string typedEmail = "lark.walker@example.net";
        fill(*screen, typedEmail, kTypedPassword);
        ASSERT_TRUE(screen->mLoginButton()->isEnabled());
        // The checks that follow run before settleAnswer, while the attempt is still under way.
        shell.window->pressReturn();
        // Under way: the overlay covers the whole presented controller, and taps change nothing.
        EXPECT_TRUE(HVActivityIndicator::sharedInstance()->isActive());
        // The overlay is placed on the navigation controller's view, not on the screen's, so it
        // covers the navigation bar as well.
        EXPECT_EQ(HVActivityIndicator::sharedInstance()->superview(), navigation->view().get());
        EXPECT_TRUE(platform::StatusBar::shared().isNetworkActivityIndicatorVisible());
        // A second attempt started while the first is under way must send nothing: the count below
        // rises by exactly one.
        screen->logIn();
        EXPECT_EQ(signInRequests(), before + 1) << "one attempt at a time";

        // Delivers the scripted failure; only after this do the alert, the cleared overlay and the
        // kept texts appear.
        settleAnswer();
        auto alert = AlertView::visibleAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title(), "Error");
        EXPECT_EQ(alert->message(),
                  "There was a problem attempting to Sign In. Please check your credentials "
                  "carefully, or try again later.");
        // One alert in the queue: a failed sign-in does not stack a second alert behind the first.
        EXPECT_EQ(AlertView::queuedCount(), 1u) << "one alert";
        EXPECT_FALSE(HVActivityIndicator::sharedInstance()->isActive());
        EXPECT_FALSE(platform::StatusBar::shared().isNetworkActivityIndicatorVisible());
        // Neither "user.onSignIn" nor "updateuserinfo" is posted on failure.
        EXPECT_TRUE(recorder.entries().empty());
        EXPECT_FALSE(facade->user()->isSignedIn());
        // Both texts, the button and the facade's credentials stay as they were.
        EXPECT_EQ(screen->mUserNameTextField()->text(), typedEmail);
        EXPECT_EQ(screen->mPasswordTextField()->text(), kTypedPassword);
        EXPECT_TRUE(screen->mLoginButton()->isEnabled());
        // After a failure the facade keeps the typed name and password; after a success it keeps
        // no password, as the next test shows.
        EXPECT_EQ(facade->userName(), typedEmail);
        EXPECT_TRUE(facade->hasPassword());
        EXPECT_EQ(navigation->presentingViewController(), root.get()) << "the screen stays open";

        const auto names = eventNames();
        // Exactly one failure event, whose "httpResponseStatus" must contain the status code, e.g.
        // "Code=503" in the outage case.
        ASSERT_EQ(std::count(names.begin(), names.end(), "httpAuthorizationFailure"), 1);
        for (const auto& event : AnalyticsEventQueue::shared().queuedEvents())
            if (event.value("event", "") == "httpAuthorizationFailure")
                EXPECT_NE(event["data"].value("httpResponseStatus", "").find(c.code), std::string::npos);
        expectOnlyTheEmailSent(typedEmail);

        // After "OK", the mistyped letter is mended and another try goes out with both texts.
        ASSERT_TRUE(AlertView::pressButtonWithTitle("OK"));
        // Lets the alert finish closing before the fields are typed into again.
        advance(0.5);
        // An empty text types nothing into the e-mail field, so only "!" is added after the kept
        // password.
        fill(*screen, "", "!");
        EXPECT_TRUE(screen->mLoginButton()->isEnabled());
        shell.window->pressReturn();
        EXPECT_EQ(signInRequests(), before + 2);
        const auto retry = transport->requestsMatching("user/information").back();
        EXPECT_EQ(retry.headers.get("Authorization").value_or(""),
                  "Basic " + platform::text::base64Encode(typedEmail + ":" + kTypedPassword + "!"));
        // The retry gets the same failing status, so its alert is closed and the screen dismissed
        // without animation before the next case.
        settleAnswer();
        EXPECT_TRUE(AlertView::visibleAlert());
        AlertView::dismissAll();
        root->dismissViewController(false);
        advance(1.0);
    }
}

// Success in the presented form: the notifications, the dismissal, and the password taken out of
// both the facade and the field.
TEST_F(SignInFlowTest, ASignInPostsItsNotificationClosesTheScreenAndKeepsNoPassword) {
    answerSignIn(200);
    auto screen = present();
    ASSERT_TRUE(screen);
    NotificationRecorder recorder({"updateuserinfo", "user.onSignIn"});
    fill(*screen, kEmail, kTypedPassword);
    tap(*screen->mLoginButton());
    ASSERT_EQ(signInRequests(), 1u);
    const auto request = transport->requestsMatching("user/information").front();
    // rfind with position 0 only matches at the start, so this is a prefix check for "Basic ".
    EXPECT_EQ(request.headers.get("Authorization").value_or("").rfind("Basic ", 0), 0u);

    settleAnswer();
    // The order matters: the user information is updated before "user.onSignIn" is posted.
    EXPECT_EQ(recorder.entries(), (std::vector<std::string>{"updateuserinfo", "user.onSignIn"}));
    EXPECT_TRUE(facade->user()->isSignedIn());
    EXPECT_EQ(facade->user()->userType(), User::kPro);
    EXPECT_EQ(root->presentedViewController(), nullptr) << "the screen is dismissed";
    EXPECT_FALSE(HVActivityIndicator::sharedInstance()->isActive());
    EXPECT_FALSE(AlertView::visibleAlert());
    EXPECT_FALSE(facade->hasPassword());
    EXPECT_EQ(screen->mPasswordTextField()->text(), "");
    const auto names = eventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Login"), 1);
    expectOnlyTheEmailSent(kEmail);
    // The touch log names the action the tap triggered; it must still hold neither typed text, as
    // checked just above.
    EXPECT_NE(TouchEventManager::touchLog().find("-[HVLoginVC_iphone onLoginAction:]"), std::string::npos);
}

// Each row gives the layout flags and what they leave visible: re-authentication hides register,
// separator and guest; trade-in keeps register but hides the separator and guest.
TEST_F(SignInFlowTest, TheLayoutsHideWhatTheirCallersDoNotOffer) {
    struct Case {
        const char* name;
        bool reauth;
        bool trade;
        bool registerShown;
        bool separatorShown;
        bool guestShown;
    };
    const Case cases[] = {
        {"presented", false, false, true, true, true},
        {"re-authentication", true, false, false, false, false},
        {"trade-in", false, true, true, false, false},
        {"both", true, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = present(c.reauth, c.trade);
        ASSERT_TRUE(screen);
        // A hidden button must be collapsed, with zero frame height and zero constraints, not
        // merely hidden, so the space it took is given back.
        EXPECT_EQ(screen->mRegisterButton()->frame().height() > 0, c.registerShown);
        EXPECT_EQ(screen->registerButtonHeightConstraint()->constant() > 0, c.registerShown);
        EXPECT_EQ(screen->registerButtonTopSpace()->constant() > 0, c.registerShown);
        EXPECT_EQ(!screen->separatorView()->isHidden(), c.separatorShown);
        EXPECT_EQ(screen->mGuestButton()->frame().height() > 0, c.guestShown);
        EXPECT_EQ(screen->guestButtonHeightConstraint()->constant() > 0, c.guestShown);
        // Forgot-password shows in every layout and sits at or below the sign-in button's bottom
        // edge.
        EXPECT_GT(screen->mForgotPasswordButton()->frame().height(), 0);
        EXPECT_GE(screen->mForgotPasswordButton()->frame().minY(), screen->mLoginButton()->frame().maxY());
        // The fields start empty, so the sign-in button starts disabled in every layout.
        EXPECT_FALSE(screen->mLoginButton()->isEnabled());
        EXPECT_NE(screen->imageBackground()->image(), nullptr);
        EXPECT_EQ(navigation->navigationBar()->topItem()->title(), "Sign In");
        root->dismissViewController(false);
    }
}

TEST_F(SignInFlowTest, OnlyTheReauthenticationLayoutFillsInTheLastCustomersAddress) {
    // The last customer signed in and out again on this shared desktop: the facade still keeps the
    // address for the next sign-in.
    ASSERT_TRUE(signIn(*facade));
    facade->signOut();
    const std::string kept = facade->userName();
    // If the kept address were empty, the "filled" rows would compare "" with "" and prove
    // nothing.
    ASSERT_FALSE(kept.empty());
    struct Case {
        const char* name;
        bool reauth;
        bool trade;
        bool filled;
    };
    const Case cases[] = {
        {"presented", false, false, false},
        {"trade-in", false, true, false},
        {"re-authentication", true, false, true},
        {"both", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = present(c.reauth, c.trade);
        ASSERT_TRUE(screen);
        // The kept address is filled in only when the re-authentication flag is set, whatever the
        // trade-in flag is.
        EXPECT_EQ(screen->mUserNameTextField()->text(), c.filled ? kept : std::string());
        root->dismissViewController(false);
    }
}

TEST_F(SignInFlowTest, TheReauthenticationFormFillsTheAddressAndPopsBackOnSuccess) {
    // A customer whose sign-in the server refused: the forced sign-out has made them a guest, the
    // e-mail of the last sign-in kept for the next one.
    ASSERT_TRUE(signIn(*facade));
    facade->signOut();
    const std::string kept = facade->userName();
    ASSERT_FALSE(kept.empty());

    // Pushed under the sign-in screen so the test can check that success pops back to it.
    auto below = std::make_shared<shelltest::StandIn>("HVAboutVC_iphone");
    auto tab = HVNavigationController::create(below);
    platform::ViewController::setRootViewController(*shell.window, tab);
    auto screen = makeScreen();
    ASSERT_TRUE(screen);
    // The layout is chosen before the screen is pushed and laid out.
    screen->showReauthLayout();
    tab->pushViewController(screen, false);
    ASSERT_EQ(tab->topViewController(), screen);
    // Forces layout so the frame heights checked below reflect the collapsed buttons.
    screen->view()->layoutIfNeeded();
    EXPECT_TRUE(screen->hidesBottomBarWhenPushed());
    EXPECT_EQ(screen->mUserNameTextField()->text(), kept);
    EXPECT_EQ(screen->mRegisterButton()->frame().height(), 0);
    EXPECT_EQ(screen->mGuestButton()->frame().height(), 0);
    EXPECT_TRUE(screen->separatorView()->isHidden());

    answerSignIn(200);
    NotificationRecorder recorder({"user.onSignIn"});
    // The e-mail is left as the layout filled it; only the password is typed.
    fill(*screen, "", kTypedPassword);
    ASSERT_TRUE(screen->mLoginButton()->isEnabled());
    shell.window->pressReturn();
    settleAnswer();
    EXPECT_EQ(recorder.count("user.onSignIn"), 1);
    EXPECT_EQ(tab->topViewController(), below) << "success returns to the screen that pushed it";
    EXPECT_FALSE(HVActivityIndicator::sharedInstance()->isActive());
    EXPECT_FALSE(facade->hasPassword());

    // Signed in, the layout shows the customer's own address.
    auto again = makeScreen();
    again->showReauthLayout();
    tab->pushViewController(again, false);
    // Lets the push finish before the field is read; once signed in, the field shows the user's
    // e-mail.
    advance(1.0);
    EXPECT_EQ(again->mUserNameTextField()->text(), facade->user()->email());
}

// Checks both ways "user.onSignIn" can close the screen; in each, only the sign-in screen leaves
// the stack, never the controller that asked for it.
TEST_F(SignInFlowTest, ASucceedingReauthenticationTakesAwayOnlyItself) {
    // Another screen on the tab may close a visible sign-in screen when "user.onSignIn" comes (the
    // rewards home does); the screen that asked for the sign-in stays either way.
    for (const bool closedByAnother : {false, true}) {
        SCOPED_TRACE(closedByAnother ? "closed by another screen first" : "closing itself");
        auto root = std::make_shared<shelltest::StandIn>("HVRewardsHomeVC_iphone");
        auto asking = std::make_shared<shelltest::StandIn>("HVCardActivityVC_iphone");
        auto tab = HVNavigationController::create(root);
        platform::ViewController::setRootViewController(*shell.window, tab);
        tab->pushViewController(asking, false);
        advance(1.0);
        auto screen = makeScreen();
        ASSERT_TRUE(screen);
        screen->showReauthLayout();
        tab->pushViewController(screen, false);
        ASSERT_EQ(tab->topViewController(), screen);
        platform::ObserverToken closer;
        if (closedByAnother)
            closer = platform::NotificationCenter::defaultCenter().addObserver("user.onSignIn", [tab] {
                auto visible = tab->visibleViewController();
                if (visible && visible->className() == "HVLoginVC_iphone")
                    tab->popViewControllerAnimated(true);
            });
        answerSignIn(200);
        fill(*screen, kEmail, kTypedPassword);
        shell.window->pressReturn();
        settleAnswer();
        advance(1.0);
        std::vector<std::string> stack;
        for (const auto& controller : tab->viewControllers())
            stack.push_back(controller->className());
        // Exactly the root and the asking controller remain, in that order.
        EXPECT_EQ(stack, (std::vector<std::string>{"HVRewardsHomeVC_iphone", "HVCardActivityVC_iphone"}));
        // Signs out and clears the root, so the next iteration starts again from a guest and an
        // empty window.
        facade->signOut();
        platform::ViewController::setRootViewController(*shell.window, nullptr);
        advance(1.0);
    }
}

TEST_F(SignInFlowTest, TheGuestLeavesWithoutAPasswordHeldAnywhere) {
    auto screen = present();
    ASSERT_TRUE(screen);
    fill(*screen, kEmail, kTypedPassword);
    // Gives the facade a password so the test can show that leaving as a guest drops it.
    facade->setUserName(kEmail, kTypedPassword); // as an attempt that never ended would have left it
    screen->dismissKeyboard();                   // it covers the lower buttons
    advance(0.3);
    tap(*screen->mGuestButton());
    advance(1.0);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(screen->mPasswordTextField()->text(), "");
    EXPECT_FALSE(facade->hasPassword());
    // The guest path sends no sign-in request at all.
    EXPECT_EQ(signInRequests(), 0u);
    EXPECT_NE(TouchEventManager::touchLog().find("-[HVLoginVC_iphone onGuestAction:]"), std::string::npos);
    // The e-mail typed before leaving must not appear in any event or in the touch log.
    expectOnlyTheEmailSent(kEmail);
}

TEST_F(SignInFlowTest, TheAccountPagesOpenInTheBrowserOverHttpsOnTheConfiguredHosts) {
    // The register page goes to the sign-in host and forgot-password to the web host, both over
    // https.
    HVWebSite::setSignInHost("login.sample.example");
    Product::setWebHost("www.sample.example");
    auto screen = present();
    ASSERT_TRUE(screen);
    // Only the e-mail is typed, so the sign-in button stays disabled while the page buttons are
    // tapped.
    fill(*screen, kEmail, "");
    screen->dismissKeyboard();
    advance(0.3);
    tap(*screen->mRegisterButton());
    tap(*screen->mForgotPasswordButton());
    EXPECT_EQ(launcher->launched(),
              (std::vector<std::string>{"https://login.sample.example/Account/Login#create",
                                        "https://www.sample.example/Profiles/ForgotPassword.aspx"}));
    const auto names = eventNames();
    // Forgot-password records one "ForgotPassword_Tap", whose "login" must match the typed e-mail.
    EXPECT_EQ(std::count(names.begin(), names.end(), "ForgotPassword_Tap"), 1);
    expectOnlyTheEmailSent(kEmail);
    EXPECT_EQ(navigation->presentingViewController(), root.get()) << "the screen stays";
}

TEST_F(SignInFlowTest, TheWebSiteResourceNamesOnlyPlainHosts) {
    // A plain host is a name or address with an optional all-digit port: "login-2.example" passes;
    // an empty port ("host:"), a non-digit one ("host:80a"), a six-digit one, a path, user info, a
    // space, or a leading dot or hyphen fails.
    const std::pair<const char*, bool> hosts[] = {
        {"login.vantorra.com", true},
        {"127.0.0.1:8443", true},
        {"login-2.example", true},
        {"", false},
        {"evil.example/path", false},
        {"user@evil.example", false},
        {"host:", false},
        {"host:80a", false},
        {".example", false},
        {"a b.example", false},
        {"host:123456", false},
        {"-host", false},
    };
    for (const auto& [host, plain] : hosts)
        EXPECT_EQ(HVWebSite::isPlainHost(host), plain) << host;

    testsupport::TempDir overlay("hvsignin-site");
    const auto write = [&](const std::string& json) {
        std::ofstream(overlay.path() / "HVWebSite.json") << json;
    };
    // The bundle reads the project's resources with the temporary folder as an overlay; the first
    // configure takes the overlay's hosts, so the overlay's file is the one read.
    const platform::Bundle bundle(testsupport::sourceDir() / "resources", overlay.path());
    write(R"({"webHost": "127.0.0.1:9443", "signInHost": "127.0.0.1:9443"})");
    HVWebSite::configure(bundle);
    EXPECT_EQ(HVWebSite::signInHost(), "127.0.0.1:9443");
    EXPECT_EQ(Product::webHost(), "127.0.0.1:9443");
    // Each key is judged on its own: the web host is taken, while the sign-in host that is not
    // plain is ignored and the previous value kept.
    write(R"({"webHost": "www.sample.example", "signInHost": "evil.example/#"})");
    HVWebSite::configure(bundle);
    EXPECT_EQ(HVWebSite::signInHost(), "127.0.0.1:9443") << "a host that is not plain is not taken";
    EXPECT_EQ(Product::webHost(), "www.sample.example");

    // The project's own resource names both.
    const platform::Bundle own(testsupport::sourceDir() / "resources", std::nullopt);
    HVWebSite::configure(own);
    EXPECT_EQ(HVWebSite::signInHost(), HVWebSite::kDefaultSignInHost);
    EXPECT_EQ(Product::webHost(), "www.vantorra.com");
}

} // namespace
