#pragma once
// A fixture for the shared widgets: a key window (from the view tests) with the scene registry and
// the brand-font table put back between tests, and helpers to tap through the view tree.
#include "ui/UiTestSupport.h"

#include "platform/ui/FontTable.h"
#include "platform/ui/SceneRegistry.h"

namespace widgettest {

class WidgetTest : public uitest::UiTest {
protected:
    void TearDown() override {
        platform::SceneRegistry::shared().reset();
        platform::FontTable::shared().reload();
        uitest::UiTest::TearDown();
    }
    // Adds the view to the window at its frame.
    template <typename T> std::shared_ptr<T> show(std::shared_ptr<T> view) {
        window->addSubview(view);
        window->layoutIfNeeded();
        return view;
    }
    // The centre of a view in window coordinates.
    static platform::Point centreOf(const platform::View& view) {
        return view.convertPointToView(view.bounds().center(), nullptr);
    }
};

} // namespace widgettest
