// The tab bar beside the drawer: closing the drawer with a tap on the dimmed tab view, or coming back
// from a screen the drawer opened, leaves the tab bar on screen and working, whatever a screen did
// with the bar before.
#include "DashboardTestSupport.h"

#include "platform/ui/TabBar.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace dashboardtest;

class DashboardTabBarTest : public DashboardFixture {
protected:
    void SetUp() override {
        DashboardFixture::SetUp();
        setUserType(User::kPro);
        showTabs();
    }

    // A customer's tap on the dimmed strip right of the open drawer.
    void tapTheDimmedStrip() {
        shell.window->tap({305, 300});
        advance(1);
    }

    // Back with the navigation bar's back arrow, as from a screen the drawer opened.
    void goBack() {
        auto navigation = std::dynamic_pointer_cast<HVNavigationController>(tabs->selectedViewController());
        ASSERT_TRUE(navigation);
        navigation->handleNavBarBack();
        advance(1);
    }

    ::testing::AssertionResult tabBarWorks(std::size_t selected) {
        const auto& bar = tabs->tabBar();
        const platform::Rect window = shell.window->bounds();
        const platform::Rect shown = bar->convertRectToView(bar->bounds(), nullptr);
        if (tabs->isTabBarHidden() || bar->isHidden() || shown.maxY() != window.maxY() ||
            shown.height() != platform::TabBar::kHeight)
            return ::testing::AssertionFailure() << "the tab bar is not on screen";
        const platform::Rect content = tabs->selectedViewController()->view()->frame();
        if (content.maxY() != bar->frame().y())
            return ::testing::AssertionFailure()
                   << "the screen reaches under the tab bar to " << content.maxY();
        // A tap on another tab selects it.
        const std::size_t other = selected == 1 ? 3 : 1;
        const platform::Rect tab = bar->convertRectToView(bar->frameForItemAtIndex(other), nullptr);
        shell.window->tap({tab.midX(), tab.midY()});
        advance(1);
        if (tabs->selectedIndex() != other)
            return ::testing::AssertionFailure() << "a tap on tab " << other << " did not select it";
        return ::testing::AssertionSuccess();
    }
};

TEST_F(DashboardTabBarTest, TheTabBarIsBackAndWorksAfterTheDrawerClosesByTheDimmedStrip) {
    struct Case {
        const char* name;
        std::size_t tab;
        // Leaves the drawer open on the tab.
        std::function<void()> before;
    };
    const Case cases[] = {
        {"just opened", 0, [&] { openDrawer(); }},
        {"the bar hidden by a screen and shown again by the tab's own screen", 4,
         [&] {
             // As the rewards catalogue hides the whole bar and the rewards home shows it again.
             tabs->setTabBarHidden(true);
             tabs->tabBar()->setHidden(false);
             openDrawer();
         }},
        {"the same on the home tab", 0,
         [&] {
             tabs->setTabBarHidden(true);
             tabs->tabBar()->setHidden(false);
             openDrawer();
         }},
        {"back from settings", 1,
         [&] {
             openDrawer();
             drawer->handleSettingsBtn();
             advance(1);
             goBack();
         }},
        {"back from about", 1,
         [&] {
             openDrawer();
             drawer->handleAboutBtn();
             advance(1);
             goBack();
         }},
        {"back from messages", 3,
         [&] {
             openDrawer();
             drawer->handleMessagesBtn(outlets().profileMessagesBtn.get());
             advance(1);
             goBack();
             openDrawer();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tabs->setSelectedIndex(c.tab);
        advance(1);
        ASSERT_TRUE(tabBarWorks(c.tab)) << "before";
        tabs->setSelectedIndex(c.tab);
        advance(1);
        c.before();
        ASSERT_TRUE(tabs->isDashBoardShowing());
        tapTheDimmedStrip();
        ASSERT_FALSE(tabs->isDashBoardShowing());
        EXPECT_DOUBLE_EQ(tabs->view()->frame().x(), 0);
        EXPECT_TRUE(tabBarWorks(c.tab));
        selectedStack()->popToRootViewControllerAnimated(false);
        advance(1);
    }
}

} // namespace
