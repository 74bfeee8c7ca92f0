#pragma once
// A percentage ring: a grey 50-point circle with a coloured ring over the given fraction of it, drawn
// in over half a second, centred in the view.
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

class HVCircleFillView : public platform::View {
public:
    static constexpr double kDiameter = 50;
    static constexpr double kAnimationDuration = 0.5;
    static constexpr const char* kAnimationKey = "drawCircleAnimation";

    using View::View;
    std::string className() const override { return "HVCircleFillView"; }

    // `percent` from 0 to 1. Each call adds a track and a ring.
    void loadPercent(float percent, const platform::Color& color);
    // A 1 x 1 point image of the colour.
    static platform::ImagePtr imageWithColor(const platform::Color& color);
};
