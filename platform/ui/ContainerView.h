#pragma once
// The root view of a container controller: it hands layout to its owner.
#include "platform/ui/View.h"

#include <functional>

namespace platform {

class ContainerView : public View {
public:
    explicit ContainerView(const Rect& frame) : View(frame) {}
    std::string className() const override { return "ContainerView"; }
    void setLayoutHandler(std::function<void()> handler) { m_layout = std::move(handler); }
    void layoutSubviews() override {
        if (m_layout)
            m_layout();
        else
            View::layoutSubviews();
    }

private:
    std::function<void()> m_layout;
};

} // namespace platform
