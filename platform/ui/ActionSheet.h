#pragma once
// A sheet of choices rising from the bottom of the key window: an optional title, a destructive
// button, other buttons and a cancel button, with a delegate told the chosen index. Indexes: the
// destructive button first when there is one, then the others, then cancel. It rises and leaves with the
// short animation of OverlayTransition. Like an alert it is alert-level (View::isAlertLevel).
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class ActionSheet;
class Button;
class Label;

class ActionSheetDelegate {
public:
    virtual ~ActionSheetDelegate() = default;
    virtual void actionSheetClickedButtonAtIndex(ActionSheet&, int buttonIndex) {}
    virtual void actionSheetDidDismissWithButtonIndex(ActionSheet&, int buttonIndex) {}
};

class ActionSheet : public View {
public:
    ActionSheet(std::string title, std::weak_ptr<ActionSheetDelegate> delegate,
                std::optional<std::string> cancelButtonTitle,
                std::optional<std::string> destructiveButtonTitle,
                std::vector<std::string> otherButtonTitles);
    std::string className() const override { return "ActionSheet"; }

    const std::string& title() const { return m_title; }
    int numberOfButtons() const { return static_cast<int>(m_titles.size()); }
    std::string buttonTitleAtIndex(int index) const;
    int cancelButtonIndex() const { return m_cancelIndex; }
    int destructiveButtonIndex() const { return m_destructiveIndex; }
    void setHandler(std::function<void(ActionSheet&, int)> handler) { m_handler = std::move(handler); }

    // Shows over the key window (the view only says where it came from).
    void showInView(View* view);
    bool isVisible() const { return m_visible; }
    void dismissWithClickedButtonIndex(int buttonIndex, bool animated);
    std::shared_ptr<Button> buttonAtIndex(int index) const;

    static std::shared_ptr<ActionSheet> visibleSheet();
    // Taps the button of that title on the sheet on screen; false when none.
    static bool pressButtonWithTitle(const std::string& title);

    void layoutSubviews() override;

private:
    std::string m_title;
    std::weak_ptr<ActionSheetDelegate> m_delegate;
    std::vector<std::string> m_titles;
    int m_cancelIndex = -1;
    int m_destructiveIndex = -1;
    std::function<void(ActionSheet&, int)> m_handler;
    std::shared_ptr<View> m_panel;
    std::shared_ptr<Label> m_titleLabel;
    std::vector<std::shared_ptr<Button>> m_buttons;
    bool m_visible = false;
};

} // namespace platform
