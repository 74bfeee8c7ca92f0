// The avatar picker: the 43 names, a tap that makes the avatar the profile's (posted once, the
// lower-case name to analytics), the chosen avatar tapped again, the save bar, the avatar marked by its
// name after a restart, and the grid's entrance.
#include "rewards-lists/ListsTestSupport.h"

#include "core/service/Profile.h"
#include "rewards/HVAvatarCollectCell.h"
#include "rewards/HVSelectAvatarVC_iphone.h"

#include "platform/render/ViewRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutConstraint.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

class AvatarPickerTest : public liststest::ListsFixture {
protected:
    // Opens the picker the way the drawer's avatar entry does, through handleSelectAvatarBtn.
    std::shared_ptr<HVSelectAvatarVC_iphone> openPicker() {
        return openFromDrawer<HVSelectAvatarVC_iphone>(&HVDashboardVC_iphone::handleSelectAvatarBtn);
    }
    // Calls the grid's selection handler directly for that item of section 0. It then advances the
    // clock a second and pumps, so the choice's animation and posts have run before any check.
    void choose(HVSelectAvatarVC_iphone& screen, int index) {
        screen.collectionViewDidSelectItemAtIndexPath(*screen.avatarCollectionView(), {0, index});
        platform::RunLoop::main().advance(1);
        pump();
    }
    // Null when the grid has no cell for that item; callers assert on it.
    std::shared_ptr<HVAvatarCollectCell> cell(HVSelectAvatarVC_iphone& screen, int index) {
        return std::dynamic_pointer_cast<HVAvatarCollectCell>(
            screen.avatarCollectionView()->cellForItemAtIndexPath({0, index}));
    }
    // Collects, in queue order, the avatar field of each queued Profile_AvatarSelected event;
    // other events are skipped.
    std::vector<std::string> avatarEvents() const {
        std::vector<std::string> names;
        for (const auto& event : AnalyticsEventQueue::shared().queuedEvents())
            if (event.contains("event") && event["event"] == "Profile_AvatarSelected")
                names.push_back(event["data"]["avatar"].get<std::string>());
        return names;
    }
    // Counts the Avatar_Updated notifications posted while action runs; the observer token is held
    // until the count is returned.
    int countPosts(const std::function<void()>& action) {
        int posted = 0;
        auto token = platform::NotificationCenter::defaultCenter().addObserver(
            "Avatar_Updated", std::function<void()>([&posted] { ++posted; }));
        action();
        return posted;
    }
};

TEST_F(AvatarPickerTest, TheGridHoldsTheFortyThreeNamesInOrder) {
    const auto names = HVSelectAvatarVC_iphone::makeAvatarNames();
    // The names come in three runs. v3_01 to v3_15 sit at 0 to 14, eight v2 avatars at 15 to 22,
    // and avatar_icon_01 to avatar_icon_20 at 23 to 42: 15 + 8 + 20 = 43. The samples check each
    // run's edges.
    ASSERT_EQ(names.size(), 43u);
    const std::pair<std::size_t, const char*> expected[] = {{0, "avatar_icon_v3_01"},
                                                            {14, "avatar_icon_v3_15"},
                                                            {15, "avatar_icon_v2_01"},
                                                            {23, "avatar_icon_01"},
                                                            {42, "avatar_icon_20"}};
    for (const auto& [index, name] : expected) {
        EXPECT_EQ(names[index], name) << index;
        // Each sampled name must also load a picture.
        EXPECT_TRUE(platform::Image::imageNamed(name)) << "our artwork for " << name;
    }
}

TEST_F(AvatarPickerTest, ATapSetsTheAvatarPostsOnceAndSendsTheLowerCaseName) {
    auto screen = openPicker();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), "AVATAR");
    EXPECT_EQ(screen->avatarNames().size(), 43u);
    // Before any choice the save bar sits one bar height below its place.
    EXPECT_EQ(screen->saveBtnViewBottomConstraint()->constant(), -HVSelectAvatarVC_iphone::kSaveBarHeight)
        << "the save bar waits below the edge";
    // Cleared so only this test's avatar events are counted.
    AnalyticsEventQueue::shared().removeAllEvents();
    const int posted = countPosts([&] { choose(*screen, 15); });
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(screen->selectedIndex(), 15);
    auto profile = user()->profile();
    // Index 15 is the first v2 avatar.
    EXPECT_EQ(profile->getAvatarImageName(), "avatar_icon_v2_01");
    EXPECT_EQ(profile->avatar(), platform::Image::imageNamed("avatar_icon_v2_01"));
    EXPECT_EQ(screen->userCurrentAvaterImageView()->image(), profile->avatar());
    EXPECT_EQ(screen->saveBtnViewBottomConstraint()->constant(), 0) << "the save bar slid up";
    EXPECT_EQ(avatarEvents(), (std::vector<std::string>{"avatar_icon_v2_01"}));

    // The chosen avatar tapped again: only its breadcrumb.
    const int again = countPosts([&] { choose(*screen, 15); });
    // A second tap on the same avatar posts nothing and queues no new analytics event.
    EXPECT_EQ(again, 0);
    EXPECT_EQ(avatarEvents().size(), 1u);

    // Another one unselects the first.
    choose(*screen, 0);
    // After index 0 is chosen, only its cell is highlighted, and the event list gains
    // avatar_icon_v3_01.
    auto first = cell(*screen, 15);
    auto chosen = cell(*screen, 0);
    ASSERT_TRUE(first);
    ASSERT_TRUE(chosen);
    EXPECT_FALSE(first->avatarSelectedImage()->isHighlighted());
    EXPECT_TRUE(chosen->avatarSelectedImage()->isHighlighted());
    EXPECT_EQ(avatarEvents(), (std::vector<std::string>{"avatar_icon_v2_01", "avatar_icon_v3_01"}));
}

TEST_F(AvatarPickerTest, SavingPostsAgainAndLeavesForTheDrawer) {
    auto screen = openPicker();
    ASSERT_TRUE(screen);
    choose(*screen, 3);
    const int posted = countPosts([&] {
        // Saving posts Avatar_Updated once more; the two-second advance lets the picker fade
        // before the stack is checked.
        screen->onUpdateAvatarAction();
        platform::RunLoop::main().advance(2);
        pump();
    });
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(rewardsTab()->viewControllers().size(), 1u) << "the picker faded away";
    EXPECT_TRUE(tabBar->isDashBoardShowing()) << "opened from the drawer on a root screen";
    // Index 3, chosen above, is avatar_icon_v3_04.
    EXPECT_EQ(user()->profile()->avatar(), platform::Image::imageNamed("avatar_icon_v3_04"));
}

// The avatar the profile names is marked, also when its picture was restored from storage after a
// restart (another picture object than the grid's).
TEST_F(AvatarPickerTest, TheProfilesAvatarIsMarkedByItsNameAlsoAfterARestart) {
    struct Case {
        const char* name;
        const char* avatarName;
        bool restoredCopy;
        int marked;
    };
    // A restored copy is built from the original's PNG data, so it is another picture object, and
    // the marking must follow the name: 1 for v3_02 and 6 for v3_07. avatar_default is not in the
    // grid, so nothing is marked (-1).
    const Case cases[] = {
        {"chosen in this run", "avatar_icon_v3_02", false, 1},
        {"restored after a restart", "avatar_icon_v3_02", true, 1},
        {"a later avatar of the grid", "avatar_icon_v3_07", true, 6},
        {"the default avatar", "avatar_default", false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto profile = user()->profile();
        const auto original = platform::Image::imageNamed(c.avatarName);
        ASSERT_TRUE(original);
        profile->updateAvatarImageName(c.avatarName);
        profile->setAvatar(c.restoredCopy
                               ? platform::Image::imageWithData(original->pngData(), original->scale())
                               : original);
        auto screen = openPicker();
        ASSERT_TRUE(screen);
        // Laid out so the cells at 1 and 6 exist to be checked.
        screen->avatarCollectionView()->layoutIfNeeded();
        EXPECT_EQ(screen->selectedIndex(), c.marked);
        // Cells 1 and 6 cover every case's marked index; each must be highlighted exactly when it
        // is the marked one.
        for (int index : {1, 6}) {
            auto shown = cell(*screen, index);
            ASSERT_TRUE(shown) << index;
            EXPECT_EQ(shown->avatarSelectedImage()->isHighlighted(), index == c.marked) << index;
        }
        popToHome();
    }
}

// The grid's entrance on the virtual clock: every cell starts one grid height below its place and
// rises over 0.65 s, the first after 0.1 s and each next one 0.1 s later; the drawn picture follows.
TEST_F(AvatarPickerTest, TheGridRisesCellByCellOnTheClock) {
    showRewardsTab();
    auto drawer = tabBar->getDashboard();
    ASSERT_TRUE(drawer);
    drawer->view();
    tabBar->showDashboard(true);
    platform::RunLoop::main().advance(1);
    // The clock just before the tap; each moment below is measured from here.
    const double start = platform::Clock::shared().monotonicNow();
    drawer->handleSelectAvatarBtn();
    shell.window->layoutIfNeeded();
    auto screen = std::dynamic_pointer_cast<HVSelectAvatarVC_iphone>(rewardsTab()->topViewController());
    ASSERT_TRUE(screen);
    auto& grid = *screen->avatarCollectionView();
    // The grid's height is how far each cell starts below its place.
    const double drop = grid.frame().height();
    ASSERT_GT(drop, 0);

    enum Place { Below, Rising, InPlace };
    // Compares the drawn top with the cell's own top. One drop lower is Below, within half a point
    // is InPlace, and anything else is Rising; -1 means the item has no cell.
    const auto placeOf = [&](int index) {
        auto shownCell = cell(*screen, index);
        if (!shownCell)
            return -1;
        const double shown = shownCell->presentationFrame().y();
        const double own = shownCell->frame().y();
        if (std::abs(shown - own - drop) < 0.5)
            return static_cast<int>(Below);
        if (std::abs(shown - own) < 0.5)
            return static_cast<int>(InPlace);
        return static_cast<int>(Rising);
    };
    // How much of the cell's own place the drawn grid covers with something other than its white.
    const auto inkAt = [&](int index) {
        // Drawn at scale 1 so pixel coordinates match the cell's points.
        auto picture = platform::ViewRenderer::snapshot(*screen->view(), 1.0);
        const auto place =
            grid.convertRectToView(grid.frameForItemAtIndexPath({0, index}), screen->view().get());
        int ink = 0;
        for (int y = static_cast<int>(place.y()); y < static_cast<int>(place.maxY()); ++y)
            for (int x = static_cast<int>(place.x()); x < static_cast<int>(place.maxX()); ++x) {
                const auto colour = picture->pixelColor(x, y);
                // A pixel counts as ink when its red, green and blue sum under 2.7, so white and
                // near-white are left out.
                if (colour.red() + colour.green() + colour.blue() < 2.7)
                    ++ink;
            }
        return ink;
    };
    struct Moment {
        double at;
        std::vector<int> places; // of cells 0, 1, 2 and 5
    };
    // Cell i rises from 0.1·(i+1) s to that plus 0.65 s. Cell 0 runs 0.1 to 0.75, cell 1 0.2 to
    // 0.85, cell 2 0.3 to 0.95 and cell 5 0.6 to 1.25. So at 0.5 cell 5 has not started, at 0.8
    // only cell 0 has landed, and at 1.0 cell 5 still rises.
    const Moment moments[] = {
        {0.05, {Below, Below, Below, Below}},        {0.15, {Rising, Below, Below, Below}},
        {0.50, {Rising, Rising, Rising, Below}},     {0.80, {InPlace, Rising, Rising, Rising}},
        {1.00, {InPlace, InPlace, InPlace, Rising}}, {2.00, {InPlace, InPlace, InPlace, InPlace}},
    };
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.at);
        // Advances by what remains up to start plus at, so time spent on earlier checks does not
        // shift later moments.
        platform::RunLoop::main().advance(start + moment.at - platform::Clock::shared().monotonicNow());
        EXPECT_EQ((std::vector<int>{placeOf(0), placeOf(1), placeOf(2), placeOf(5)}), moment.places);
        if (moment.places[0] == Below)
            EXPECT_EQ(inkAt(0), 0) << "nothing drawn yet where the first avatar goes";
        if (moment.places[0] == InPlace)
            EXPECT_GT(inkAt(0), 100) << "the first avatar drawn in its place";
    }

    // Cells dragged into view by hand just appear.
    const auto middle = grid.convertRectToView(grid.bounds(), nullptr);
    // The drag starts 10 points above the grid's bottom; ten moves of 60 points over 0.2 s drag
    // 600 points up, bringing the last avatar, 42, into view.
    const platform::Point from{middle.x() + middle.width() / 2, middle.maxY() - 10};
    shell.window->touchDown(1, from);
    for (int step = 1; step <= 10; ++step) {
        platform::RunLoop::main().advance(0.02);
        shell.window->touchMove(1, {from.x, from.y - step * 60});
    }
    shell.window->layoutIfNeeded();
    EXPECT_TRUE(grid.isDragging());
    // A cell brought in by the drag is already at its place, with no rise.
    EXPECT_EQ(placeOf(42), static_cast<int>(InPlace)) << "offset " << grid.contentOffset().y;
    // Lifting the finger ends the drag.
    shell.window->touchUp(1, {from.x, from.y - 600});
}

} // namespace
