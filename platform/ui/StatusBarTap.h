#pragma once
// What a tap on the status bar does: the one scroll view on screen that answers it goes back to the top
// of its content. A scroll view answers when its scrollsToTop is on and some of it shows: it and its
// ancestors not hidden nor transparent, and part of it inside every clipping ancestor and the window.
// With none, or with two or more answering, the tap does nothing (it cannot tell which one was meant).
#include <memory>

namespace platform {

class ScrollView;
class Window;

// The scroll view a status-bar tap would move in `window`, or null.
std::shared_ptr<ScrollView> statusBarTapTarget(Window& window);

// Scrolls that scroll view to its top; false when there is none.
bool scrollToTopForStatusBarTap(Window& window);

} // namespace platform
