// End to end: the program launched headless against the local sample services presents the sign-in
// screen, whose account pages the services serve; the demo account's credentials are typed through
// the view tree; the customer is then a Pro member, and the password is found nowhere the program
// writes: its data folder, the touch log, the analytics queue or its log output. A refused token
// later brings the sign-in screen back, its form empty.
#include "shell/LaunchedProgramTest.h"

#include "core/service/User.h"
#include "facade/FacadeTestSupport.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/HttpTransport.h"
#include "platform/render/ViewRenderer.h"
#include "platform/services/RecordingLauncher.h"
#include "platform/services/URLOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "shell/HVLoginVC_iphone.h"
#include "shell/HVTabBarController_iphone.h"
#include "shell/HVUtilsUI.h"
#include "shell/HVWebSite.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <mutex>
#include <sstream>

namespace {

using platform::RunLoop;

// Every line the program logs, at every level, while the test runs.
std::mutex g_logMutex;
std::string g_log;
void captureLine(platform::log::Level, std::string_view line) {
    std::lock_guard lock(g_logMutex);
    g_log.append(line).push_back('\n');
}

class WholeLog {
public:
    WholeLog() {
        g_log.clear();
        platform::log::setSink(captureLine);
        platform::log::setMinimumLevel(platform::log::Level::Debug);
    }
    ~WholeLog() {
        platform::log::setSink(nullptr);
        platform::log::setMinimumLevel(platform::log::Level::Error);
    }
    std::string text() const {
        std::lock_guard lock(g_logMutex);
        return g_log;
    }
};

// The files under `folder` that hold `needle`.
std::vector<std::string> filesHolding(const std::filesystem::path& folder, const std::string& needle) {
    std::vector<std::string> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.find(needle) != std::string::npos)
            found.push_back(entry.path().string());
    }
    return found;
}

// Each launch starts from a data folder and a secret store of its own, as a first start does.
class SignInEndToEndTest : public shelltest::LaunchedProgramTest {
protected:
    SignInEndToEndTest() : LaunchedProgramTest("hvsignin") {}
};

// The sign-in screen on top of the presented stack, once the presentation has settled.
std::shared_ptr<HVLoginVC_iphone> presentedSignIn() {
    auto tabBar = HVUtilsUI::getRootTabBarController();
    if (!tabBar)
        return nullptr;
    auto navigation =
        std::dynamic_pointer_cast<platform::NavigationController>(tabBar->presentedViewController());
    return navigation ? std::dynamic_pointer_cast<HVLoginVC_iphone>(navigation->topViewController())
                      : nullptr;
}

// A page fetched as the program fetches, trusting the services' authority.
platform::HttpResult fetch(const std::string& url) {
    std::promise<platform::HttpResult> done;
    auto future = done.get_future();
    platform::HttpRequest request;
    request.url = url;
    platform::HttpTransport::shared()->send(
        std::move(request), [&done](platform::HttpResult result) { done.set_value(std::move(result)); });
    if (future.wait_for(std::chrono::seconds(60)) != std::future_status::ready)
        return {};
    return future.get();
}

void tapAt(platform::Window& window, platform::View& view) {
    window.tap(view.convertPointToView(view.bounds().center(), nullptr));
}

// Types the demo account's credentials through the window and presses the sign-in button; true once
// "user.onSignIn" has been posted.
bool signInAsTheDemoCustomer(platform::Window& window, HVLoginVC_iphone& screen,
                             facadetest::NotificationRecorder& recorder) {
    tapAt(window, *screen.mUserNameTextField());
    window.insertText(testsupport::SampleServices::kDemoEmail);
    tapAt(window, *screen.mPasswordTextField());
    window.insertText(testsupport::SampleServices::kDemoPassword);
    RunLoop::main().advance(0.5);
    if (const char* keep = std::getenv("HV_SIGNIN_SCREENSHOT"); keep && *keep)
        platform::ViewRenderer::writePng(window, keep, 2.0);
    if (!screen.mLoginButton()->isEnabled())
        return false;
    tapAt(window, *screen.mLoginButton());
    RunLoop::main().advance(0.3); // the brand button's press reaches the screen
    return RunLoop::main().runUntil([&] { return recorder.count("user.onSignIn") > 0; }, 90.0);
}

TEST_F(SignInEndToEndTest, TheDemoCustomerSignsInThroughTheScreenAndThePasswordIsKeptNowhere) {
    WholeLog log;
    shelltest::SampleServicesLaunch program;
    ASSERT_TRUE(program.open({}));
    auto tabBar = HVUtilsUI::getRootTabBarController();
    ASSERT_TRUE(tabBar);
    auto window = program.delegate->window();
    ASSERT_TRUE(window);
    EXPECT_NE(HVWebSite::signInHost(), HVWebSite::kDefaultSignInHost) << "the overlay names the services";

    // What the dashboard's sign-in row and the re-authorisation alert call.
    program.delegate->presentSignInInterface();
    RunLoop::main().advance(1.0);
    auto screen = presentedSignIn();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->isVisible());

    // The account pages go to the browser at the services, which serve them.
    auto browser = std::make_shared<platform::RecordingLauncher>();
    platform::URLOpener::shared().setLauncher(browser);
    tapAt(*window, *screen->mRegisterButton());
    RunLoop::main().advance(0.3);
    tapAt(*window, *screen->mForgotPasswordButton());
    RunLoop::main().advance(0.3);
    platform::URLOpener::shared().setLauncher(nullptr);
    const auto pages = browser->launched();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], program.services.origin() + "/Account/Login#create");
    EXPECT_EQ(pages[1], program.services.origin() + "/Profiles/ForgotPassword.aspx");
    for (const auto& page : pages) {
        const auto answer = fetch(page);
        ASSERT_TRUE(answer.response) << page;
        EXPECT_EQ(answer.response->statusCode, 200) << page;
        EXPECT_NE(answer.response->body.find("<h1>"), std::string::npos) << page;
    }

    facadetest::NotificationRecorder recorder({"user.onSignIn"});
    const std::string email = testsupport::SampleServices::kDemoEmail;
    const std::string password = testsupport::SampleServices::kDemoPassword;
    ASSERT_TRUE(signInAsTheDemoCustomer(*window, *screen, recorder)) << "no sign-in";
    RunLoop::main().advance(1.0);
    EXPECT_EQ(recorder.count("user.onSignIn"), 1);
    EXPECT_EQ(tabBar->presentedViewController(), nullptr) << "the screen is gone";
    auto facade = ServiceFacade::sharedInstance();
    ASSERT_TRUE(facade->user()->isSignedIn());
    EXPECT_EQ(facade->user()->userType(), User::kPro);
    EXPECT_EQ(facade->user()->email(), email);
    EXPECT_FALSE(facade->hasPassword());
    EXPECT_FALSE(platform::AlertView::visibleAlert());

    // Everything the program keeps, written out as going to the background writes it.
    facade->savePersistantCache();
    AnalyticsEventQueue::shared().waitUntilIdle();
    platform::UserDefaults::standard().synchronize();
    RunLoop::main().advance(1.0);
    const std::string basic = platform::text::base64Encode(email + ":" + password);
    for (const std::string& secret : {password, basic}) {
        EXPECT_EQ(filesHolding(platform::AppPaths::dataFolder().value(), secret), std::vector<std::string>{});
        EXPECT_EQ(TouchEventManager::touchLog().find(secret), std::string::npos);
        EXPECT_EQ(log.text().find(secret), std::string::npos);
        for (const auto& event : AnalyticsEventQueue::shared().queuedEvents())
            EXPECT_EQ(event.dump().find(secret), std::string::npos);
    }
}

// A refused token while signed in: the forced sign-out's alert, whose "OK" brings back the sign-in
// screen itself with the customer's e-mail already in place.
TEST_F(SignInEndToEndTest, ARefusedTokenLeadsBackToAnEmptySignInScreen) {
    shelltest::SampleServicesLaunch program({"--fault", "GetLoyaltyCardBalance=401"});
    ASSERT_TRUE(program.open({}));
    auto window = program.delegate->window();
    ASSERT_TRUE(window);
    program.delegate->presentSignInInterface();
    RunLoop::main().advance(1.0);
    auto first = presentedSignIn();
    ASSERT_TRUE(first);
    facadetest::NotificationRecorder recorder({"user.onSignIn", "user.onSignOut"});
    ASSERT_TRUE(signInAsTheDemoCustomer(*window, *first, recorder)) << "no sign-in";
    RunLoop::main().advance(1.0);

    // A member's request is refused.
    auto facade = ServiceFacade::sharedInstance();
    facade->getLoyaltyCardBalanceOnSuccess(nullptr, nullptr);
    ASSERT_TRUE(
        RunLoop::main().runUntil([] { return platform::AlertView::visibleAlert() != nullptr; }, 90.0));
    auto alert = platform::AlertView::visibleAlert();
    EXPECT_EQ(alert->tag(), HVAppDelegate::kReauthorizeAlertTag);
    EXPECT_EQ(recorder.count("user.onSignOut"), 1);
    EXPECT_FALSE(facade->user()->isSignedIn());

    ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("OK"));
    RunLoop::main().advance(1.0);
    auto screen = presentedSignIn();
    ASSERT_TRUE(screen) << "the real sign-in screen, not a stand-in";
    EXPECT_NE(screen, first);
    EXPECT_TRUE(screen->isVisible());
    // The presented form starts empty: only the re-authentication layout fills in an address.
    EXPECT_EQ(screen->mUserNameTextField()->text(), "");
    EXPECT_EQ(screen->mPasswordTextField()->text(), "");
    EXPECT_FALSE(screen->mLoginButton()->isEnabled());
    EXPECT_FALSE(facade->hasPassword());
}

} // namespace
