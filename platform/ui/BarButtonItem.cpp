/*
 * Describes a bar button as a title, an image, a system item or a custom view, and builds its
 * button on the first view() call, then keeps it. Spaces get no view, and a custom view is
 * returned as it is, without the enabled flag or the action. Taps on the built button go through
 * perform, which runs the action only while the item is enabled.
 */
#include "platform/ui/BarButtonItem.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace platform {
namespace {

// Spaces and any other item not listed get an empty title.
std::string systemTitle(BarButtonSystemItem item) {
    switch (item) {
    case BarButtonSystemItem::Done:
        return "Done";
    case BarButtonSystemItem::Cancel:
        return "Cancel";
    case BarButtonSystemItem::Edit:
        return "Edit";
    case BarButtonSystemItem::Save:
        return "Save";
    case BarButtonSystemItem::Add:
        return "+";
    case BarButtonSystemItem::Undo:
        return "Undo";
    case BarButtonSystemItem::Redo:
        return "Redo";
    default:
        return "";
    }
}

} // namespace

std::shared_ptr<BarButtonItem> BarButtonItem::withTitle(std::string title, BarButtonItemStyle style,
                                                        Action action) {
    auto item = std::make_shared<BarButtonItem>();
    item->m_title = std::move(title);
    item->m_style = style;
    item->m_action = std::move(action);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withImage(ImagePtr image, BarButtonItemStyle style,
                                                        Action action) {
    auto item = std::make_shared<BarButtonItem>();
    item->m_image = std::move(image);
    item->m_style = style;
    item->m_action = std::move(action);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withSystemItem(BarButtonSystemItem systemItem, Action action) {
    auto item = std::make_shared<BarButtonItem>();
    item->m_systemItem = systemItem;
    item->m_title = systemTitle(systemItem);
    // Only the Done system item gets the Done style, which makes its title bold.
    item->m_style =
        systemItem == BarButtonSystemItem::Done ? BarButtonItemStyle::Done : BarButtonItemStyle::Plain;
    item->m_action = std::move(action);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withCustomView(std::shared_ptr<View> view) {
    auto item = std::make_shared<BarButtonItem>();
    item->m_customView = std::move(view);
    return item;
}

bool BarButtonItem::isSpace() const {
    return m_systemItem == BarButtonSystemItem::FlexibleSpace ||
           m_systemItem == BarButtonSystemItem::FixedSpace;
}

void BarButtonItem::setEnabled(bool enabled) {
    // Before the button exists only the flag is stored; view() applies it when building.
    m_enabled = enabled;
    if (auto button = std::dynamic_pointer_cast<Button>(m_view))
        button->setEnabled(enabled);
}

std::shared_ptr<View> BarButtonItem::view() {
    // A custom view is returned first and is never wrapped in a button.
    if (m_customView)
        return m_customView;
    if (isSpace())
        return nullptr;
    if (m_view)
        return m_view;
    // Built only once; later calls return the kept m_view.
    auto button = Button::buttonWithType(ButtonType::System);
    // First: a system button takes its title colour from the tint when the title is set.
    if (m_tintColor)
        button->setTintColor(m_tintColor);
    // An image replaces the title, and the style's font applies only to a title.
    if (m_image) {
        button->setImage(m_image, ControlState::Normal);
    } else {
        button->setTitle(m_title, ControlState::Normal);
        if (m_style == BarButtonItemStyle::Done)
            button->titleLabel()->setFont(Font::boldSystemFontOfSize(17));
        else
            button->titleLabel()->setFont(Font::systemFontOfSize(17));
    }
    button->setEnabled(m_enabled);
    // The button holds the item weakly, so a tap after the item is gone does nothing.
    std::weak_ptr<BarButtonItem> weakSelf = weak_from_this();
    button->addTarget(
        this,
        [weakSelf](Control&) {
            if (auto self = weakSelf.lock())
                self->perform();
        },
        ControlEvents::TouchUpInside);
    button->sizeToFit();
    // A positive width overrides only the fitted width, so a width of 60 keeps the fitted height.
    if (m_width > 0)
        button->setFrame(Rect(button->frame().origin, Size(m_width, button->frame().height())));
    m_view = button;
    return m_view;
}

void BarButtonItem::perform() {
    // Disabled items ignore perform even when it is called directly.
    if (m_enabled && m_action)
        m_action(*this);
}

} // namespace platform
