#include "trade/HVSavedTradesBar.h"

#include "core/service/ServiceFacade.h"
#include "core/service/User.h"

#include <cstdio>
#include <string>

namespace HVSavedTradesBar {

int savedTradesCount() {
    auto user = ServiceFacade::sharedInstance()->user();
    return user ? user->saveTradesCount() : 0;
}

void update(platform::Button& button, platform::LayoutConstraint& height, double fullHeight, int count) {
    if (count < 1) {
        height.setConstant(0);
        return;
    }
    height.setConstant(fullHeight);
    char title[48];
    std::snprintf(title, sizeof title, kTitleFormat, count);
    button.setTitle(std::string(title), platform::ControlState::Normal);
    button.setTitle(std::string(title), platform::ControlState::Highlighted);
}

} // namespace HVSavedTradesBar
