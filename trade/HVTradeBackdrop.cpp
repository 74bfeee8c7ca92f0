/*
 * Holds the backdrop's shared parts: the tint laid over the blurred picture, and the search for
 * the view the picture is drawn from.
 */
#include "trade/HVTradeBackdrop.h"

#include "shell/HVTabBarController_iphone.h"
#include "shell/HVUtilsUI.h"

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace HVTradeBackdrop {

platform::Color blurTint() {
    // A near-white tint at 70% opacity.
    return platform::Color(252 / 255.0, 251 / 255.0, 251 / 255.0, 0.7);
}

platform::View* programScreen(platform::View& root) {
    platform::View* source = nullptr;
    if (auto tabs = HVUtilsUI::getRootTabBarController(); tabs && tabs->isViewLoaded())
        source = tabs->view().get();
    platform::Window* window = root.window() ? root.window() : platform::Window::keyWindow();
    if (!source && window) {
        auto top = platform::ViewController::rootViewController(*window);
        // Uses the top screen's view only once it is loaded; otherwise it falls back to the window
        // itself.
        source = top && top->isViewLoaded() ? top->view().get() : window;
    }
    return source;
}

} // namespace HVTradeBackdrop
