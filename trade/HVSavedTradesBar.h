#pragma once
// The red "N SAVED TRADES" bar over the Trade Center's landing and hub: hidden (height 0) without
// saved trades, else at its full height with the count in its title.
#include "platform/ui/Button.h"
#include "platform/ui/LayoutConstraint.h"

namespace HVSavedTradesBar {

inline constexpr const char* kTitleFormat = "%i SAVED TRADES";

// The signed-in member's saved trades; 0 for a guest.
int savedTradesCount();
void update(platform::Button& button, platform::LayoutConstraint& height, double fullHeight, int count);

} // namespace HVSavedTradesBar
