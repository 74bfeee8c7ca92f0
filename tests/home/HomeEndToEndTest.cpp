// End to end: the program launched headless against the local sample services. The first run's
// coach mark is closed with a tap, the home screen shows the services' banners with their drawn
// pictures, three letters of a sample product list it among the suggestions, and choosing it reaches
// the search screen. The home screen is drawn to PNG (the README's picture).
#include "HomeTestSupport.h"
#include "shell/SampleServicesLaunch.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/render/ViewRenderer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "shell/HVTabBarController_iphone.h"
#include "shell/HVUtilsUI.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

using namespace hometest;
using platform::RunLoop;

platform::Point centreOf(const platform::View& view) {
    return view.convertPointToView({view.bounds().width() / 2, view.bounds().height() / 2}, nullptr);
}

TEST(HomeEndToEndTest, TheServicesBannersShowAndAChosenSuggestionReachesTheSearchScreen) {
    searchLog().clear();
    HVTutorialVC_iphone::forgetSharedStateForTesting();
    auto& defaults = platform::UserDefaults::standard();
    for (const char* key : {"SettingSetup", HVTutorialVC_iphone::kStateKey})
        defaults.removeObjectForKey(key);
    shelltest::SampleServicesLaunch program;
    program.coachMarksSeen = false; // a first run
    ASSERT_TRUE(program.started()) << program.services.failure();
    program.configure();
    // The search screen comes with the shop; its double stands over the placeholder.
    platform::SceneRegistry::shared().registerScene("Popup~iphone", "Pop_Up_Search_ID",
                                                    [] { return std::make_shared<SearchDouble>(); });
    ASSERT_TRUE(program.launch());
    platform::Window& window = *program.delegate->window();
    auto tabs = HVUtilsUI::getRootTabBarController();
    ASSERT_TRUE(tabs);
    auto home = std::dynamic_pointer_cast<HVHomeVC_iphone>(
        std::dynamic_pointer_cast<platform::NavigationController>(tabs->viewControllers().at(0))
            ->viewControllers()
            .front());
    ASSERT_TRUE(home);

    // The services' three banners, each with its own drawn picture (not a tile, not the placeholder).
    const bool pictured = RunLoop::main().runUntil(
        [&] {
            const auto& promos = home->promos();
            return !home->showsDefaultPromos() && promos.size() == 3 &&
                   std::all_of(promos.begin(), promos.end(),
                               [](const auto& promo) { return promo->image(); });
        },
        30.0);
    ASSERT_TRUE(pictured) << home->promos().size()
                          << " banners, built-in ones: " << home->showsDefaultPromos();
    RunLoop::main().advance(0.6);
    EXPECT_FALSE(program.delegate->splash());
    EXPECT_EQ(home->collectionView()->numberOfItemsInSection(0), 3);
    EXPECT_EQ(home->homePageControl()->numberOfPages(), 3);
    EXPECT_EQ(home->callToActionButton()->titleForState({}).value_or(""), "TRADE NOW");
    std::vector<platform::ImagePtr> pictures;
    for (const auto& promo : home->promos()) {
        EXPECT_GT(promo->image()->size().width, 100) << promo->imgURL();
        EXPECT_EQ(std::count(pictures.begin(), pictures.end(), promo->image()), 0) << promo->imgURL();
        pictures.push_back(promo->image());
    }

    // The first run's coach mark lies over everything until a tap anywhere.
    auto overlay = HVTutorialVC_iphone::sharedOverlay();
    ASSERT_TRUE(overlay);
    ASSERT_EQ(overlay->view()->superview(), &window);
    window.tap({160, 300});
    RunLoop::main().advance(0.6);
    EXPECT_EQ(overlay->view()->superview(), nullptr);
    EXPECT_TRUE(defaults.dictionaryForKey(HVTutorialVC_iphone::kStateKey)
                    .value_or(platform::Json::object())
                    .value(HVTutorialVC_iphone::kSeenHome, false));

    // The README's picture: HV_SCREENSHOT=docs/screenshot.png ctest -R HomeEndToEnd
    testsupport::TempDir folder("hvhome");
    const auto picture = folder.path() / "home.png";
    ASSERT_TRUE(platform::ViewRenderer::writePng(window, picture, 2.0));
    if (const char* keep = std::getenv("HV_SCREENSHOT"); keep && *keep)
        std::filesystem::copy_file(picture, keep, std::filesystem::copy_options::overwrite_existing);

    // Three letters of a sample product list it; choosing it opens the search screen with it.
    window.tap(centreOf(*home->searchBarTextField()));
    RunLoop::main().advance(0.5);
    ASSERT_TRUE(home->searchBarTextField()->isEditing());
    ASSERT_TRUE(home->typeAheadVC()) << "the list comes with the keyboard";
    window.insertText("Sta");
    auto list = home->typeAheadVC();
    const auto starfall = [&] {
        const auto& titles = list->results();
        return std::find(titles.begin(), titles.end(), "Starfall Drift") - titles.begin();
    };
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] { return starfall() < static_cast<long>(list->results().size()); }, 30.0))
        << "suggestions: " << platform::text::join(list->results(), ", ");
    RunLoop::main().advance(0.3);
    EXPECT_GT(home->typeAHeadViewHeightConstraint()->constant(), 0) << "the suggestions show";
    const auto row = static_cast<int>(starfall());
    list->tableView()->userSelectRowAtIndexPath({0, row});
    RunLoop::main().advance(0.5);
    EXPECT_EQ(searchLog(), std::vector<std::string>{"search:Starfall Drift||"});
    auto navigation = home->navigationController();
    ASSERT_TRUE(navigation);
    EXPECT_EQ(navigation->topViewController()->className(), "HVSearchVC_iphone");

    HVActivityIndicator::sharedInstance()->removeActivityIndicator();
    HVTutorialVC_iphone::forgetSharedStateForTesting();
    searchLog().clear();
}

} // namespace
