#pragma once
// A window for the shared widgets, with the platform singletons they touch (status bar, keyboard,
// scenes, the shared overlays) put back between tests.
#include "shell/widgets/HVActivityIndicator.h"
#include "shell/widgets/HVNoDataView.h"
#include "shell/widgets/HVTableViewController.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Device.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <memory>

namespace overlaytest {

class OverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Keyboard::shared().reset();
        window = std::make_shared<platform::Window>();
        window->makeKeyAndVisible();
        HVTableViewController::setStaggerAccumulator(0);
    }
    void TearDown() override {
        // The overlays live for the whole process: each test leaves them unshown.
        HVActivityIndicator::sharedInstance()->removeActivityIndicator();
        HVNoDataView::sharedInstance()->removeNoDataView();
        platform::Keyboard::shared().reset();
        platform::StatusBar::shared().reset();
        platform::Device::current().reset();
        window.reset();
    }
    static void advance(double seconds) { platform::RunLoop::main().advance(seconds); }

    // A plain view of the given frame on the window.
    std::shared_ptr<platform::View> addView(const platform::Rect& frame) {
        auto view = std::make_shared<platform::View>(frame);
        window->addSubview(view);
        return view;
    }

    std::shared_ptr<platform::Window> window;
};

// How many subviews of `view` are the given overlay.
inline int countOf(const platform::View& view, const platform::View* overlay) {
    int n = 0;
    for (const auto& subview : view.subviews())
        n += subview.get() == overlay ? 1 : 0;
    return n;
}

} // namespace overlaytest
