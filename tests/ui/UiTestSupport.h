#pragma once
// A fixture for view tests: a fresh window, and the platform singletons (keyboard, status bar, device,
// named images, pasteboard) put back between tests.
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/OwedCompletions.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <memory>

namespace uitest {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Keyboard::shared().reset();
        // What an earlier test left posted was dropped with the run loop's tasks.
        platform::OwedCompletions::reset();
        window = std::make_shared<platform::Window>();
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        platform::Keyboard::shared().reset();
        platform::StatusBar::shared().reset();
        platform::Device::current().reset();
        platform::Pasteboard::general().reset();
        window.reset();
    }
    static void advance(double seconds) { platform::RunLoop::main().advance(seconds); }

    std::shared_ptr<platform::Window> window;
};

} // namespace uitest
