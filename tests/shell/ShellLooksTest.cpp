// How the shell looks as drawn: the selected tab stands out in both looks of the tab bar, the
// navigation bar's title keeps clear of the bar's buttons, the cart-and-search buttons sit on the
// bar's own colour with its divider running under them, badges sit beside their icons, and the
// splash shows the wordmark once. Checked on rendered pixels. With HV_LOOKS_DIR set, the pictures
// are kept there to look at.
#include "facade/FacadeTestSupport.h"
#include "shell/ShellTestSupport.h"

#include "core/util/HVUtils.h"
#include "platform/foundation/Bundle.h"
#include "platform/render/ViewRenderer.h"
#include "platform/services/FakePushService.h"
#include "platform/services/PushClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Window.h"
#include "shell/HVNavigationController.h"
#include "shell/HVPlaceholderVC.h"
#include "shell/HVShellScenes.h"
#include "shell/HVTabBarController_iphone.h"
#include "shell/HVUtilsUI.h"
#include "shell/SplashViewController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using platform::Color;
using platform::Rect;
using platform::ViewController;

constexpr double kScale = 2.0;

// Relative luminance and contrast ratio as the accessibility guidelines define them.
double luminance(const Color& c) {
    auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}
double contrast(const Color& a, const Color& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
double difference(const Color& a, const Color& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The pixels of `area` (window points) in a rendering at kScale.
struct Pixels {
    platform::ImagePtr image;
    template <typename F> void each(const Rect& area, F f) const {
        const int x0 = static_cast<int>(std::ceil(area.minX() * kScale));
        const int x1 = static_cast<int>(std::floor(area.maxX() * kScale));
        const int y0 = static_cast<int>(std::ceil(area.minY() * kScale));
        const int y1 = static_cast<int>(std::floor(area.maxY() * kScale));
        for (int y = std::max(0, y0); y < std::min(y1, image->pixelHeight()); ++y)
            for (int x = std::max(0, x0); x < std::min(x1, image->pixelWidth()); ++x)
                f(x, y, image->pixelColor(x, y));
    }
    Color at(double x, double y) const {
        return image->pixelColor(static_cast<int>(x * kScale), static_cast<int>(y * kScale));
    }
};

class ShellLooksTest : public facadetest::FacadeFixture {
protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        facade = startFacade();
        platform::Bundle::configure(testsupport::sourceDir() / "resources");
        platform::Image::clearNamedImageCache();
        pushDefaults = platform::UserDefaults::inMemory();
        platform::PushClient::setShared(std::make_shared<platform::PushClient>(
            *pushDefaults, std::make_shared<platform::FakePushService>()));
        platform::SceneRegistry::shared().reset();
        registerShellScenes();
        window = std::make_shared<platform::Window>();
        window->makeKeyAndVisible();
        platform::Application::shared().addWindow(window.get());
    }

    void TearDown() override {
        advance(1);
        ViewController::setRootViewController(*window, nullptr);
        tabs.reset();
        platform::Application::shared().removeWindow(window.get());
        window.reset();
        platform::SceneRegistry::shared().reset();
        platform::PushClient::setShared(nullptr);
        platform::StatusBar::shared().reset();
        platform::Image::clearNamedImageCache();
        FacadeFixture::TearDown();
    }

    static void advance(double seconds) { platform::RunLoop::main().advance(seconds); }

    void showTabs() {
        tabs = std::dynamic_pointer_cast<HVTabBarController_iphone>(
            HVUtilsUI::getMainStoryboard().instantiateViewControllerWithIdentifier(
                "HVTabBarController_iphone"));
        ASSERT_TRUE(tabs);
        ViewController::setRootViewController(*window, tabs);
        advance(1);
    }

    void select(std::size_t index) {
        tabs->setSelectedIndex(index);
        advance(1);
    }

    std::shared_ptr<HVNavigationController> tab(std::size_t index) const {
        return std::dynamic_pointer_cast<HVNavigationController>(tabs->viewControllers().at(index));
    }

    Pixels render(const std::string& keepAs = "") {
        window->layoutIfNeeded();
        Pixels pixels{platform::ViewRenderer::snapshot(*window, kScale)};
        if (const char* folder = std::getenv("HV_LOOKS_DIR"); folder && *folder && !keepAs.empty())
            pixels.image->writePng(std::filesystem::path(folder) / (keepAs + ".png"));
        return pixels;
    }

    static Rect inWindow(const platform::View& view) {
        return view.convertRectToView(view.bounds(), nullptr);
    }

    std::shared_ptr<platform::ImageView> tabIcon(std::size_t index) const {
        auto button = tabs->tabBar()->buttonAtIndex(index);
        if (!button)
            return nullptr;
        // The image view that shows the item's picture for its state.
        const auto& item = tabs->viewControllers().at(index)->tabBarItem();
        const auto picture = index == tabs->selectedIndex() ? item.selectedImage() : item.image();
        for (const auto& subview : button->subviews())
            if (auto icon = std::dynamic_pointer_cast<platform::ImageView>(subview);
                icon && icon->image() == picture)
                return picture ? icon : nullptr;
        return nullptr;
    }

    std::shared_ptr<ServiceFacade> facade;
    std::unique_ptr<platform::UserDefaults> pushDefaults;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<HVTabBarController_iphone> tabs;
};

// MARK: Tab bar

TEST_F(ShellLooksTest, TheSelectedTabsIconStandsOutOnItsOwnGroundInBothLooks) {
    showTabs();
    struct Case {
        std::size_t selected;
        std::size_t other; // an item that is not selected, for the bar's own ground
        const char* look;
    };
    const Case cases[] = {{0, 2, "home"}, {1, 0, "other"}, {2, 4, "other"}, {3, 1, "other"}, {4, 3, "other"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("tab " + std::to_string(c.selected) + ", " + c.look + " look");
        select(c.selected);
        auto icon = tabIcon(c.selected);
        auto otherIcon = tabIcon(c.other);
        ASSERT_TRUE(icon && otherIcon);
        const Rect area = inWindow(*icon);
        const Pixels shown = render("tabs-" + std::to_string(c.selected));
        // The ground: the bar without these two items' icons and titles.
        auto selectedTitle = tabs->tabBar()->titleLabelAtIndex(c.selected);
        auto otherTitle = tabs->tabBar()->titleLabelAtIndex(c.other);
        for (auto view : std::initializer_list<std::shared_ptr<platform::View>>{icon, otherIcon,
                                                                                selectedTitle, otherTitle})
            view->setHidden(true);
        const Pixels ground = render();
        for (auto view : std::initializer_list<std::shared_ptr<platform::View>>{icon, otherIcon,
                                                                                selectedTitle, otherTitle})
            view->setHidden(false);

        // The icon's own pixels are where hiding it changes the picture; each must contrast with
        // the ground it covers.
        std::vector<double> ratios;
        double strongest = 0;
        shown.each(area, [&](int x, int y, const Color& drawn) {
            strongest = std::max(strongest, difference(drawn, ground.image->pixelColor(x, y)));
        });
        ASSERT_GT(strongest, 0.3) << "the icon is invisible on its ground";
        shown.each(area, [&](int x, int y, const Color& drawn) {
            const Color under = ground.image->pixelColor(x, y);
            if (difference(drawn, under) >= strongest * 0.6)
                ratios.push_back(contrast(drawn, under));
        });
        EXPECT_GE(median(ratios), 3.0) << "icon against its ground";

        // Something plainly visible lies behind the selected item that the bar does not show behind
        // another: its ground, pixel by pixel, against that of an item that is not selected.
        const Rect selectedItem =
            tabs->tabBar()->convertRectToView(tabs->tabBar()->frameForItemAtIndex(c.selected), nullptr);
        const Rect otherItem =
            tabs->tabBar()->convertRectToView(tabs->tabBar()->frameForItemAtIndex(c.other), nullptr);
        int marked = 0, all = 0;
        ground.each(selectedItem, [&](int x, int y, const Color& colour) {
            const int ox =
                x + static_cast<int>(std::lround((otherItem.minX() - selectedItem.minX()) * kScale));
            ++all;
            if (difference(colour, ground.image->pixelColor(ox, y)) > 0.4)
                ++marked;
        });
        EXPECT_GT(marked, all / 20) << "the selected item is not marked";
    }
}

// MARK: Navigation bar

TEST_F(ShellLooksTest, TheBarTitleKeepsClearOfTheBarsButtonsAndIsCutWithAnEllipsis) {
    showTabs();
    struct Case {
        const char* title;
        bool pushed; // on a pushed screen (back button) rather than the tab's root (drawer, cart, search)
    };
    const Case cases[] = {
        {"SHOP", false},
        {"STORES", false},
        {"A TITLE FAR TOO LONG FOR THE BAR OF ANY PHONE", false},
        {"WW", true},
        {"ANOTHER TITLE THAT WILL NEVER FIT BESIDE THE BACK BUTTON", true},
    };
    int shot = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        select(1);
        auto nav = tab(1);
        ASSERT_TRUE(nav);
        nav->popToRootViewControllerAnimated(false);
        advance(1);
        std::shared_ptr<ViewController> screen = nav->viewControllers().front();
        if (c.pushed) {
            screen = std::make_shared<ViewController>();
            nav->pushViewController(screen, false);
            advance(1);
        }
        screen->setTitle(c.title);
        advance(0.1);
        render("bar-" + std::to_string(shot++));

        const auto& bar = nav->navigationBar();
        const auto& title = bar->titleLabel();
        ASSERT_FALSE(title->isHidden());
        const Rect titleFrame = inWindow(*title);
        // What the bar holds besides its title, as drawn.
        std::vector<Rect> buttons;
        auto visible = [](const std::shared_ptr<platform::View>& view) {
            for (const platform::View* v = view.get(); v; v = v->superview())
                if (v->isHidden())
                    return false;
            return view != nullptr;
        };
        if (visible(nav->userBtn()))
            buttons.push_back(inWindow(*nav->userBtn()));
        if (visible(nav->getSearchIconView()))
            buttons.push_back(inWindow(*nav->getSearchIconView()));
        if (visible(nav->currBackView()))
            buttons.push_back(inWindow(*nav->currBackView()));
        ASSERT_EQ(buttons.size(), c.pushed ? 1u : 2u);
        for (const auto& button : buttons)
            EXPECT_FALSE(titleFrame.intersects(button))
                << "title " << titleFrame.minX() << ".." << titleFrame.maxX() << " over a button at "
                << button.minX() << ".." << button.maxX();

        const double textWidth = platform::TextLayout::lineWidth(c.title, title->font());
        if (textWidth <= titleFrame.width()) {
            // A title that fits stands in the middle of the bar when the buttons leave room for that.
            const double barMiddle = inWindow(*bar).midX();
            if (titleFrame.width() >= textWidth && std::abs(titleFrame.midX() - barMiddle) > 0.5)
                EXPECT_TRUE(textWidth / 2 > barMiddle - titleFrame.minX() ||
                            textWidth / 2 > titleFrame.maxX() - barMiddle)
                    << "a short title is off the middle for no reason";
        } else {
            EXPECT_EQ(title->lineBreakMode(), platform::LineBreakMode::TruncateTail);
            EXPECT_EQ(title->numberOfLines(), 1);
        }
    }
}

TEST_F(ShellLooksTest, TheBarsTitleFaceIsACondensedSansFace) {
    // (That the family is installed is checked with the other brand fonts.)
    const platform::Font title = platform::Font::fontWithName("ZavediVudavudezIV-Orar", 22);
    const platform::Font book = platform::Font::fontWithName("SolidoHV-Book", 22);
    EXPECT_EQ(title.face().family.find("Serif"), std::string::npos) << title.face().family;
    // The same word takes less room than in the book face, bold as it is.
    EXPECT_GE(title.face().weight, 700);
    EXPECT_LT(platform::TextLayout::lineWidth("STORE LOCATOR", title),
              platform::TextLayout::lineWidth("STORE LOCATOR", book));
}

TEST_F(ShellLooksTest, TheCartAndSearchButtonsSitOnTheBarsOwnColourAboveItsDivider) {
    showTabs();
    for (std::size_t index : {1u, 3u}) {
        SCOPED_TRACE("tab " + std::to_string(index));
        select(index);
        auto nav = tab(index);
        ASSERT_TRUE(nav && nav->getSearchIconView() && !nav->getSearchIconView()->isHidden());
        const Pixels pixels = render();
        const Rect container = inWindow(*nav->getSearchIconView());
        const Rect bar = inWindow(*nav->navigationBar());
        // Beside the buttons, and in the container's corner away from its icons.
        const Color barColour = pixels.at(container.minX() - 30, bar.minY() + 2);
        const Color containerColour = pixels.at(container.minX() + 1, container.minY() + 1);
        EXPECT_LT(difference(barColour, containerColour), 0.02);
        const Color expected = HVUtilsUI::uiColor(HVUtils::NavBarOffWhiteColor());
        EXPECT_LT(difference(barColour, expected), 0.02);
        // The divider under the bar runs on under the buttons.
        const double dividerY = bar.maxY() + 0.25;
        const Color dividerBeside = pixels.at(container.minX() - 30, dividerY);
        const Color dividerUnder = pixels.at(container.midX(), dividerY);
        EXPECT_GT(difference(dividerBeside, barColour), 0.05) << "no divider under the bar";
        EXPECT_LT(difference(dividerBeside, dividerUnder), 0.02) << "the divider stops at the buttons";
    }
}

TEST_F(ShellLooksTest, BadgesSitBesideTheirIconsRatherThanOverThem) {
    struct Case {
        const char* icon;
        Rect button;
        Rect badge; // where the bar puts the badge in the button's space
    };
    auto badge = platform::Image::imageNamed("red_badge_circle");
    ASSERT_TRUE(badge);
    const double w = badge->size().width, h = badge->size().height;
    const Case cases[] = {
        {"icon_drawer_gray", {0, 0, 44, 44}, {44 - w / 2 - 5, 2, w, h}},
        {"icon_drawer_white", {0, 0, 44, 44}, {44 - w / 2 - 5, 2, w, h}},
        {"icon_nav_cart_red", {0, 0, 44, 44}, {44 - w - 2, 2, w, h}},
        {"icon_cart_accent", {0, 0, 44, 44}, {44 - w - 2, 2, w, h}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.icon);
        auto image = platform::Image::imageNamed(c.icon);
        ASSERT_TRUE(image);
        ASSERT_EQ(image->size(), c.button.size);
        int covered = 0;
        const double scale = image->pixelWidth() / image->size().width;
        for (int y = 0; y < image->pixelHeight(); ++y)
            for (int x = 0; x < image->pixelWidth(); ++x)
                if (image->pixelColor(x, y).alpha() > 0.3 &&
                    c.badge.insetBy(0.5, 0.5).contains({x / scale, y / scale}))
                    ++covered;
        EXPECT_EQ(covered, 0) << "pixels of the icon under its badge";
    }
}

// MARK: Placeholder pages

TEST_F(ShellLooksTest, APlaceholdersLongNameBreaksWithoutAHyphen) {
    // Capital I's only: upright strokes, so a dash drawn at a break shows as the one wide dark run.
    const std::string name(90, 'I');
    auto page = HVPlaceholderVC::create(name, "HVSomethingVC_iphone");
    ViewController::setRootViewController(*window, page);
    advance(1);
    auto label = shelltest::findLabel(*page->view(), name);
    ASSERT_TRUE(label);
    const Pixels pixels = render("placeholder");
    int widest = 0;
    const Rect area = inWindow(*label);
    for (int y = static_cast<int>(area.minY() * kScale); y < static_cast<int>(area.maxY() * kScale); ++y) {
        int run = 0;
        for (int x = static_cast<int>(area.minX() * kScale); x < static_cast<int>(area.maxX() * kScale);
             ++x) {
            const Color c = pixels.image->pixelColor(x, y);
            run = c.red() + c.green() + c.blue() < 2.4 ? run + 1 : 0;
            widest = std::max(widest, run);
        }
    }
    EXPECT_GT(widest, 0) << "the name is drawn";
    // An upright stroke is about 4 pixels wide; a dash at a break runs for twice that.
    EXPECT_LE(widest, 6) << "a dash at a line break";
}

// MARK: Splash

TEST_F(ShellLooksTest, TheSplashShowsTheWordmarkOnce) {
    auto splash = SplashViewController::create();
    ViewController::setRootViewController(*window, splash);
    advance(1);
    auto logo = splash->view()->subviews().size() > 1
                    ? std::dynamic_pointer_cast<platform::ImageView>(splash->view()->subviews()[1])
                    : nullptr;
    ASSERT_TRUE(logo && logo->image()) << "the logo image view";
    const Rect logoArea = inWindow(*logo);
    const Pixels pixels = render("splash");
    // The wordmark is white on the red artwork: white pixels stand only where the logo is.
    int whiteInLogo = 0, whiteElsewhere = 0;
    const Rect screen = window->bounds();
    const Rect upper(0, 0, screen.width(), screen.height() - 60); // above the version lines
    pixels.each(upper, [&](int x, int y, const Color& c) {
        if (c.red() > 0.9 && c.green() > 0.9 && c.blue() > 0.9)
            ++(logoArea.contains({x / kScale, y / kScale}) ? whiteInLogo : whiteElsewhere);
    });
    EXPECT_GT(whiteInLogo, 200) << "the logo's wordmark";
    EXPECT_EQ(whiteElsewhere, 0) << "a second wordmark outside the logo";
}

} // namespace
