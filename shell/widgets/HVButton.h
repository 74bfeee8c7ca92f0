#pragma once
// The application's pressable button: its title in the brand face, its background and title darker
// while pressed and greyed out while disabled. The actions of its other targets run 0.2 s after
// their event, so that the pressed look shows before a screen changes. The colours of each state are
// taken once, when the button is made (or woken from a nib), from the colours it has then.
#include "platform/ui/Button.h"

class HVButton : public platform::Button {
public:
    static platform::Color disabledBackgroundColor() { return platform::Color::fromRGB255(227, 225, 225); }
    static platform::Color disabledTextColor() { return platform::Color::fromRGB255(177, 171, 167); }

    // initWithFrame: (then customInit).
    HVButton();
    explicit HVButton(const platform::Rect& frame, platform::ButtonType type = platform::ButtonType::Custom);
    std::string className() const override { return "HVButton"; }

    // The nib's wake-up, after it set the title, font and colours (initWithCoder: then customInit).
    void awakeFromNib() { customInit(); }
    // Puts a titled button in the brand face at its point size, takes the state colours and makes the
    // button its own target for touch-down and touch-up-inside. Running it again takes the colours anew.
    void customInit();

    void didTouchButton();
    void didEndTouch();

    void setHighlighted(bool highlighted) override;
    void setEnabled(bool enabled) override;

    platform::Color defaultBGColor() const { return m_defaultBGColor; }
    void setDefaultBGColor(const platform::Color& color) { m_defaultBGColor = color; }
    platform::Color selectedBGColor() const { return m_selectedBGColor; }
    void setSelectedBGColor(const platform::Color& color) { m_selectedBGColor = color; }
    platform::Color defaultTextColor() const { return m_defaultTextColor; }
    void setDefaultTextColor(const platform::Color& color) { m_defaultTextColor = color; }
    platform::Color selectedTextColor() const { return m_selectedTextColor; }
    void setSelectedTextColor(const platform::Color& color) { m_selectedTextColor = color; }

protected:
    void sendAction(const Action& action, const void* target, platform::ControlEvents events) override;

private:
    void showColors(const platform::Color& background, const platform::Color& text);

    platform::Color m_defaultBGColor;
    platform::Color m_selectedBGColor;
    platform::Color m_defaultTextColor;
    platform::Color m_selectedTextColor;
};
