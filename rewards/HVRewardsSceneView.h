#pragma once
// The root view of a rewards screen that lays its views out from its own constraint constants: every
// layout pass (a change of size, an animated change of constants) runs the screen's layout.
#include "platform/ui/View.h"

#include <functional>
#include <utility>

class HVRewardsSceneView : public platform::View {
public:
    explicit HVRewardsSceneView(const platform::Rect& frame, std::function<void()> layout)
        : View(frame), m_layout(std::move(layout)) {}
    void layoutSubviews() override {
        View::layoutSubviews();
        if (m_layout)
            m_layout();
    }

private:
    std::function<void()> m_layout;
};
