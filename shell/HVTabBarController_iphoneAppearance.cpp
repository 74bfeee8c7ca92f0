// The tab bar's two looks: the dark see-through bar over the Home tab, the white bar elsewhere.
#include "core/util/HVUtils.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "shell/HVTabBarController_iphone.h"
#include "shell/HVUtilsUI.h"

#include <array>

using platform::ControlState;
using platform::Image;
using platform::ImagePtr;
using platform::TitleTextAttributes;

namespace {

using ImagePair = std::array<const char*, 2>; // image, selected image
using ItemImages = std::array<ImagePair, HVTabBarController_iphone::kTabCount>;

// Titles are assigned by position: the i-th controller in viewControllers() gets kTitles[i]. With
// fewer tabs the extra titles go unused; with more tabs, the extra ones keep their own titles.
constexpr std::array<const char*, HVTabBarController_iphone::kTabCount> kTitles = {"Home", "Shop", "Trade",
                                                                                   "Stores", "Rewards"};
// Each pair is (normal image, selected image) for the tab at the same index. setupTabbarAppearance
// applies this set once, before handleTabbarAppearance picks a look for the selected tab.
const ItemImages kSetupImages = {{{"icon_home_red.png", "icon_home_red.png"},
                                  {"icon_shop_accent.png", "icon_shop_white.png"},
                                  {"icon_trade_accent.png", "icon_trade_white.png"},
                                  {"icon_stores_accent.png", "icon_stores.white.png"},
                                  {"icon_rewards_accent.png", "icon_rewards_white.png"}}};
// On the dark Home look every tab shows the same image whether selected or not, so only the title
// colours mark the selection. The Home tab's image is the same in all three sets.
const ItemImages kHomeLookImages = {{{"icon_home_red.png", "icon_home_red.png"},
                                     {"icon_shop_accent.png", "icon_shop_accent.png"},
                                     {"icon_trade_accent.png", "icon_trade_accent.png"},
                                     {"icon_stores_accent.png", "icon_stores_accent.png"},
                                     {"icon_rewards_accent.png", "icon_rewards_accent.png"}}};
// On the white look each tab has its own normal and selected image.
const ItemImages kOtherLookImages = {{{"icon_home_red.png", "icon_home_white.png"},
                                      {"icon_shop_red.png", "icon_shop_white.png"},
                                      {"icon_trade_red.png", "icon_trade_white.png"},
                                      {"icon_stores_red.png", "icon_stores_white.png"},
                                      {"icon_rewards_red.png", "icon_rewards_white.png"}}};
// The cap insets keep the image's edges unstretched when resizableImage fits it to the whole bar
// or to one item's frame.
constexpr platform::EdgeInsets kBarCapInsets{10, 5, 10, 5};

platform::Font itemFont() {
    return platform::Font::fontWithName("SolidoHV-Book", 12);
}

platform::Color redColor() {
    return HVUtilsUI::uiColor(HVUtils::RedColor());
}

platform::Color selectedGrey() {
    return platform::Color::fromRGB255(160, 160, 160);
}

// Images are drawn as they are, not recoloured by the bar's tint. A name that finds no image
// yields nullptr, which is passed to the item as is.
ImagePtr originalImage(const char* name) {
    auto image = Image::imageNamed(name);
    return image ? image->imageWithRenderingMode(Image::RenderingMode::AlwaysOriginal) : nullptr;
}

// An empty name yields nullptr without a lookup. So clearing backgroundImageName, as the Home look
// does, clears the background view's image on the next applyTabBarLook.
ImagePtr resizableImage(const std::string& name) {
    auto image = name.empty() ? nullptr : Image::imageNamed(name);
    return image ? image->resizableImageWithCapInsets(kBarCapInsets) : nullptr;
}

void applyImages(const std::vector<std::shared_ptr<platform::ViewController>>& tabs,
                 const ItemImages& images) {
    // Stops at the shorter of the two lists, so a tab count other than kTabCount never reads past
    // the table.
    for (std::size_t i = 0; i < tabs.size() && i < images.size(); ++i) {
        auto& item = tabs[i]->tabBarItem();
        item.setImage(originalImage(images[i][0]));
        item.setSelectedImage(originalImage(images[i][1]));
    }
}

} // namespace

// Records the starting look: a translucent black bar, a white selected tint and titles raised 3
// points. It also gives every item its title and its fonts, with white for normal and grey for
// selected. handleTabbarAppearance later replaces the images and some title colours, but never the
// titles.
void HVTabBarController_iphone::setupTabbarAppearance() {
    const auto& tabs = viewControllers();
    m_tabBarLook.titlePositionAdjustment = {0, -3};
    m_tabBarLook.translucent = true;
    m_tabBarLook.tintColor = platform::Color::whiteColor();
    m_tabBarLook.barStyle = 1;
    for (std::size_t i = 0; i < tabs.size() && i < kTitles.size(); ++i) {
        auto& item = tabs[i]->tabBarItem();
        item.setTitle(kTitles[i]);
        item.setTitleTextAttributes(TitleTextAttributes{itemFont(), platform::Color::whiteColor()},
                                    ControlState::Normal);
        item.setTitleTextAttributes(TitleTextAttributes{itemFont(), selectedGrey()}, ControlState::Selected);
    }
    applyImages(tabs, kSetupImages);
    applyTabBarLook();
}

// Home is decided by identity: only the first controller, compared by address, gets the dark look.
// Any other controller, and any controller when the tab list is empty, gets the white look.
void HVTabBarController_iphone::handleTabbarAppearance(platform::ViewController& controller) {
    const auto& tabs = viewControllers();
    const bool home = !tabs.empty() && tabs.front().get() == &controller;
    // Both looks use the same selection mark image.
    m_tabBarLook.selectionIndicatorImageName = "nav_selected.png";
    if (home) {
        m_tabBarLook.translucent = true;
        m_tabBarLook.barStyle = 1;
        // With barTintColor reset, applyTabBarLook falls back on barStyle 1 and, being
        // translucent, paints the bar black at alpha 0.85.
        m_tabBarLook.barTintColor.reset();
        m_tabBarLook.backgroundImageName.clear();
        applyImages(tabs, kHomeLookImages);
        // Only the Home item's Selected colour and the other items' Normal colour are set here.
        // States not set keep what earlier calls gave them: the other items' Selected grey from
        // setup, or the Home item's Normal red left by the white look.
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            auto& item = tabs[i]->tabBarItem();
            if (i == 0)
                item.setTitleTextAttributes(TitleTextAttributes{itemFont(), redColor()},
                                            ControlState::Selected);
            else
                item.setTitleTextAttributes(TitleTextAttributes{itemFont(), platform::Color::whiteColor()},
                                            ControlState::Normal);
        }
    } else {
        // barStyle is left as it was, but the explicit white barTintColor takes precedence in
        // applyTabBarLook, giving an opaque white bar.
        m_tabBarLook.translucent = false;
        m_tabBarLook.barTintColor = platform::Color::whiteColor();
        m_tabBarLook.backgroundImageName = "nav_bg_ios7.png";
        applyImages(tabs, kOtherLookImages);
        for (const auto& tab : tabs)
            tab->tabBarItem().setTitleTextAttributes(TitleTextAttributes{itemFont(), redColor()},
                                                     ControlState::Normal);
    }
    applyTabBarLook();
}

// Shows the recorded look on the platform's bar: its colours, and image views for the background
// and the selection mark, kept behind the tab buttons and out of the way of touches.
void HVTabBarController_iphone::applyTabBarLook() {
    // Colour precedence: an explicit barTintColor wins. Otherwise style 1 gives black and any
    // other style near-white, at alpha 0.85 or 0.9 when translucent and opaque otherwise.
    platform::TabBar& bar = *tabBar();
    const auto& look = m_tabBarLook;
    if (look.barTintColor)
        bar.setBarTintColor(*look.barTintColor);
    else if (look.barStyle == 1)
        bar.setBarTintColor(platform::Color(0, 0, 0, look.translucent ? 0.85 : 1));
    else
        bar.setBarTintColor(platform::Color::withWhite(0.97, look.translucent ? 0.9 : 1));
    if (look.tintColor)
        bar.setSelectedTintColor(*look.tintColor);

    // The two image views are made on the first call and reused after. Both have touches turned
    // off, so taps reach the item buttons. The background goes in at index 0, behind every other
    // bar subview, and the mark goes directly above it.
    if (!m_barBackgroundView) {
        m_barBackgroundView = std::make_shared<platform::ImageView>();
        m_barBackgroundView->setUserInteractionEnabled(false);
        bar.insertSubview(m_barBackgroundView, 0);
    }
    m_barBackgroundView->setImage(resizableImage(look.backgroundImageName));
    // The frame is read from the bar's bounds on each call, so a resized bar is followed only when
    // a look is applied again.
    m_barBackgroundView->setFrame(bar.bounds());

    if (!m_selectionIndicatorView) {
        m_selectionIndicatorView = std::make_shared<platform::ImageView>();
        m_selectionIndicatorView->setUserInteractionEnabled(false);
        bar.insertSubviewAbove(m_selectionIndicatorView, m_barBackgroundView.get());
    }
    m_selectionIndicatorView->setImage(resizableImage(look.selectionIndicatorImageName));
    placeSelectionIndicator();
}

void HVTabBarController_iphone::placeSelectionIndicator() {
    // Covers the selected item's frame as the platform bar reports it. This does nothing until
    // applyTabBarLook has made the view, and a later selection needs another call to move the
    // mark.
    if (m_selectionIndicatorView)
        m_selectionIndicatorView->setFrame(tabBar()->frameForItemAtIndex(selectedIndex()));
}
