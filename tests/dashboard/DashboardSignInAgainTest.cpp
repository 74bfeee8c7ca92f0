// Signing out through the drawer and in again: every tab's bar shows the member's credit only over
// the home screen, and each title keeps clear of the bar's buttons. With HV_LOOKS_DIR set, each tab
// is kept there as drawn to look at.
#include "DashboardTestSupport.h"

#include "app/HVFeatureScenes.h"
#include "platform/render/ViewRenderer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace dashboardtest;
using platform::FakeTransport;
using platform::Rect;

// Drawn: in a window, and neither it nor anything around it hidden or clear.
bool drawn(const std::shared_ptr<platform::View>& view) {
    // A null view, or one not attached to any window, counts as not drawn.
    if (!view || !view->window())
        return false;
    // Walks up the superview chain to the root, so one hidden or fully transparent ancestor hides
    // the view even when its own flags are set to show it.
    for (const platform::View* v = view.get(); v; v = v->superview())
        if (v->isHidden() || v->alpha() <= 0)
            return false;
    return true;
}

// Converting to nullptr gives window coordinates, so a title and a button from different subviews
// can be compared directly.
Rect inWindow(const platform::View& view) {
    return view.convertRectToView(view.bounds(), nullptr);
}

class DashboardSignInAgainTest : public DashboardFixture {
protected:
    // Does nothing unless HV_LOOKS_DIR is set and non-empty; the window is laid out first so the
    // PNG, at scale 2.0, shows the current state.
    void keepPicture(const std::string& name) {
        const char* folder = std::getenv("HV_LOOKS_DIR");
        if (!folder || !*folder)
            return;
        shell.window->layoutIfNeeded();
        platform::ViewRenderer::writePng(*shell.window, std::filesystem::path(folder) / (name + ".png"), 2.0);
    }
};

TEST_F(DashboardSignInAgainTest, EveryTabsBarShowsTheCreditOnlyOverTheHomeScreenAndKeepsItsTitleClear) {
    registerFeatureScenes();
    // The balance 42.5 is what the home tab's credit label must show as "$42.50" after signing in
    // again.
    transport->on("GET", "rewards/card/balance", FakeTransport::Reply::json(R"({"Balance":42.5})"));
    ASSERT_TRUE(signIn(*facade, "Pro"));
    settle();
    showTabs();
    const std::size_t count = tabs->viewControllers().size();
    // Each tab is selected once before signing out, so every tab's screen has been shown before
    // the second sign-in.
    for (std::size_t index = 0; index < count; ++index) {
        tabs->setSelectedIndex(index);
        advance(1);
    }
    tabs->setSelectedIndex(0);
    advance(1);

    openDrawer();
    tap(outlets().signOutBtn);
    // Confirms the sign-out alert; the guest check below proves the sign-out went through.
    ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("Yes"));
    advance(2);
    ASSERT_EQ(facade->user()->userType(), User::kGuest);
    ASSERT_TRUE(signIn(*facade, "Pro"));
    settle();
    advance(1);

    for (std::size_t index = 0; index < count; ++index) {
        tabs->setSelectedIndex(index);
        advance(1);
        // Whether the tab counts as home is decided only by the class name of the root of its
        // stack.
        auto nav = std::dynamic_pointer_cast<HVNavigationController>(tabs->viewControllers().at(index));
        ASSERT_TRUE(nav);
        const std::string root = nav->viewControllers().front()->className();
        SCOPED_TRACE(root);
        keepPicture("signed-in-again-" + std::to_string(index));
        const bool home = root == "HVHomeVC_iphone";
        // The credit view must be drawn exactly when the tab is home, and hidden on every other
        // tab.
        EXPECT_EQ(drawn(nav->creditView()), home);
        if (home) {
            ASSERT_TRUE(nav->creditLbl());
            EXPECT_EQ(nav->creditLbl()->text(), "$42.50");
            continue;
        }
        const auto& bar = nav->navigationBar();
        ASSERT_TRUE(drawn(bar));
        auto* item = bar->topItem();
        ASSERT_TRUE(item);
        // The title to check is the item's custom title view if it has one, otherwise the bar's
        // own title label.
        const std::shared_ptr<platform::View> title =
            item->titleView() ? item->titleView()
                              : std::static_pointer_cast<platform::View>(bar->titleLabel());
        ASSERT_TRUE(drawn(title));
        const Rect titleFrame = inWindow(*title);
        // Buttons that are not drawn are skipped; a failed check prints both horizontal ranges in
        // window coordinates.
        for (const auto& button :
             {std::static_pointer_cast<platform::View>(nav->userBtn()), nav->getSearchIconView()})
            if (drawn(button))
                EXPECT_FALSE(titleFrame.intersects(inWindow(*button)))
                    << "title " << titleFrame.minX() << ".." << titleFrame.maxX() << " over a button at "
                    << inWindow(*button).minX() << ".." << inWindow(*button).maxX();
    }
}

} // namespace
