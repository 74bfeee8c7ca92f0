#pragma once
// For screens that place their views themselves from their constraint constants: the root view that
// runs the screen's layout on every layout pass (a change of size, a slide, a redraw), and the
// constraints that only hold a constant the screen's layout reads and writes.
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <utility>

namespace HVSceneLayout {

class RootView : public platform::View {
public:
    RootView(const platform::Rect& frame, std::function<void()> layout)
        : platform::View(frame), m_layout(std::move(layout)) {}
    void layoutSubviews() override {
        platform::View::layoutSubviews();
        if (m_layout)
            m_layout();
    }

private:
    std::function<void()> m_layout;
};

// A root view that runs `layout` on `screen` at every pass, for as long as the screen lives.
template <class Screen>
std::shared_ptr<RootView> rootViewFor(const std::shared_ptr<Screen>& screen, const platform::Rect& frame,
                                      void (Screen::*layout)()) {
    std::weak_ptr<Screen> weak = screen;
    return std::make_shared<RootView>(frame, [weak, layout] {
        if (auto alive = weak.lock())
            ((*alive).*layout)();
    });
}

// A constraint on `item` holding `constant`, left inactive: the screen's own layout reads it, and the
// default placement against the superview must not apply it.
std::shared_ptr<platform::LayoutConstraint> layoutOnly(const std::shared_ptr<platform::View>& item,
                                                       platform::LayoutAttribute attribute, double constant,
                                                       const char* identifier);

} // namespace HVSceneLayout
