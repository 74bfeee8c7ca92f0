#pragma once
// A view with a soft drop shadow one point below it, renewed at every layout pass.
#include "platform/ui/View.h"

class ShadowedView : public platform::View {
public:
    using View::View;
    std::string className() const override { return "ShadowedView"; }

    void layoutSubviews() override;
};
