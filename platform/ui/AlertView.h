#pragma once
// A modal alert: title, message, a cancel button and other buttons, a tag, and a delegate told which
// button dismissed it. Alerts shown while one is up wait in a queue and come up in turn. The alert is a
// view over the whole key window, so tests find its buttons through the view tree and tap them; it is
// alert-level (View::isAlertLevel), so it stays above whatever the window gets after it.
// Button indexes: the cancel button is 0 when there is one, the others follow in order.
// It comes up and leaves with the short fade and scale of OverlayTransition (leaving: the alert is out
// of the tree at once, and the delegate hears did-dismiss then, while its stand-in fades).
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class AlertView;
class Button;
class Label;

class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void alertViewClickedButtonAtIndex(AlertView&, int buttonIndex) {}
    virtual void alertViewDidDismissWithButtonIndex(AlertView&, int buttonIndex) {}
};

class AlertView : public View {
public:
    using Handler = std::function<void(AlertView&, int buttonIndex)>;

    AlertView(std::string title, std::string message, std::weak_ptr<AlertViewDelegate> delegate,
              std::optional<std::string> cancelButtonTitle, std::vector<std::string> otherButtonTitles);
    static std::shared_ptr<AlertView> create(std::string title, std::string message,
                                             std::weak_ptr<AlertViewDelegate> delegate,
                                             std::optional<std::string> cancelButtonTitle,
                                             std::vector<std::string> otherButtonTitles = {});
    std::string className() const override { return "AlertView"; }

    const std::string& title() const { return m_title; }
    const std::string& message() const { return m_message; }
    void setMessage(std::string message);
    int addButtonWithTitle(std::string title);
    int numberOfButtons() const { return static_cast<int>(m_titles.size()); }
    std::string buttonTitleAtIndex(int index) const;
    int cancelButtonIndex() const { return m_cancelIndex; }
    int firstOtherButtonIndex() const {
        return m_cancelIndex == 0 && m_titles.size() > 1 ? 1 : (m_cancelIndex == 0 ? -1 : 0);
    }
    void setDelegate(std::weak_ptr<AlertViewDelegate> delegate) { m_delegate = std::move(delegate); }
    // Called with the dismissing button's index, after the delegate's clicked call.
    void setHandler(Handler handler) { m_handler = std::move(handler); }

    // Shows now, or after the alerts shown before it are dismissed.
    void show();
    bool isVisible() const { return m_visible; }
    void dismissWithClickedButtonIndex(int buttonIndex, bool animated);
    std::shared_ptr<Button> buttonAtIndex(int index) const;

    // The alert on screen, if any, and the ones waiting.
    static std::shared_ptr<AlertView> visibleAlert();
    static std::size_t queuedCount();
    // Taps the button of that title on the alert on screen through the window; false when none.
    static bool pressButtonWithTitle(const std::string& title);
    // Drops every alert without telling delegates (between tests).
    static void dismissAll();

    void layoutSubviews() override;

private:
    void build();
    void present();
    std::string m_title;
    std::string m_message;
    std::vector<std::string> m_titles;
    int m_cancelIndex = -1;
    std::weak_ptr<AlertViewDelegate> m_delegate;
    Handler m_handler;
    std::shared_ptr<View> m_box;
    std::shared_ptr<Label> m_titleLabel;
    std::shared_ptr<Label> m_messageLabel;
    std::vector<std::shared_ptr<Button>> m_buttons;
    bool m_visible = false;
};

} // namespace platform
