/*
 * A tab bar drawn as equal-width buttons, one per item, each an icon over a title, with a badge
 * label per item. setItems swaps item change handlers and calls rebuild, which recreates every
 * per-item view; refresh copies titles, colours, images, enabled and selected state and badges
 * from the items; layoutSubviews places them. A badge is in the bar only while its item has a
 * badge value.
 */
#include "platform/ui/TabBar.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace platform {

TabBar::TabBar() : View(Rect(0, 0, Screen::main().bounds().width(), kHeight)) {
    setBackgroundColor(Color::withWhite(0.97));
}

void TabBar::setHidden(bool hidden) {
    // The handler runs after the base has stored the flag.
    View::setHidden(hidden);
    if (m_hiddenHandler)
        m_hiddenHandler(hidden);
}

void TabBar::setItems(std::vector<TabBarItem*> items) {
    // Old items stop calling this bar's refresh.
    for (auto* item : m_items)
        item->setChangeHandler(nullptr);
    m_items = std::move(items);
    for (auto* item : m_items)
        item->setChangeHandler([this] { refresh(); });
    // A selection past the new items resets to 0: selected 3 with two new items becomes 0.
    if (m_selected >= m_items.size())
        m_selected = 0;
    rebuild();
}

TabBarItem* TabBar::selectedItem() const {
    return m_selected < m_items.size() ? m_items[m_selected] : nullptr;
}

void TabBar::setSelectedIndex(std::size_t index) {
    m_selected = index;
    refresh();
}

void TabBar::setSelectedTintColor(const Color& color) {
    m_selectedTint = color;
    refresh();
}

Rect TabBar::frameForItemAtIndex(std::size_t index) const {
    const double w =
        m_items.empty() ? bounds().width() : bounds().width() / static_cast<double>(m_items.size());
    return Rect(w * static_cast<double>(index), 0, w, bounds().height());
}

std::shared_ptr<Button> TabBar::buttonAtIndex(std::size_t index) const {
    return index < m_buttons.size() ? m_buttons[index] : nullptr;
}

std::shared_ptr<Label> TabBar::titleLabelAtIndex(std::size_t index) const {
    return index < m_titles.size() ? m_titles[index] : nullptr;
}

std::shared_ptr<Label> TabBar::badgeAtIndex(std::size_t index) const {
    // Null while the badge is out of the bar, even for a valid index.
    return index < m_badges.size() && m_badges[index]->superview() ? m_badges[index] : nullptr;
}

void TabBar::rebuild() {
    for (auto& b : m_buttons)
        b->removeFromSuperview();
    for (auto& b : m_badges)
        b->removeFromSuperview();
    m_buttons.clear();
    m_badges.clear();
    m_icons.clear();
    m_titles.clear();
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        auto button = std::make_shared<Button>();
        button->addTarget(
            this,
            [this, i](Control&) {
                if (m_tap)
                    m_tap(i);
            },
            ControlEvents::TouchUpInside);
        // Inserted at index i, the buttons stay lowest in the subview order, under badges and
        // views screens add.
        insertSubview(button, i);
        m_buttons.push_back(button);
        auto icon = std::make_shared<ImageView>();
        icon->setContentMode(ContentMode::Center);
        icon->setUserInteractionEnabled(false);
        button->addSubview(icon);
        m_icons.push_back(icon);
        auto title = std::make_shared<Label>();
        title->setTextAlignment(TextAlignment::Center);
        title->setUserInteractionEnabled(false);
        button->addSubview(title);
        m_titles.push_back(title);
        auto badge = std::make_shared<Label>();
        badge->setFont(Font::systemFontOfSize(12));
        badge->setTextColor(Color::whiteColor());
        badge->setBackgroundColor(Color::redColor());
        badge->setTextAlignment(TextAlignment::Center);
        badge->layer().setCornerRadius(9);
        badge->setClipsToBounds(true);
        // Not added to the bar here; refresh adds it when the item has a badge value.
        m_badges.push_back(badge);
    }
    refresh();
}

void TabBar::refresh() {
    for (std::size_t i = 0; i < m_items.size() && i < m_buttons.size(); ++i) {
        TabBarItem* item = m_items[i];
        auto& button = m_buttons[i];
        const bool selected = i == m_selected;
        const auto attributes =
            item->titleTextAttributesForState(selected ? ControlState::Selected : ControlState::Normal);
        auto& title = m_titles[i];
        title->setText(item->title());
        // A state's missing colour falls back to the selected tint or gray, a missing font to 10
        // points.
        title->setTextColor(attributes.color.value_or(selected ? m_selectedTint : Color::grayColor()));
        title->setFont(attributes.font.value_or(Font::systemFontOfSize(10)));
        m_icons[i]->setImage(selected ? item->selectedImage() : item->image());
        button->setEnabled(item->isEnabled());
        button->setSelected(selected);
        auto& badge = m_badges[i];
        if (item->badgeValue()) {
            badge->setText(*item->badgeValue());
            if (!badge->superview())
                addSubview(badge);
        } else if (badge->superview()) {
            badge->removeFromSuperview();
        }
    }
    setNeedsLayout();
}

void TabBar::layoutSubviews() {
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        const Rect f = frameForItemAtIndex(i);
        m_buttons[i]->setFrame(f);
        // The image over the title, as tab bars lay them out.
        const double titleHeight = 14;
        // With height 49 the icon takes y 2 to 33 and the title 33 to 47.
        m_icons[i]->setFrame(Rect(0, 2, f.width(), f.height() - titleHeight - 4));
        m_titles[i]->setFrame(Rect(0, f.height() - titleHeight - 2, f.width(), titleHeight));
        auto& badge = m_badges[i];
        if (badge->superview()) {
            const Size s = badge->sizeThatFits({100, 18});
            // At least 18 wide, else the text width plus 10; its left edge sits 8 points right of
            // the tab's centre.
            const double w = std::max(18.0, s.width + 10);
            badge->setFrame(Rect(f.midX() + 8, 2, w, 18));
        }
    }
}

} // namespace platform
