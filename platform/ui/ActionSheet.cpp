/*
 * Builds a bottom-anchored panel with a title label and one system button per title, and keeps at
 * most one sheet shown through a file-wide current pointer. Every button press goes through
 * dismissWithClickedButtonIndex, which tells the delegate, then the handler, and tells the
 * delegate again after removal. The sheet must be owned by a shared_ptr, since showing and
 * dismissal call shared_from_this.
 */
#include "platform/ui/ActionSheet.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/OverlayTransition.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {
constexpr double kRowHeight = 44;
constexpr double kTitleHeight = 36;
// The sheet on screen, or null; a static local, so it exists before first use.
std::shared_ptr<ActionSheet>& current() {
    static std::shared_ptr<ActionSheet> sheet;
    return sheet;
}
} // namespace

ActionSheet::ActionSheet(std::string title, std::weak_ptr<ActionSheetDelegate> delegate,
                         std::optional<std::string> cancelButtonTitle,
                         std::optional<std::string> destructiveButtonTitle,
                         std::vector<std::string> otherButtonTitles)
    : View(Screen::main().bounds()), m_title(std::move(title)), m_delegate(std::move(delegate)) {
    // The order of insertion fixes the indexes: with a destructive title, two others and cancel,
    // destructive is 0, the others 1 and 2, and cancel 3.
    if (destructiveButtonTitle) {
        m_destructiveIndex = 0;
        m_titles.push_back(*destructiveButtonTitle);
    }
    for (auto& t : otherButtonTitles)
        m_titles.push_back(std::move(t));
    if (cancelButtonTitle) {
        // Cancel takes the index equal to the count so far, so it is always last.
        m_cancelIndex = static_cast<int>(m_titles.size());
        m_titles.push_back(*cancelButtonTitle);
    }
    setBackgroundColor(Color::withWhite(0, 0.4));
    setAlertLevel(true);
    m_panel = std::make_shared<View>();
    m_panel->setBackgroundColor(Color::withWhite(0.97));
    addSubview(m_panel);
    m_titleLabel = std::make_shared<Label>();
    m_titleLabel->setText(m_title);
    m_titleLabel->setFont(Font::systemFontOfSize(13));
    m_titleLabel->setTextColor(Color::grayColor());
    m_titleLabel->setTextAlignment(TextAlignment::Center);
    m_panel->addSubview(m_titleLabel);
    for (int i = 0; i < numberOfButtons(); ++i) {
        auto button = Button::buttonWithType(ButtonType::System);
        button->setTitle(m_titles[static_cast<std::size_t>(i)], ControlState::Normal);
        if (i == m_destructiveIndex)
            button->setTitleColor(Color::redColor(), ControlState::Normal);
        button->addTarget(
            this, [this, i](Control&) { dismissWithClickedButtonIndex(i, true); },
            ControlEvents::TouchUpInside);
        m_panel->addSubview(button);
        m_buttons.push_back(button);
    }
}

std::string ActionSheet::buttonTitleAtIndex(int index) const {
    return index >= 0 && index < numberOfButtons() ? m_titles[static_cast<std::size_t>(index)]
                                                   : std::string();
}

std::shared_ptr<Button> ActionSheet::buttonAtIndex(int index) const {
    return index >= 0 && index < numberOfButtons() ? m_buttons[static_cast<std::size_t>(index)] : nullptr;
}

void ActionSheet::showInView(View*) {
    // Another sheet already shown is cancelled without animation first; its delegate and handler
    // are told its cancel index, which is -1 when it has none.
    if (auto& shown = current(); shown && shown.get() != this)
        shown->dismissWithClickedButtonIndex(shown->cancelButtonIndex(), false);
    // A sheet shown again takes its panel back from the stand-in of its last leaving.
    if (m_panel->superview() != this) {
        m_panel->layer().removeAllAnimations();
        addSubview(m_panel);
    }
    // Without a key window the sheet is still made current and marked visible, but it is not
    // attached to any window.
    if (Window* window = Window::keyWindow()) {
        setFrame(window->bounds());
        window->addSubview(shared_from_this());
    }
    current() = std::static_pointer_cast<ActionSheet>(shared_from_this());
    m_visible = true;
    // Lays the panel out before OverlayTransition animates it.
    setNeedsLayout();
    layoutIfNeeded();
    OverlayTransition::appear(*this, *m_panel, OverlayTransition::Kind::Sheet);
}

void ActionSheet::dismissWithClickedButtonIndex(int buttonIndex, bool animated) {
    // Keeps this sheet alive while it is removed from its superview and cleared from current.
    auto self = std::static_pointer_cast<ActionSheet>(shared_from_this());
    if (auto d = m_delegate.lock())
        d->actionSheetClickedButtonAtIndex(*this, buttonIndex);
    if (m_handler)
        m_handler(*this, buttonIndex);
    if (animated)
        OverlayTransition::leave(*this, m_panel, OverlayTransition::Kind::Sheet);
    removeFromSuperview();
    m_visible = false;
    // Current is cleared only if it still points here, so a sheet dismissed after another took its
    // place leaves that one current.
    if (current() == self)
        current().reset();
    if (auto d = m_delegate.lock())
        d->actionSheetDidDismissWithButtonIndex(*this, buttonIndex);
}

std::shared_ptr<ActionSheet> ActionSheet::visibleSheet() {
    return current();
}

bool ActionSheet::pressButtonWithTitle(const std::string& title) {
    auto sheet = current();
    if (!sheet)
        return false;
    for (int i = 0; i < sheet->numberOfButtons(); ++i) {
        if (sheet->buttonTitleAtIndex(i) != title)
            continue;
        // A sheet off any window is dismissed directly; one on screen gets a tap at the button's
        // centre in window coordinates, after layout so that the frame is current.
        Window* window = sheet->window();
        if (!window) {
            sheet->dismissWithClickedButtonIndex(i, false);
        } else {
            window->layoutIfNeeded();
            auto button = sheet->buttonAtIndex(i);
            window->tap(button->convertPointToView(button->bounds().center(), nullptr));
        }
        return true;
    }
    return false;
}

void ActionSheet::layoutSubviews() {
    const Rect b = bounds();
    const double titleH = m_title.empty() ? 0 : kTitleHeight;
    // Panel height example: a title and four buttons, one of them cancel, give 36 + 4*44 + 8 =
    // 220, pinned to the bottom edge.
    const double h =
        titleH + kRowHeight * static_cast<double>(m_buttons.size()) + (m_cancelIndex >= 0 ? 8 : 0);
    m_panel->setFrame(Rect(0, b.height() - h, b.width(), h));
    m_titleLabel->setFrame(Rect(0, 0, b.width(), titleH));
    double y = titleH;
    for (int i = 0; i < numberOfButtons(); ++i) {
        // An 8-point gap sits above the cancel button, matching the 8 added to the height.
        if (i == m_cancelIndex)
            y += 8;
        m_buttons[static_cast<std::size_t>(i)]->setFrame(Rect(0, y, b.width(), kRowHeight));
        y += kRowHeight;
    }
}

} // namespace platform
