#pragma once
// The red "N SAVED TRADES" bar over the Trade Center's landing and hub: hidden (height 0) without
// saved trades, else at its full height with the count in its title; a tap opens the saved trades.
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutConstraint.h"

#include <memory>

namespace HVSavedTradesBar {

inline constexpr const char* kTitleFormat = "%i SAVED TRADES";

// The signed-in member's saved trades; 0 for a guest.
int savedTradesCount();
void update(platform::Button& button, platform::LayoutConstraint& height, double fullHeight, int count);

// The bar's button (square, its title set by update) with a white chevron at its right end; `onTap`
// runs on every tap, `target` being the screen that owns it.
struct Views {
    std::shared_ptr<platform::Button> button;
    std::shared_ptr<platform::ImageView> chevron;
};
Views make(const void* target, platform::Control::Action onTap);
// Across `width` at `y`, `height` tall (hidden at 0), the chevron near the right end.
void place(const Views& bar, double y, double width, double height);

// Pushes the saved trades onto the selected tab's stack; false when there is no stack to push on.
bool openSavedTrades();

} // namespace HVSavedTradesBar
