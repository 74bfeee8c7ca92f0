/*
 * Helpers for the saved-trades bar, shared by the screens that show it. A screen calls make once
 * to build the button and chevron, update whenever the count may change to set the height
 * constraint and the title, and place during layout with the height it then uses. openSavedTrades
 * does the tap's navigation.
 */
#include "trade/HVSavedTradesBar.h"

#include "trade/HVTradeCenterSavedTradesVC_iphone.h"
#include "trade/HVTradeStyle.h"

#include "shell/HVTabBarController_iphone.h"
#include "shell/HVUtilsUI.h"

#include "core/service/ServiceFacade.h"
#include "core/service/User.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/TabBarController.h"

#include <cstdio>
#include <string>

namespace HVSavedTradesBar {

namespace {

constexpr double kChevronSide = 14;
constexpr double kChevronMargin = 15;

} // namespace

int savedTradesCount() {
    // Every saved quote, the expired ones too; the Trade tab's badge counts only the active ones.
    auto user = ServiceFacade::sharedInstance()->user();
    return user ? user->saveTradesCount() : 0;
}

void update(platform::Button& button, platform::LayoutConstraint& height, double fullHeight, int count) {
    // A count of zero or below collapses the bar through its height constraint and leaves the old
    // title in place.
    if (count < 1) {
        height.setConstant(0);
        return;
    }
    height.setConstant(fullHeight);
    // 48 characters hold the format with any int; e.g. a count of 3 gives "3 SAVED TRADES".
    char title[48];
    std::snprintf(title, sizeof title, kTitleFormat, count);
    button.setTitle(std::string(title), platform::ControlState::Normal);
    // The highlighted state gets the same title, so the text does not change while the bar is
    // pressed.
    button.setTitle(std::string(title), platform::ControlState::Highlighted);
}

Views make(const void* target, platform::Control::Action onTap) {
    Views bar;
    bar.button = tradestyle::makeRedButton("", 15);
    bar.button->layer().setCornerRadius(0);
    bar.button->setClipsToBounds(true);
    bar.button->addTarget(target, std::move(onTap), platform::ControlEvents::TouchUpInside);
    bar.chevron = std::make_shared<platform::ImageView>();
    bar.chevron->setImage(platform::Image::imageNamed("shop_row_chevron_white"));
    bar.chevron->setContentMode(platform::ContentMode::ScaleAspectFit);
    bar.chevron->setUserInteractionEnabled(false);
    bar.button->addSubview(bar.chevron);
    return bar;
}

void place(const Views& bar, double y, double width, double height) {
    bar.button->setFrame({{0, y}, {width, height}});
    // A height of 0 or less hides the button, so a collapsed bar takes no taps.
    bar.button->setHidden(height <= 0);
    // The chevron is 14 points square, 15 from the right end and centred vertically; e.g. width
    // 320 and height 44 put it at (291, 15).
    bar.chevron->setFrame(
        {{width - kChevronMargin - kChevronSide, (height - kChevronSide) / 2}, {kChevronSide, kChevronSide}});
}

bool openSavedTrades() {
    auto saved = platform::Storyboard::named(HVTradeCenterSavedTradesVC_iphone::kStoryboard)
                     .instantiateViewControllerWithIdentifier(HVTradeCenterSavedTradesVC_iphone::kIdentifier);
    auto tabs = HVUtilsUI::getRootTabBarController();
    auto navigation =
        tabs ? std::dynamic_pointer_cast<platform::NavigationController>(tabs->selectedViewController())
             : nullptr;
    // Either missing piece returns false before anything is pushed.
    if (!saved || !navigation)
        return false;
    navigation->pushViewController(saved, true);
    return true;
}

} // namespace HVSavedTradesBar
