#pragma once
// A horizontal two-layer gradient in the colours of a platform maker: darkest along the vertical centre
// line, lighter towards both sides. Each call adds two layers sized to the view's frame at that moment.
#include "platform/ui/View.h"

class HVGradientView : public platform::View {
public:
    using View::View;
    std::string className() const override { return "HVGradientView"; }

    void genericGradient();
    void pcGradient();
    void nintendoGradient();
    void sonyGradient();
    void microsoftGradient();

private:
    void addGradient(const platform::Color& centre, const platform::Color& edge);
};
