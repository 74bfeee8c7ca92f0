/*
 * Paints the view's backdrop as two side-by-side gradient layers that meet at the horizontal
 * middle. Each named method only hands its pair of colours to addGradient, the first for the
 * middle and the second for the side edges.
 */
#include "shell/widgets/HVGradientView.h"

#include "platform/ui/GradientLayer.h"

void HVGradientView::genericGradient() {
    addGradient(platform::Color::fromRGB255(55, 63, 77), platform::Color::fromRGB255(86, 99, 119));
}

void HVGradientView::pcGradient() {
    addGradient(platform::Color::fromRGB255(56, 101, 109), platform::Color::fromRGB255(75, 121, 129));
}

void HVGradientView::nintendoGradient() {
    addGradient(platform::Color::fromRGB255(0, 149, 202), platform::Color::fromRGB255(0, 189, 255));
}

void HVGradientView::sonyGradient() {
    addGradient(platform::Color::fromRGB255(13, 41, 118), platform::Color::fromRGB255(25, 82, 156));
}

void HVGradientView::microsoftGradient() {
    addGradient(platform::Color::fromRGB255(14, 106, 12), platform::Color::fromRGB255(24, 133, 22));
}

void HVGradientView::addGradient(const platform::Color& centre, const platform::Color& edge) {
    const double width = frame().width();
    const double height = frame().height();
    // The left half runs from the centre out to the left edge, the right half to the right edge.
    auto left = platform::GradientLayer::create();
    left->setColors({centre, edge});
    // Running from x = 1 to x = 0 in the layer's unit space puts the centre colour at this layer's
    // right side, which is the view's middle.
    left->setStartPoint({1, 0.5});
    left->setEndPoint({0, 0.5});
    left->setFrame(platform::Rect(0, 0, width / 2, height));
    layer().insertSublayerBelow(left, nullptr);
    auto right = platform::GradientLayer::create();
    right->setColors({centre, edge});
    right->setStartPoint({0, 0.5});
    right->setEndPoint({1, 0.5});
    // Placed at the left layer's width: in a 320-point-wide view the left layer covers 0 to 160
    // and the right one 160 to 320, with no gap or overlap.
    right->setFrame(platform::Rect(left->frame().width(), 0, width / 2, height));
    layer().insertSublayerBelow(right, nullptr);
}
