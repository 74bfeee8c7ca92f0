#pragma once
// The paged cards that lie over a blurred picture of the program's screen: the hub's first-visit
// tutorial and the estimate's condition explainer. What they share: the view the picture is drawn
// from and the blur's tint.
#include "platform/ui/Color.h"

namespace platform {
class View;
} // namespace platform

namespace HVTradeBackdrop {

// The tint laid over the blurred picture.
platform::Color blurTint();

// The view that shows the program's screen as the customer sees it (with its bars) behind `root`:
// the root tab bar's view once loaded, else the top screen's view of `root`'s window, else that
// window. Before `root` is in a window, the key window stands for the program's screen. Null when
// there is none.
platform::View* programScreen(platform::View& root);

} // namespace HVTradeBackdrop
