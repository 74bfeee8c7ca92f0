/*
 * Declares a switch of fixed size with optional tints that fall back to defaults while unset, and
 * a private thumb view.
 */
#pragma once
// An on/off switch (51 x 31 points). A tap flips it and sends value-changed.
#include "platform/ui/Control.h"

namespace platform {

class Switch : public Control {
public:
    static constexpr double kWidth = 51;
    static constexpr double kHeight = 31;

    Switch();
    explicit Switch(const Rect& frame);
    std::string className() const override { return "Switch"; }

    bool isOn() const { return m_on; }
    void setOn(bool on, bool animated = false);
    // With no tint set this returns the built-in colour; setting nullopt restores it.
    Color onTintColor() const { return m_onTint.value_or(Color(0.3, 0.85, 0.39, 1)); }
    void setOnTintColor(std::optional<Color> color);
    Color thumbTintColor() const { return m_thumbTint.value_or(Color::whiteColor()); }
    void setThumbTintColor(std::optional<Color> color);

    // Ignores the offered size: fitting always gives 51 x 31.
    Size sizeThatFits(Size size) const override { return {kWidth, kHeight}; }
    void endTracking(const Touch* touch, const Event& event) override;
    void layoutSubviews() override;
    void draw(GraphicsContext& context, const Rect& rect) override;

private:
    Rect thumbFrame() const;
    bool m_on = false;
    std::optional<Color> m_onTint;
    std::optional<Color> m_thumbTint;
    std::shared_ptr<View> m_thumb;
};

} // namespace platform
