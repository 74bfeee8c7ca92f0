/*
 * Keeps every shown alert in a file-wide first-in-first-out queue and presents only its front;
 * dismissing the front presents the next. An alert builds its centred box, labels and buttons only
 * when presented, so titles added before then appear. Every button press goes through
 * dismissWithClickedButtonIndex, which tells the delegate and the handler, removes and dequeues
 * the alert, tells the delegate again, then shows the next one. Alerts must be owned by a
 * shared_ptr (create does this), since show and dismissal use shared_from_this.
 */
#include "platform/ui/AlertView.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/OverlayTransition.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <deque>

namespace platform {
namespace {
constexpr double kBoxWidth = 270;
constexpr double kButtonHeight = 44;
constexpr double kPadding = 16;

// The front is the alert on screen once presented; the rest wait their turn in the order they were
// shown.
std::deque<std::shared_ptr<AlertView>>& alertQueue() {
    static std::deque<std::shared_ptr<AlertView>> queue;
    return queue;
}
} // namespace

AlertView::AlertView(std::string title, std::string message, std::weak_ptr<AlertViewDelegate> delegate,
                     std::optional<std::string> cancelButtonTitle, std::vector<std::string> otherButtonTitles)
    : View(Screen::main().bounds()), m_title(std::move(title)), m_message(std::move(message)),
      m_delegate(std::move(delegate)) {
    if (cancelButtonTitle) {
        m_titles.push_back(*cancelButtonTitle);
        // Cancel, when given, is index 0, and the other titles follow from 1.
        m_cancelIndex = 0;
    }
    for (auto& t : otherButtonTitles)
        m_titles.push_back(std::move(t));
    setBackgroundColor(Color::withWhite(0, 0.4));
    setAlertLevel(true);
}

std::shared_ptr<AlertView> AlertView::create(std::string title, std::string message,
                                             std::weak_ptr<AlertViewDelegate> delegate,
                                             std::optional<std::string> cancelButtonTitle,
                                             std::vector<std::string> otherButtonTitles) {
    return std::make_shared<AlertView>(std::move(title), std::move(message), std::move(delegate),
                                       std::move(cancelButtonTitle), std::move(otherButtonTitles));
}

void AlertView::setMessage(std::string message) {
    m_message = std::move(message);
    if (m_messageLabel)
        m_messageLabel->setText(m_message);
}

int AlertView::addButtonWithTitle(std::string title) {
    m_titles.push_back(std::move(title));
    // Index of the added title; buttonAtIndex finds its button only once build has run after this
    // call.
    return static_cast<int>(m_titles.size()) - 1;
}

std::string AlertView::buttonTitleAtIndex(int index) const {
    return index >= 0 && index < numberOfButtons() ? m_titles[static_cast<std::size_t>(index)]
                                                   : std::string();
}

std::shared_ptr<Button> AlertView::buttonAtIndex(int index) const {
    // Checked against the built buttons, not the titles, so it is null before the alert is
    // presented.
    return index >= 0 && index < static_cast<int>(m_buttons.size())
               ? m_buttons[static_cast<std::size_t>(index)]
               : nullptr;
}

void AlertView::build() {
    // Iterates over a copy of subviews, since removeFromSuperview changes the list; each present
    // starts from a fresh box.
    for (auto& v : std::vector<std::shared_ptr<View>>(subviews()))
        v->removeFromSuperview();
    m_buttons.clear();
    m_box = std::make_shared<View>();
    m_box->setBackgroundColor(Color::withWhite(0.97));
    m_box->layer().setCornerRadius(8);
    m_box->setClipsToBounds(true);
    addSubview(m_box);
    m_titleLabel = std::make_shared<Label>();
    m_titleLabel->setFont(Font::boldSystemFontOfSize(17));
    m_titleLabel->setTextAlignment(TextAlignment::Center);
    m_titleLabel->setNumberOfLines(0);
    m_titleLabel->setText(m_title);
    m_box->addSubview(m_titleLabel);
    m_messageLabel = std::make_shared<Label>();
    m_messageLabel->setFont(Font::systemFontOfSize(13));
    m_messageLabel->setTextAlignment(TextAlignment::Center);
    m_messageLabel->setNumberOfLines(0);
    m_messageLabel->setText(m_message);
    m_box->addSubview(m_messageLabel);
    for (int i = 0; i < numberOfButtons(); ++i) {
        auto button = Button::buttonWithType(ButtonType::System);
        button->setTitle(m_titles[static_cast<std::size_t>(i)], ControlState::Normal);
        if (i == m_cancelIndex)
            button->titleLabel()->setFont(Font::boldSystemFontOfSize(17));
        // A weak capture, so a button held by the alert's own box does not keep the alert alive.
        std::weak_ptr<View> weakSelf = weak_from_this();
        button->addTarget(
            this,
            [weakSelf, i](Control&) {
                if (auto self = std::static_pointer_cast<AlertView>(weakSelf.lock()))
                    self->dismissWithClickedButtonIndex(i, true);
            },
            ControlEvents::TouchUpInside);
        m_box->addSubview(button);
        m_buttons.push_back(button);
    }
    setNeedsLayout();
}

void AlertView::layoutSubviews() {
    if (!m_box)
        return;
    const double inner = kBoxWidth - 2 * kPadding;
    // Label heights come from sizeThatFits within the 238-point inner width (270 minus two
    // 16-point paddings) and a tall limit; an empty text takes no height.
    const double titleH = m_title.empty() ? 0 : m_titleLabel->sizeThatFits({inner, 1000}).height;
    const double messageH = m_message.empty() ? 0 : m_messageLabel->sizeThatFits({inner, 1000}).height;
    double y = kPadding;
    m_titleLabel->setFrame(Rect(kPadding, y, inner, titleH));
    // The 4-point gap below the title appears only when there is a title.
    y += titleH + (titleH > 0 ? 4 : 0);
    m_messageLabel->setFrame(Rect(kPadding, y, inner, messageH));
    y += messageH + kPadding;
    // Two buttons sit side by side (cancel on the left); more are stacked with cancel last.
    if (m_buttons.size() == 2) {
        // With two buttons each is half of 270, 135 points wide: index 0 at x 0 and index 1 at x
        // 135. With a cancel title, index 0 is cancel, so it sits on the left.
        for (std::size_t i = 0; i < 2; ++i)
            m_buttons[i]->setFrame(
                Rect(kBoxWidth / 2 * static_cast<double>(i), y, kBoxWidth / 2, kButtonHeight));
        y += kButtonHeight;
    } else {
        // Example: cancel and two others (indexes 0, 1, 2) stack in the order 1, 2, 0.
        std::vector<std::size_t> order;
        for (std::size_t i = 0; i < m_buttons.size(); ++i)
            if (static_cast<int>(i) != m_cancelIndex)
                order.push_back(i);
        if (m_cancelIndex >= 0)
            order.push_back(static_cast<std::size_t>(m_cancelIndex));
        for (std::size_t i : order) {
            m_buttons[i]->setFrame(Rect(0, y, kBoxWidth, kButtonHeight));
            y += kButtonHeight;
        }
    }
    const Rect b = bounds();
    // The box height is the final y, and the box is centred in the alert's bounds.
    m_box->setFrame(Rect((b.width() - kBoxWidth) / 2, (b.height() - y) / 2, kBoxWidth, y));
}

void AlertView::show() {
    auto self = std::static_pointer_cast<AlertView>(shared_from_this());
    auto& queue = alertQueue();
    // Showing an alert that is already queued does nothing.
    if (std::find(queue.begin(), queue.end(), self) != queue.end())
        return;
    queue.push_back(self);
    // Only an alert that reaches the front right away is presented; the others wait for
    // dismissals.
    if (queue.front() == self)
        present();
}

void AlertView::present() {
    build();
    if (Window* window = Window::keyWindow()) {
        setFrame(window->bounds());
        window->addSubview(shared_from_this());
    }
    m_visible = true;
    layoutIfNeeded();
    OverlayTransition::appear(*this, *m_box, OverlayTransition::Kind::Alert);
}

void AlertView::dismissWithClickedButtonIndex(int buttonIndex, bool animated) {
    auto self = std::static_pointer_cast<AlertView>(shared_from_this());
    if (auto d = m_delegate.lock())
        d->alertViewClickedButtonAtIndex(*this, buttonIndex);
    if (m_handler)
        m_handler(*this, buttonIndex);
    if (animated)
        OverlayTransition::leave(*this, m_box, OverlayTransition::Kind::Alert);
    removeFromSuperview();
    m_visible = false;
    auto& queue = alertQueue();
    // Checked before erasing, so only dismissing the front alert brings the next one up.
    const bool wasFront = !queue.empty() && queue.front() == self;
    queue.erase(std::remove(queue.begin(), queue.end(), self), queue.end());
    if (auto d = m_delegate.lock())
        d->alertViewDidDismissWithButtonIndex(*this, buttonIndex);
    // If a didDismiss callback showed a new alert into the empty queue, that alert is already
    // presented and is not presented twice.
    if (wasFront && !queue.empty() && !queue.front()->m_visible)
        queue.front()->present();
}

std::shared_ptr<AlertView> AlertView::visibleAlert() {
    auto& queue = alertQueue();
    // Queued alerts not yet presented are never returned; only the front, once it is on screen.
    return !queue.empty() && queue.front()->m_visible ? queue.front() : nullptr;
}

std::size_t AlertView::queuedCount() {
    return alertQueue().size();
}

bool AlertView::pressButtonWithTitle(const std::string& title) {
    auto alert = visibleAlert();
    if (!alert)
        return false;
    for (int i = 0; i < alert->numberOfButtons(); ++i) {
        if (alert->buttonTitleAtIndex(i) != title)
            continue;
        auto button = alert->buttonAtIndex(i);
        Window* window = alert->window();
        // An alert off any window is dismissed directly; otherwise the window taps the button's
        // centre after layout.
        if (!window)
            alert->dismissWithClickedButtonIndex(i, false);
        else {
            window->layoutIfNeeded();
            window->tap(button->convertPointToView(button->bounds().center(), nullptr));
        }
        return true;
    }
    return false;
}

void AlertView::dismissAll() {
    auto& queue = alertQueue();
    // Removes every alert without animation and without calling delegates or handlers.
    for (auto& alert : queue) {
        alert->removeFromSuperview();
        alert->m_visible = false;
    }
    queue.clear();
}

} // namespace platform
