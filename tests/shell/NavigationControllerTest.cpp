/*
 * Tests the navigation controller inside a live window. The fixture starts the service facade,
 * serves badge pictures of distinct sizes from a temporary bundle folder, installs a shared push
 * client over a fake push service, and opens a fresh key window. Teardown undoes each of these,
 * because the bundle, image cache, push client, status bar, device and scene registry are
 * process-wide and would carry into the next test. Time moves only through advance, so debounces,
 * animations and notifications land when the test says. Screens are NamedScreen objects, and each
 * test checks how the controller treats a given class name.
 */
#include "shell/HVNavigationController.h"

#include "facade/FacadeTestSupport.h"

#include "core/model/CartItem.h"
#include "core/service/Profile.h"
#include "core/service/TouchEventManager.h"
#include "core/util/HVUtils.h"
#include "platform/foundation/Bundle.h"
#include "platform/services/FakePushService.h"
#include "platform/services/PushClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/Window.h"
#include "shell/HVBackgroundImageReceiving.h"
#include "shell/HVNavigationHooks.h"
#include "shell/HVTabBarController_iphone.h"
#include "shell/HVUtilsUI.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using platform::ViewController;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// A screen reporting the class it stands for (the shell knows other folders' screens by name only).
class NamedScreen : public ViewController {
public:
    explicit NamedScreen(std::string name) : m_name(std::move(name)) {}
    // The class name is what classNames collects and what the touch log's NAVIGATE FROM … TO …
    // breadcrumbs print.
    std::string className() const override { return m_name; }

private:
    std::string m_name;
};

// Answers the back hook with a count only. The hook test expects exactly one call and the screen
// still on top, so the count is the only trace the hook leaves.
class BackHandlingScreen : public NamedScreen, public HVNavBarBackHandling {
public:
    BackHandlingScreen() : NamedScreen("HVMessages_iphone") {}
    void handleNavBarBack() override { ++calls; }
    int calls = 0;
};

// Closes itself, noting whether the drawer was already reopened at that moment.
class DismissingScreen : public NamedScreen, public HVDismissing {
public:
    // The settings screen's class name; the dashboard test marks its view's tag to say where it
    // was opened from.
    DismissingScreen() : NamedScreen("HVSettingsVC_iphone") {}
    void willDismiss() override {
        // The drawer's slide takes a moment; what matters is that it has started opening.
        openingsAtDismiss = openings;
        ++calls;
        // Pops itself without animation, which is why the dashboard test expects the stack to end
        // at exactly `depth` screens.
        navigationController()->popViewControllerAnimated(false);
    }
    // Raised by the test's DashboardOpening observer, not by the screen itself.
    int openings = 0;
    int openingsAtDismiss = 0;
    int calls = 0;
};

// Keeps whatever backdrop the controller hands over, so the search test can compare its size with
// the controller's view.
class SearchScreen : public NamedScreen, public HVBackgroundImageReceiving {
public:
    SearchScreen() : NamedScreen("HVSearchVC_iphone") {}
    void setBackgroundImage(platform::ImagePtr image) override { backdrop = std::move(image); }
    platform::ImagePtr backdrop;
};

std::shared_ptr<NamedScreen> screen(const std::string& name) {
    return std::make_shared<NamedScreen>(name);
}

// Names from the bottom of the stack to the top, e.g. {"Root", "A"}, which is the form every
// expected stack takes.
std::vector<std::string> classNames(const HVNavigationController& nav) {
    std::vector<std::string> names;
    for (const auto& controller : nav.viewControllers())
        names.push_back(controller->className());
    return names;
}

class NavigationControllerTest : public facadetest::FacadeFixture {
protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        // Each test gets its own facade; signIn, addToCart and clearCart all go through it.
        facade = startFacade();
        // Badge pictures of distinct sizes, so the badge in use can be told apart.
        images = std::make_unique<testsupport::TempDir>("hvnavimages");
        std::filesystem::create_directories(images->path() / "images");
        // 18×18 against 30×18: the message badge test tells the circle from the oval by the image
        // object that imageNamed returns for each name.
        writeImage("red_badge_circle", {18, 18});
        writeImage("red_badge_oval", {30, 18});
        writeImage("search_icon_on", {40, 40});
        // The second folder adds the test's pictures to the bundle; TearDown configures the bundle
        // again without it.
        platform::Bundle::configure(testsupport::sourceDir() / "resources", images->path());
        // Without clearing, a picture of the same name loaded by an earlier test could be returned
        // instead of these.
        platform::Image::clearNamedImageCache();

        pushDefaults = platform::UserDefaults::inMemory();
        pushService = std::make_shared<platform::FakePushService>();
        // Built on in-memory defaults, so message state never reaches disk; setUnreadMessages
        // feeds the fake service behind it.
        platform::PushClient::setShared(std::make_shared<platform::PushClient>(*pushDefaults, pushService));
        // Breadcrumb assertions use HasSubstr on the whole log, so entries from earlier tests must
        // not be in it.
        TouchEventManager::resetInMemoryLog();

        window = std::make_shared<platform::Window>();
        window->makeKeyAndVisible();
        platform::Application::shared().addWindow(window.get());
    }

    void TearDown() override {
        // The root is cleared while the window is still registered with the application, and only
        // then is the window removed and released.
        ViewController::setRootViewController(*window, nullptr);
        platform::Application::shared().removeWindow(window.get());
        window.reset();
        platform::SceneRegistry::shared().reset();
        platform::PushClient::setShared(nullptr);
        platform::Bundle::configure(testsupport::sourceDir() / "resources");
        platform::Image::clearNamedImageCache();
        platform::StatusBar::shared().reset();
        platform::Device::current().reset();
        FacadeFixture::TearDown();
    }

    void writeImage(const std::string& name, platform::Size size) {
        // A plain red PNG at scale 1.0 under images/<name>.png; only its size tells the pictures
        // apart.
        platform::Image::imageWithColor(platform::Color::redColor(), size, 1.0)
            ->writePng(images->path() / "images" / (name + ".png"));
    }

    // Moves the main run loop on by virtual seconds; delays, animations and deferred updates in
    // these tests progress only here.
    static void advance(double seconds) { platform::RunLoop::main().advance(seconds); }

    // A navigation controller as the window's root.
    std::shared_ptr<HVNavigationController> shownNav(std::shared_ptr<ViewController> root) {
        auto nav = HVNavigationController::create(std::move(root));
        ViewController::setRootViewController(*window, nav);
        // A second of run loop lets the root appear fully before the test pushes or taps.
        advance(1);
        return nav;
    }

    // A navigation controller as the only tab of the root tab bar.
    std::shared_ptr<HVNavigationController> shownTab(std::shared_ptr<ViewController> root) {
        auto nav = HVNavigationController::create(std::move(root));
        // The tab bar is kept in `tabs` so tests can ask it whether the dashboard is showing;
        // shownNav leaves it as it was.
        tabs = HVTabBarController_iphone::create();
        ViewController::setRootViewController(*window, tabs);
        // Loading builds the five tabs from their storyboards; this test's tab replaces them.
        tabs->setViewControllers({nav});
        advance(1);
        return nav;
    }

    void tap(const std::shared_ptr<platform::View>& view) {
        // Layout first so the view's frame is current before its centre is converted to window
        // coordinates for the tap.
        window->layoutIfNeeded();
        window->tap(view->convertPointToView(view->bounds().center(), nullptr));
        advance(1);
    }

    void signIn(double credit) {
        auto user = facade->user();
        user->setUserType(User::kSignedIn);
        // A profile is created only when missing, so successive calls in one test reuse it and
        // only change the credit.
        if (!user->profile())
            user->setProfile(Profile::create());
        user->profile()->setCredit(credit);
        advance(0);
    }

    void setUnreadMessages(int unread) {
        std::vector<platform::InboxMessage> messages;
        // Builds unread + 2 messages: for unread 9 that is m0…m10, with m0–m8 unread and m9, m10
        // read, sent one second apart going back from the pinned epoch.
        for (int i = 0; i < unread + 2; ++i) {
            platform::InboxMessage message;
            message.messageID = "m" + std::to_string(i);
            message.title = "Message " + std::to_string(i);
            message.sentDate = platform::Date(testsupport::kPinnedEpoch - i);
            message.unread = i < unread; // two read ones besides
            messages.push_back(message);
        }
        pushService->setMessages(messages);
        // The list is fetched with no-op callbacks, advance(0) gives the fetch its turn on the run
        // loop, and the notification then prompts the controller to recount.
        platform::PushClient::shared().messageList().retrieveMessageList([] {}, [] {});
        advance(0);
        platform::NotificationCenter::defaultCenter().post("MessagesUpdated");
    }

    void addToCart(int quantity) {
        auto item = std::make_shared<CartItem>();
        item->setQuantity(quantity);
        // One item per call; the badge test adds 2 and then 1 and expects the counts "2" and "3".
        facade->addCartItemToCart(item);
    }

    std::shared_ptr<ServiceFacade> facade;
    std::unique_ptr<testsupport::TempDir> images;
    std::unique_ptr<platform::UserDefaults> pushDefaults;
    std::shared_ptr<platform::FakePushService> pushService;
    std::shared_ptr<platform::Window> window;
    // Set only by shownTab; tests that use shownNav never read it.
    std::shared_ptr<HVTabBarController_iphone> tabs;
};

// MARK: Push filter

struct PushStep {
    double delayMs;   // since the previous step
    bool chained;     // chainPushViewController instead of an ordinary push
    const char* name; // class of the screen pushed
};

struct PushCase {
    const char* title;
    std::vector<PushStep> steps;
    std::vector<std::string> expectedStack;
};

TEST_F(NavigationControllerTest, PushFilterDebouncesAndDropsTheTopScreensClass) {
    // Case five traced: A goes through at 0 ms; A again at 400 ms is dropped because A is on top,
    // yet restarts the window; B 200 ms later is dropped; C 150 ms after that is 350 ms past the
    // renewing A and goes through. The dropped B did not restart the window, the dropped A did.
    const PushCase cases[] = {
        {"a push 200 ms after the last is dropped", {{0, false, "A"}, {200, false, "B"}}, {"Root", "A"}},
        {"a push 350 ms after the last goes through",
         {{0, false, "A"}, {350, false, "B"}},
         {"Root", "A", "B"}},
        {"a chained push opens the debounce for one ordinary push",
         {{0, false, "A"}, {0, true, "B"}, {10, false, "C"}, {10, false, "D"}},
         {"Root", "A", "B", "C"}},
        {"several chained pushes in a row all go through",
         {{0, true, "A"}, {0, true, "B"}, {0, true, "C"}},
         {"Root", "A", "B", "C"}},
        {"the top screen's class is dropped and still renews the debounce",
         {{0, false, "A"}, {400, false, "A"}, {200, false, "B"}, {150, false, "C"}},
         {"Root", "A", "C"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // A fresh controller per case, given a second so the root's own appearance does not count
        // against the first push.
        auto nav = shownNav(screen("Root"));
        advance(1);
        for (const auto& step : c.steps) {
            // The table holds milliseconds; the run loop takes seconds, so 350 becomes 0.35.
            advance(step.delayMs / 1000.0);
            if (step.chained)
                nav->chainPushViewController(screen(step.name));
            else
                nav->pushViewController(screen(step.name), false);
        }
        EXPECT_EQ(classNames(*nav), c.expectedStack);
        // Clearing the root ends the case, so the next one starts with an empty stack.
        ViewController::setRootViewController(*window, nullptr);
    }
}

TEST_F(NavigationControllerTest, DebounceFollowsTheMonotonicClockNotTheWallClock) {
    auto nav = shownNav(screen("Root"));
    nav->pushViewController(screen("A"), false);
    advance(0.4);
    // The wall clock is put back an hour: pushes must not be held up.
    testsupport::virtualClock()->setWallNow(platform::Date(testsupport::kPinnedEpoch - 3600));
    nav->pushViewController(screen("B"), false);
    EXPECT_EQ(classNames(*nav), (std::vector<std::string>{"Root", "A", "B"}));
}

TEST_F(NavigationControllerTest, PushesAndPopsLeaveBreadcrumbsButChainedPushesDoNot) {
    auto nav = shownNav(screen("RootScreen"));
    nav->pushViewController(screen("FirstScreen"), false);
    advance(1);
    // Writes no entry; the pop that follows is still logged, FROM ChainedScreen TO FirstScreen.
    nav->chainPushViewController(screen("ChainedScreen"));
    nav->popViewControllerAnimated(false);
    nav->popViewControllerAnimated(false);
    nav->popViewControllerAnimated(false); // only the root is left: nothing to write
    const std::string log = TouchEventManager::touchLog();
    EXPECT_THAT(log, HasSubstr("NAVIGATE FROM RootScreen TO FirstScreen"));
    EXPECT_THAT(log, HasSubstr("NAVIGATE FROM ChainedScreen TO FirstScreen"));
    EXPECT_THAT(log, HasSubstr("NAVIGATE FROM FirstScreen TO RootScreen"));
    EXPECT_THAT(log, Not(HasSubstr("TO ChainedScreen")));
    // The third pop finds only the root, and no entry with a missing destination may appear.
    EXPECT_THAT(log, Not(HasSubstr("NAVIGATE FROM RootScreen TO (null)")));
}

// MARK: Back button

TEST_F(NavigationControllerTest, PushedScreensGetTheBackButtonWhichPops) {
    auto nav = shownNav(screen("Root"));
    auto detail = screen("Detail");
    nav->pushViewController(detail, false);
    advance(1);
    // Pushing gives the pushed screen a left item carrying kBackButtonItemTag, whose custom view
    // is the controller's current back view.
    auto item = detail->navigationItem().leftBarButtonItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->tag(), HVNavigationController::kBackButtonItemTag);
    EXPECT_EQ(item->customView(), nav->currBackView());
    EXPECT_TRUE(nav->userView()->isHidden()) << "the drawer button is only on the root screen";

    // The tap goes through the window at the back view's centre, as a user's would, and must both
    // pop and log.
    tap(nav->currBackView());
    EXPECT_EQ(classNames(*nav), (std::vector<std::string>{"Root"}));
    EXPECT_THAT(TouchEventManager::touchLog(), HasSubstr("NAVIGATE FROM Detail TO Root"));
    EXPECT_FALSE(nav->userView()->isHidden());
}

TEST_F(NavigationControllerTest, AScreensOwnBackItemIsKeptAndTheLastMadeButtonStaysCurrent) {
    auto nav = shownNav(screen("Root"));
    nav->pushViewController(screen("First"), false);
    advance(1);
    const auto lastMade = nav->currBackView();

    auto own = screen("Second");
    auto ownItem = platform::BarButtonItem::withTitle("Done", platform::BarButtonItemStyle::Plain);
    // Marked with the back tag itself, so the controller must keep this item rather than put its
    // own in.
    ownItem->setTag(HVNavigationController::kBackButtonItemTag);
    own->navigationItem().setLeftBarButtonItem(ownItem);
    advance(0.4);
    nav->pushViewController(own, false);
    advance(1);
    EXPECT_EQ(own->navigationItem().leftBarButtonItem(), ownItem);
    // No back button was made for Second, so the current one is still the one made when First was
    // pushed.
    EXPECT_EQ(nav->currBackView(), lastMade);
}

TEST_F(NavigationControllerTest, BackHookOfTheVisibleScreenTakesTheButtonOver) {
    auto nav = shownNav(screen("Root"));
    auto inbox = std::make_shared<BackHandlingScreen>();
    nav->pushViewController(inbox, false);
    advance(1);
    tap(nav->currBackView());
    EXPECT_EQ(inbox->calls, 1);
    // The screen's hook gets the tap and the stack is left as it is.
    EXPECT_EQ(nav->topViewController(), inbox) << "the hook decides; no pop";
}

TEST_F(NavigationControllerTest, ScreenOpenedFromTheDashboardReopensItBeforeClosing) {
    struct Case {
        const char* title;
        int depth; // screens below the one closing
        int tag;
        bool dashboardOpened;
    } const cases[] = {
        {"opened from the dashboard at the first level", 1, HVNavigationController::kOpenedFromDashboardTag,
         true},
        {"the same screen reached by a deeper push", 2, HVNavigationController::kOpenedFromDashboardTag,
         false},
        {"a first-level screen not from the dashboard", 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        auto nav = shownTab(screen("Root"));
        for (int i = 1; i < c.depth; ++i) {
            // 0.4 s clears the 350 ms push window, so none of the intermediate pushes is dropped.
            advance(0.4);
            nav->pushViewController(screen("Level" + std::to_string(i)), false);
        }
        auto settings = std::make_shared<DismissingScreen>();
        settings->view()->setTag(c.tag);
        auto opening = platform::NotificationCenter::defaultCenter().addObserver(
            "DashboardOpening", [raw = settings.get()] { ++raw->openings; });
        advance(0.4);
        nav->pushViewController(settings, false);
        advance(1);
        // Called on the controller directly, with no tap, so the dismissal starts at once.
        nav->handleNavBarBack();
        EXPECT_EQ(settings->calls, 1);
        EXPECT_EQ(settings->openingsAtDismiss, c.dashboardOpened ? 1 : 0);
        advance(1);
        // A second later the slide has had time to end, and the tab bar reports the dashboard as
        // showing.
        EXPECT_EQ(tabs->isDashBoardShowing(), c.dashboardOpened);
        EXPECT_EQ(nav->viewControllers().size(), static_cast<std::size_t>(c.depth));
        ViewController::setRootViewController(*window, nullptr);
    }
}

// MARK: Search and cart

TEST_F(NavigationControllerTest, CartButtonPushesACartOrPopsBackToTheOneInTheStack) {
    // The factory returns a screen named HVCartVC_iphone, so the cart the controller loads is
    // recognisable in the stack.
    platform::SceneRegistry::shared().registerScene(
        "Cart~iphone", "Cart", [] { return screen("HVCartVC_iphone"); }, true);
    auto nav = shownNav(screen("Root"));
    ASSERT_NE(nav->cartBtn(), nullptr);
    EXPECT_FALSE(nav->getSearchIconView()->isHidden());
    // The search icon sits on the navigation bar itself, not on the screen's view.
    EXPECT_EQ(nav->getSearchIconView()->superview(), nav->navigationBar().get());

    tap(nav->cartBtn());
    ASSERT_EQ(classNames(*nav), (std::vector<std::string>{"Root", "HVCartVC_iphone"}));
    auto cart = nav->topViewController();
    EXPECT_TRUE(cart->hidesBottomBarWhenPushed());
    EXPECT_TRUE(nav->getSearchIconView()->isHidden()) << "not on ordinary pushed screens";

    nav->pushViewController(screen("Checkout"), false);
    advance(1);
    // The cart is already in the stack, so presenting it pops back to that instance and discards
    // Checkout.
    nav->presentCart();
    advance(1);
    EXPECT_EQ(classNames(*nav), (std::vector<std::string>{"Root", "HVCartVC_iphone"}));
    EXPECT_EQ(nav->topViewController(), cart) << "back to the same cart, no second one";
    EXPECT_THAT(TouchEventManager::touchLog(), HasSubstr("-[HVNavigationController presentCart]"));
}

TEST_F(NavigationControllerTest, SearchButtonOpensSearchOverASnapshotAndKeepsItWhileShown) {
    platform::SceneRegistry::shared().registerScene("Popup~iphone", "Pop_Up_Search_ID",
                                                    [] { return std::make_shared<SearchScreen>(); });
    auto nav = shownTab(screen("Root"));
    tap(nav->getSearchBtn());
    auto search = std::dynamic_pointer_cast<SearchScreen>(nav->topViewController());
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(nav->getSearchVC(), search);
    ASSERT_NE(search->backdrop, nullptr);
    // A snapshot of the controller's whole view, matching its bounds, is handed to the search
    // screen as its backdrop.
    EXPECT_EQ(search->backdrop->size(), nav->view()->bounds().size);

    // While the search screen is on top, clearing the cache must leave it in place; only after the
    // pop does it go.
    nav->clearSearchCache();
    EXPECT_EQ(nav->getCurrentSearchViewController(), search) << "kept while it is on screen";
    nav->popViewControllerAnimated(false);
    advance(1);
    nav->clearSearchCache();
    EXPECT_EQ(nav->getSearchVC(), nullptr);
}

TEST_F(NavigationControllerTest, TradeInLandingHidesSearchAndCartAndProductPageShowsThem) {
    auto nav = shownNav(screen("HVTradeCenterSplashScreenVC_iphone"));
    // Either outcome passes: no search icon made at all, or one that is hidden.
    EXPECT_TRUE(nav->getSearchIconView() == nullptr || nav->getSearchIconView()->isHidden());
    EXPECT_FALSE(nav->userView()->isHidden());
    nav->pushViewController(screen("HVProductDetailVC_iphone"), false);
    advance(1);
    ASSERT_NE(nav->getSearchIconView(), nullptr);
    EXPECT_FALSE(nav->getSearchIconView()->isHidden());
    // blockSearch hides the icon at once, with no run loop turn.
    nav->blockSearch();
    EXPECT_TRUE(nav->getSearchIconView()->isHidden());
}

// MARK: Badges

TEST_F(NavigationControllerTest, MessageBadgeCountsUnreadMessagesUpTo99) {
    struct Case {
        int unread;
        bool hidden;
        const char* text;
        const char* image;
    } const cases[] = {
        {150, false, "99", "red_badge_oval"},
        {9, false, "9", "red_badge_circle"},
        {10, false, "10", "red_badge_oval"},
        {0, true, nullptr, nullptr},
    };
    // One controller across all rows, so each row also checks the badge updating from the previous
    // row's state.
    auto nav = shownNav(screen("Root"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unread);
        setUnreadMessages(c.unread);
        const auto& badge = nav->msgNotificationView();
        EXPECT_EQ(badge->isHidden(), c.hidden);
        if (c.hidden)
            continue;
        auto label = std::dynamic_pointer_cast<platform::Label>(
            badge->viewWithTag(HVNavigationController::kMessageCountTag));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), c.text);
        // Compares image objects, which holds because the named image cache returns the same
        // object for the same name.
        EXPECT_EQ(badge->image(), platform::Image::imageNamed(c.image));
    }
}

TEST_F(NavigationControllerTest, CartBadgesFollowTheCartOnEveryRegisteredButton) {
    auto nav = shownNav(screen("Root"));
    auto other = std::make_shared<platform::Button>(platform::Rect(0, 0, 44, 44));
    nav->registerCartBtnForNotifications(other);
    // A null registration must be harmless; only the two real buttons are checked afterwards.
    nav->registerCartBtnForNotifications(nullptr);
    const std::vector<std::shared_ptr<platform::Button>> buttons{nav->cartBtn(), other};
    auto badgeOf = [](const std::shared_ptr<platform::Button>& button) {
        return std::dynamic_pointer_cast<platform::ImageView>(
            button->viewWithTag(HVNavigationController::kCartBadgeTag));
    };
    auto countOf = [&](const std::shared_ptr<platform::Button>& button) {
        return std::dynamic_pointer_cast<platform::Label>(
                   badgeOf(button)->viewWithTag(HVNavigationController::kCartCountTag))
            ->text();
    };
    for (const auto& button : buttons) {
        ASSERT_NE(badgeOf(button), nullptr);
        EXPECT_TRUE(badgeOf(button)->isHidden()) << "an empty cart shows no badge";
    }

    addToCart(2);
    for (const auto& button : buttons) {
        EXPECT_FALSE(badgeOf(button)->isHidden());
        EXPECT_EQ(countOf(button), "2");
    }
    // Lets the first appearance finish, so the next add finds the badge already showing and takes
    // the shrink-and-grow path.
    advance(1);

    // With the badge already showing, it shrinks away around the new number and grows back.
    addToCart(1);
    // At 0.25 s the scale is at its lowest, about 0, with the new count already set; by 0.75 s it
    // is back to 1.
    advance(0.25);
    for (const auto& button : buttons) {
        EXPECT_EQ(countOf(button), "3");
        EXPECT_NEAR(badgeOf(button)->presentationTransform().a, 0.0, 1e-9);
    }
    advance(0.5);
    for (const auto& button : buttons)
        EXPECT_EQ(badgeOf(button)->presentationTransform().a, 1.0);

    // Clearing the cart hides the badge on every registered button, not only the bar's own.
    facade->clearCart();
    for (const auto& button : buttons)
        EXPECT_TRUE(badgeOf(button)->isHidden());
}

// MARK: Credit

TEST_F(NavigationControllerTest, CreditShowsOverTheHomeScreenEvenAtZeroAndOnNoOtherTabWhateverTheAmount) {
    struct Case {
        const char* root;
        double credit;
        bool visible;
        const char* amount;
    } const cases[] = {
        {"HVHomeVC_iphone", 0, true, "$0.00"},
        {"HVStoreVC_iphone", 0, false, "$0.00"},
        {"HVStoreVC_iphone", 25, false, "$25.00"},
        {"HVHomeVC_iphone", 25, true, "$25.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.root) + " " + std::to_string(c.credit));
        // Signing in before building the controller means the credit is already set when the view
        // is made.
        signIn(c.credit);
        auto nav = shownNav(screen(c.root));
        ASSERT_NE(nav->creditView(), nullptr);
        ASSERT_NE(nav->creditLbl(), nullptr);
        platform::NotificationCenter::defaultCenter().post("user.oncreditupdate");
        EXPECT_EQ(nav->creditView()->isHidden(), !c.visible);
        EXPECT_EQ(nav->creditLbl()->text(), c.amount);

        // Signing out takes the credit view off the screen altogether, not just hiding it.
        platform::NotificationCenter::defaultCenter().post("user.onSignOut");
        EXPECT_EQ(nav->creditView()->superview(), nullptr);
        ViewController::setRootViewController(*window, nullptr);
    }
}

TEST_F(NavigationControllerTest, HomeScreenHidesTheBarAndOtherScreensBringItBack) {
    auto nav = shownNav(screen("HVHomeVC_iphone"));
    EXPECT_TRUE(nav->isNavigationBarHidden());
    EXPECT_TRUE(nav->statusBarBG()->isHidden());
    EXPECT_FALSE(nav->userView()->isHidden());
    // With the bar hidden, the drawer button lives on the controller's own view so it stays
    // visible.
    EXPECT_EQ(nav->userView()->superview(), nav->view().get()) << "on the view, as the bar is hidden";
    nav->pushViewController(screen("Detail"), false);
    advance(1);
    EXPECT_FALSE(nav->isNavigationBarHidden());
    EXPECT_FALSE(nav->statusBarBG()->isHidden());
}

TEST_F(NavigationControllerTest, TheBarsLookIsTheSameWhateverSystemVersionIsReported) {
    // The reported version is process-wide: the next test gets the usual one back.
    struct RestoreVersion {
        // Restored in the destructor, so the version is put back when the test's scope ends,
        // however it ends.
        std::string saved = platform::Device::current().systemVersion();
        ~RestoreVersion() { platform::Device::current().setSystemVersion(saved); }
    } restoreVersion;
    for (const char* version : {"6.1", "7.0", "12.4"}) {
        SCOPED_TRACE(version);
        platform::Device::current().setSystemVersion(version);
        auto nav = shownNav(screen("HVHomeVC_iphone"));
        EXPECT_TRUE(nav->isNavigationBarHidden());
        EXPECT_TRUE(nav->statusBarBG()->isHidden());
        EXPECT_TRUE(nav->navigationBar()->isTranslucent());
        nav->pushViewController(screen("Detail"), false);
        advance(1);
        EXPECT_FALSE(nav->isNavigationBarHidden());
        EXPECT_FALSE(nav->navigationBar()->isTranslucent());
        // A pushed screen gets an opaque bar with the off-white tint for every reported version.
        EXPECT_EQ(nav->navigationBar()->barTintColor(), HVUtilsUI::uiColor(HVUtils::NavBarOffWhiteColor()));
        ViewController::setRootViewController(*window, nullptr);
    }
}

TEST_F(NavigationControllerTest, DrawerButtonIsTappableOverTheBarAndCompletionRunsOnce) {
    auto nav = shownTab(screen("Root"));
    // The drawer button is tapped through the window, so it must sit where a tap over the bar
    // reaches it.
    tap(nav->userBtn());
    EXPECT_TRUE(tabs->isDashBoardShowing());

    int runs = 0;
    nav->setCompletionBlock([&] { ++runs; });
    nav->pushViewController(screen("Next"), false);
    advance(1);
    advance(0.4);
    nav->pushViewController(screen("Other"), false);
    advance(1);
    // The block runs on the first push after it is set and is cleared, so the second push does not
    // run it again.
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(nav->completionBlock());
}

} // namespace
