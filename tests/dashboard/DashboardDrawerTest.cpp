// The drawer's content: the layouts of the four tiers, the count badges, the hints, sign-out with its
// confirmation, the credit and its refresh, and the appearance cycle the tab bar runs.
#include "DashboardTestSupport.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

namespace {

using namespace dashboardtest;
using platform::FakeTransport;

// A missing constraint yields -1, so an absent outlet fails comparisons against real values such
// as 0 or 52.
double constant(const std::shared_ptr<platform::LayoutConstraint>& constraint) {
    return constraint ? constraint->constant() : -1;
}

// The badge label (tag 1) of the row's badge with `tag`; null when there is no badge.
std::shared_ptr<platform::Label> badgeLabel(platform::View& row, int tag) {
    // Takes the first direct subview carrying the badge tag and returns its label child. The cast
    // gives null if that child is not a label.
    for (const auto& subview : row.subviews())
        if (subview->tag() == tag)
            return std::dynamic_pointer_cast<platform::Label>(
                subview->viewWithTag(HVDashboardVC_iphone::kBadgeLabelTag));
    return nullptr;
}

// True when any direct subview of the button carries the hint tag.
bool hasHint(platform::View& button) {
    for (const auto& subview : button.subviews())
        if (subview->tag() == HVDashboardVC_iphone::kHintTag)
            return true;
    return false;
}

// Collects the window's top-level subviews that contain a label with the given text.
std::vector<std::shared_ptr<platform::View>> toastsShowing(platform::Window& window,
                                                           const std::string& text) {
    std::vector<std::shared_ptr<platform::View>> found;
    for (const auto& subview : window.subviews())
        if (shelltest::findLabel(*subview, text))
            found.push_back(subview);
    return found;
}

class DashboardDrawerTest : public DashboardFixture {};

// For each tier, the header height, credit and check-in visibility, eight rows, group spacing and
// settings icon must match. A shown row is 52 high in both constraint and frame, and a hidden one
// is 0. An empty name on a signed-in customer shrinks the header by half the name row, 17.5 / 2 =
// 8.75.
TEST_F(DashboardDrawerTest, EachTierLaysOutItsRowsAndHeader) {
    struct Case {
        int tier;
        const char* name;
        double header;     // profile header height
        double nameHeight; // -1: left as it was
        bool creditShown;
        bool checkInShown;
        // sign-in, sign-out, saved trades, pre-orders, coupons, locker, library, messages
        std::vector<bool> rows;
        double groupSpacing;
        bool settingsIcon;
    };
    // Signed-in customers see no credit, so their header is the profile height less the credit's.
    const double signedInHeader = HVDashboardVC_iphone::kProfileHeight - HVDashboardVC_iphone::kCreditHeight;
    const Case cases[] = {
        {User::kGuest,
         "Robin",
         0,
         -1,
         false,
         true,
         {true, false, false, false, false, false, false, true},
         0,
         true},
        {User::kSignedIn,
         "Robin",
         signedInHeader,
         17.5,
         false,
         false,
         {false, true, true, false, false, false, false, false},
         0,
         false},
        {User::kSignedIn,
         "",
         signedInHeader - 17.5 / 2,
         17.5,
         false,
         false,
         {false, true, true, false, false, false, false, false},
         0,
         false},
        {User::kBasic,
         "Robin",
         300,
         47,
         true,
         true,
         {false, true, true, true, true, true, true, false},
         10,
         false},
        {User::kPro,
         "Robin",
         300,
         47,
         true,
         true,
         {false, true, true, true, true, true, true, false},
         10,
         false},
    };
    // The tabs are shown once; each case then lays the drawer out again through updateUserInfo.
    showTabs();
    for (const Case& c : cases) {
        SCOPED_TRACE("tier " + std::to_string(c.tier) + " name '" + c.name + "'");
        facade->user()->setDisplayName(c.name);
        // From a member's layout, so every value is set by the tier under test.
        setUserType(User::kPro);
        drawer->updateUserInfo();
        setUserType(c.tier);
        drawer->updateUserInfo();
        const auto& o = outlets();
        EXPECT_DOUBLE_EQ(constant(o.profileViewHeightConstraint), c.header);
        if (c.nameHeight >= 0)
            EXPECT_DOUBLE_EQ(constant(o.mProfileNameLabelHeightConstraint), c.nameHeight);
        EXPECT_EQ(o.creditContainerView->isHidden(), !c.creditShown);
        EXPECT_EQ(o.checkInBtn->isHidden(), !c.checkInShown);
        const std::vector<
            std::pair<std::shared_ptr<platform::View>, std::shared_ptr<platform::LayoutConstraint>>>
            rows = {
                {o.signInBtn, o.signInBtnHeightConstraint},
                {o.signOutBtn, o.signOutBtnHeightConstraint},
                {o.tradesBtn, o.tradesBtnHeightConstraint},
                {o.preOrdersBtn, o.preordersBtnHeightConstriant},
                {o.activeOffersBtn, o.activeOffersBtnHeightConstraint},
                {o.digitalLockerBtn, o.digitalLockerHeightConstraint},
                {o.libraryBtn, o.libraryBtnHeightConstraint},
                {o.messagesBtn, o.messagesBtnHeightConstraint},
            };
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE("row " + std::to_string(i));
            EXPECT_EQ(rows[i].first->isHidden(), !c.rows[i]);
            // Both the height constraint and the frame must be 52 for a shown row and 0 for a
            // hidden one.
            EXPECT_DOUBLE_EQ(constant(rows[i].second), c.rows[i] ? 52 : 0);
            // A hidden row takes no room.
            EXPECT_DOUBLE_EQ(rows[i].first->frame().height(), c.rows[i] ? 52 : 0);
        }
        // The spacing between groups is 10 for the member tiers and 0 for guests and signed-in
        // customers.
        EXPECT_DOUBLE_EQ(constant(o.libLockerContainerTopConstraint), c.groupSpacing);
        EXPECT_DOUBLE_EQ(constant(o.bottomNavTopConstraint), c.groupSpacing);
        EXPECT_DOUBLE_EQ(constant(o.debugBtnHeightConstraint), 0) << "the debug row never shows";
        // Settings and about show their icons for guests only, and their titles move with them.
        auto icon = std::dynamic_pointer_cast<platform::ImageView>(o.settingsBtn->subviews().front());
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->isHidden(), !c.settingsIcon);
        auto title = shelltest::findLabel(*o.settingsBtn, "SETTINGS");
        ASSERT_TRUE(title);
        // With its icon the title starts at x 50; without it, it moves left to 17.
        EXPECT_DOUBLE_EQ(title->frame().x(), c.settingsIcon ? 50 : 17);
    }
    // The drawer's view takes the fixed drawer width, whatever the tier.
    EXPECT_DOUBLE_EQ(drawer->view()->frame().width(), HVDashboardVC_iphone::kDrawerWidth);
}

// The trades badge shows 99 for 120 and 7 for 7. At 0 the badge view is removed entirely, and at 3
// it returns. Each time there is a single badge view, updated in place.
TEST_F(DashboardDrawerTest, CountBadgesCapAtNinetyNineGoAtZeroAndComeBack) {
    setUserType(User::kPro);
    showTabs();
    openDrawer(); // the count notifications are heard from the first appearance on
    auto& row = *outlets().tradesBtn;
    const int tag = HVDashboardVC_iphone::kTradesBadgeTag;
    struct Step {
        int count;
        const char* shown; // nullptr: no badge
    };
    const Step steps[] = {{120, "99"}, {7, "7"}, {0, nullptr}, {3, "3"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.count);
        facade->user()->setSaveTradesCount(step.count);
        // The checks follow the post with no advance, so the drawer updates its badge while
        // handling the notification.
        platform::NotificationCenter::defaultCenter().post("SaveTradesUpdated");
        auto label = badgeLabel(row, tag);
        if (!step.shown) {
            EXPECT_FALSE(row.viewWithTag(tag));
            continue;
        }
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), step.shown);
        int badges = 0;
        for (const auto& subview : row.subviews())
            badges += subview->tag() == tag ? 1 : 0;
        EXPECT_EQ(badges, 1) << "a badge is updated, never stacked";
    }

    // The coupons and pre-orders rows follow the member's counts too.
    facade->user()->setActiveOffersCount(4);
    platform::NotificationCenter::defaultCenter().post("InStoreOffersUpdated");
    ASSERT_TRUE(badgeLabel(*outlets().activeOffersBtn, HVDashboardVC_iphone::kOffersBadgeTag));
    EXPECT_EQ(badgeLabel(*outlets().activeOffersBtn, HVDashboardVC_iphone::kOffersBadgeTag)->text(), "4");
    // No pre-orders count was set, so that row has no badge.
    EXPECT_FALSE(outlets().preOrdersBtn->viewWithTag(HVDashboardVC_iphone::kPreordersBadgeTag));

    // The unread badges: capped, hidden at zero, shown again with the new count.
    auto& header = *outlets().profileMessagesBtn;
    // Called directly, the badge helper caps 120 at 99. Unlike the trades row above, a count of 0
    // leaves the existing badge and its text as they were.
    drawer->createNotificationIconForView(header, HVDashboardVC_iphone::kMessageBadgeTag, 120);
    ASSERT_TRUE(badgeLabel(header, HVDashboardVC_iphone::kMessageBadgeTag));
    EXPECT_EQ(badgeLabel(header, HVDashboardVC_iphone::kMessageBadgeTag)->text(), "99");
    drawer->createNotificationIconForView(header, HVDashboardVC_iphone::kMessageBadgeTag, 0);
    EXPECT_EQ(badgeLabel(header, HVDashboardVC_iphone::kMessageBadgeTag)->text(), "99")
        << "0 changes nothing";
    drawer->createNotificationIconForView(header, HVDashboardVC_iphone::kMessageBadgeTag, 3);
    EXPECT_EQ(badgeLabel(header, HVDashboardVC_iphone::kMessageBadgeTag)->text(), "3");
}

// Four header buttons start with hints. Opening the console chooser removes only that hint and
// records its key. A new drawer reads the key and leaves the hint off, and removing the key brings
// it back.
TEST_F(DashboardDrawerTest, ARemovedHintStaysRemovedAfterARelaunchAndComesBackAfterTheReset) {
    setUserType(User::kPro);
    showTabs();
    const auto& o = outlets();
    for (const auto& button :
         {o.checkInBtn, o.profileConsoleBtn, o.profileHomeStoreBtn, o.profileMessagesBtn})
        EXPECT_TRUE(hasHint(*button));

    drawer->handleChooseConsole();
    advance(1);
    EXPECT_FALSE(hasHint(*o.profileConsoleBtn)) << "the hint fades out and goes";
    EXPECT_TRUE(platform::UserDefaults::standard().boolForKey(HVDashboardVC_iphone::kConsoleHintKey));
    EXPECT_TRUE(hasHint(*o.profileHomeStoreBtn));

    // A new drawer, as after a relaunch: the used hint stays away.
    auto relaunched = HVDashboardVC_iphone::create();
    // Asking for the view loads it, so the new drawer's outlets exist before they are read.
    relaunched->view();
    EXPECT_FALSE(hasHint(*relaunched->outlets().profileConsoleBtn));
    EXPECT_TRUE(hasHint(*relaunched->outlets().checkInBtn));

    // The settings screen's reset clears the keys: the hint is back on the next start.
    platform::UserDefaults::standard().removeObjectForKey(HVDashboardVC_iphone::kConsoleHintKey);
    auto reset = HVDashboardVC_iphone::create();
    reset->view();
    EXPECT_TRUE(hasHint(*reset->outlets().profileConsoleBtn));
}

// Two taps on sign-out give one alert. No keeps the Pro tier and the drawer open. Yes shows the
// signed-out toast, makes the customer a guest, selects the first tab, closes the drawer, pops
// every tab's stack to its root, drops the trades badge and lays the drawer out for a guest.
TEST_F(DashboardDrawerTest, SigningOutAsksOnceAndYesResetsEveryTab) {
    setUserType(User::kPro);
    showTabs();
    facade->user()->setSaveTradesCount(2);
    openDrawer();
    ASSERT_TRUE(outlets().tradesBtn->viewWithTag(HVDashboardVC_iphone::kTradesBadgeTag));

    // "No" changes nothing; a double tap gives one alert.
    tap(outlets().signOutBtn);
    tap(outlets().signOutBtn);
    ASSERT_TRUE(platform::AlertView::visibleAlert());
    EXPECT_EQ(platform::AlertView::queuedCount(), 1u) << "the alert on screen, none waiting";
    EXPECT_EQ(platform::AlertView::visibleAlert()->message(), "Are you sure you want to sign out?");
    ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("No"));
    advance(1);
    EXPECT_FALSE(drawer->modalShowing());
    EXPECT_EQ(facade->user()->userType(), User::kPro);
    EXPECT_TRUE(tabs->isDashBoardShowing());

    // Screens on two tabs, another tab selected.
    for (std::size_t index : {1u, 3u}) {
        auto navigation =
            std::dynamic_pointer_cast<platform::NavigationController>(tabs->viewControllers().at(index));
        // Calls the base push directly, bypassing any override, so both tabs really hold an extra
        // screen before sign-out.
        navigation->platform::NavigationController::pushViewController(std::make_shared<StandIn>("Pushed"),
                                                                       false);
    }
    tabs->setSelectedIndex(3);
    advance(1);
    tabs->showDashboard(true);
    advance(1);

    tap(outlets().signOutBtn);
    ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("Yes"));
    // The toast is looked for after a tenth of a second, before the longer advance below.
    advance(0.1);
    EXPECT_FALSE(toastsShowing(*shell.window, "You have been signed out.").empty());
    advance(1);
    EXPECT_EQ(facade->user()->userType(), User::kGuest);
    EXPECT_EQ(tabs->selectedIndex(), 0u);
    EXPECT_FALSE(tabs->isDashBoardShowing());
    for (const auto& tab : tabs->viewControllers())
        if (auto navigation = std::dynamic_pointer_cast<platform::NavigationController>(tab))
            EXPECT_EQ(navigation->viewControllers().size(), 1u) << tab->className();
    EXPECT_FALSE(outlets().tradesBtn->viewWithTag(HVDashboardVC_iphone::kTradesBadgeTag));
    EXPECT_FALSE(outlets().signInBtn->isHidden()) << "laid out for a guest";
}

// A signed-in Pro with credit 12.5 sees "$12.50". Each refresh starts a spin and blanks the label,
// and settling stops the spin. Success shows the new balance with one update notification. A 500
// leaves the label as the success case set it, and a 401 signs the customer out.
TEST_F(DashboardDrawerTest, TheCreditRefreshSpinsAndShowsTheAnswerOrTheStoredCredit) {
    ASSERT_TRUE(signIn(*facade, "Pro"));
    settle();
    facade->user()->profile()->setCredit(12.5);
    showTabs();
    openDrawer();
    const auto& o = outlets();
    EXPECT_EQ(o.creditLabel->text(), "$12.50");

    struct Case {
        const char* name;
        FakeTransport::Reply reply;
        const char* shown;
        int creditNotes;
    };
    const Case cases[] = {
        {"success", FakeTransport::Reply::json(R"({"Balance":42.75})"), "$42.75", 1},
        {"failure", FakeTransport::Reply::status(500), "$42.75", 0},
        {"refused token", FakeTransport::Reply::status(401), nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        transport->on("GET", "rewards/card/balance", c.reply);
        // A new recorder for each case, so the notification count covers only this refresh.
        facadetest::NotificationRecorder notes({"user.oncreditupdate"});
        o.creditRefreshBtn->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
        EXPECT_TRUE(o.creditRefreshBtn->layer().animationForKey(HVDashboardVC_iphone::kCreditSpinKey));
        EXPECT_EQ(o.creditLabel->text(), "");
        settle();
        EXPECT_FALSE(o.creditRefreshBtn->layer().animationForKey(HVDashboardVC_iphone::kCreditSpinKey))
            << "the spin stops";
        EXPECT_EQ(notes.count("user.oncreditupdate"), c.creditNotes);
        if (c.shown)
            EXPECT_EQ(o.creditLabel->text(), c.shown);
    }
    EXPECT_EQ(facade->user()->userType(), User::kGuest) << "the refused token signed the customer out";
}

// At rest nothing covers the status bar band. Once scrolling brings the name or the messages
// button under that band, a fully opaque cover must lie in front of them.
TEST_F(DashboardDrawerTest, ScrolledContentNeverShowsUnderTheStatusBarsTexts) {
    ASSERT_TRUE(signIn(*facade, "Pro"));
    settle();
    showTabs();
    openDrawer();
    const auto& o = outlets();
    const platform::Rect statusBar(0, 0, HVDashboardVC_iphone::kDrawerWidth, platform::StatusBar::kHeight);
    // How opaque the cover is that lies in front of the content over the whole status bar's band (0:
    // none, the content shows there).
    auto coverOverStatusBar = [&]() -> double {
        const auto& views = drawer->view()->subviews();
        // Looks only at the subviews listed after the scroll view, from the last one backwards,
        // and takes the first visible view with an opaque background spanning the whole band.
        for (auto it = views.rbegin(); it != views.rend() && *it != o.mDashboardScrollView; ++it) {
            const auto& view = *it;
            const platform::Rect shown = view->convertRectToView(view->bounds(), nullptr);
            const bool spans = shown.x() <= 0 && shown.y() <= 0 && shown.maxX() >= statusBar.maxX() &&
                               shown.maxY() >= statusBar.maxY();
            if (!view->isHidden() && spans && view->backgroundColor().alpha() == 1)
                return view->alpha();
        }
        return 0;
    };
    struct Case {
        double offset;
        bool textUnderStatusBar;
    };
    // Offsets 0 and 8 leave the texts below the band; 30, 160 and 200 put at least one of them
    // under it.
    const Case cases[] = {{0, false}, {8, false}, {30, true}, {160, true}, {200, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        o.mDashboardScrollView->setContentOffset({0, c.offset});
        const platform::Rect name =
            o.mProfileNameLabel->convertRectToView(o.mProfileNameLabel->bounds(), nullptr);
        const platform::Rect messages =
            o.profileMessagesBtn->convertRectToView(o.profileMessagesBtn->bounds(), nullptr);
        const bool under = (name.y() < statusBar.maxY() && name.maxY() > 0) ||
                           (messages.y() < statusBar.maxY() && messages.maxY() > 0);
        // The geometry is checked too, so a layout change that moves the texts shows up as a
        // broken premise rather than a silent pass.
        EXPECT_EQ(under, c.textUnderStatusBar) << "the case's premise";
        if (under)
            EXPECT_DOUBLE_EQ(coverOverStatusBar(), 1) << "the header's texts show through the status bar";
        if (c.offset == 0)
            EXPECT_DOUBLE_EQ(coverOverStatusBar(), 0) << "at rest the header reaches under the status bar";
    }
}

// In both rounds, opening the drawer resets a scrolled offset of 80 to 0 and marks it appeared,
// not animating and past its first show. Closing it marks it disappeared.
TEST_F(DashboardDrawerTest, TheTabBarRunsTheDrawersAppearanceOnEveryOpening) {
    setUserType(User::kPro);
    showTabs();
    using Appearance = platform::ViewController::Appearance;
    EXPECT_NE(drawer->appearance(), Appearance::Appeared);
    facade->user()->setSaveTradesCount(5);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        outlets().mDashboardScrollView->setContentOffset({0, 80});
        openDrawer();
        EXPECT_EQ(drawer->appearance(), Appearance::Appeared);
        EXPECT_DOUBLE_EQ(outlets().mDashboardScrollView->contentOffset().y, 0);
        EXPECT_FALSE(drawer->isAnimating());
        EXPECT_FALSE(drawer->firstShow());
        tabs->showDashboard(false);
        advance(1);
        EXPECT_EQ(drawer->appearance(), Appearance::Disappeared);
    }
    // Registered on the first appearance: a later count notification updates the badge.
    facade->user()->setSaveTradesCount(9);
    platform::NotificationCenter::defaultCenter().post("SaveTradesUpdated");
    // The count notification, posted after both rounds, still reaches the drawer, which updates
    // the trades badge to 9.
    EXPECT_EQ(badgeLabel(*outlets().tradesBtn, HVDashboardVC_iphone::kTradesBadgeTag)->text(), "9");
}

} // namespace
