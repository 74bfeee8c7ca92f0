#pragma once
// A value between a minimum and a maximum, set by dragging the thumb. While dragging it sends value-changed
// on every move (continuous) or once at the end; the end of a drag sends touch-up-inside, touch-up-outside
// or touch-cancel like any control.
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"

namespace platform {

class Slider : public Control {
public:
    Slider();
    explicit Slider(const Rect& frame);
    std::string className() const override { return "Slider"; }

    double value() const { return m_value; }
    void setValue(double value, bool animated = false);
    double minimumValue() const { return m_minimum; }
    void setMinimumValue(double value);
    double maximumValue() const { return m_maximum; }
    void setMaximumValue(double value);
    bool isContinuous() const { return m_continuous; }
    void setContinuous(bool continuous) { m_continuous = continuous; }
    Color minimumTrackTintColor() const { return m_minimumTint.value_or(tintColor()); }
    void setMinimumTrackTintColor(std::optional<Color> color);
    Color maximumTrackTintColor() const { return m_maximumTint.value_or(Color::withWhite(0.72)); }
    void setMaximumTrackTintColor(std::optional<Color> color);
    void setThumbImage(ImagePtr image, ControlState state);
    ImagePtr thumbImageForState(ControlState state) const;
    void setMinimumTrackImage(ImagePtr image, ControlState state);
    void setMaximumTrackImage(ImagePtr image, ControlState state);

    Rect trackRect() const;
    Rect thumbRect() const;

    Size sizeThatFits(Size size) const override { return {size.width > 0 ? size.width : 118, 31}; }
    bool beginTracking(const Touch& touch, const Event& event) override;
    bool continueTracking(const Touch& touch, const Event& event) override;
    void endTracking(const Touch* touch, const Event& event) override;
    void draw(GraphicsContext& context, const Rect& rect) override;

private:
    Size thumbSize() const;
    double valueForX(double x) const;

    double m_value = 0;
    double m_minimum = 0;
    double m_maximum = 1;
    bool m_continuous = true;
    double m_grabOffset = 0;
    std::optional<Color> m_minimumTint;
    std::optional<Color> m_maximumTint;
    ImagePtr m_thumbImage;
    ImagePtr m_highlightedThumbImage;
    ImagePtr m_minimumTrackImage;
    ImagePtr m_maximumTrackImage;
};

} // namespace platform
