#pragma once
// The bar of tabs at the bottom of a tab bar controller: one button per item (image over title, badge
// in the corner) and the selected item. Screens may add views of their own (badges) as subviews;
// frameForItemAtIndex tells where each tab sits.
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"

#include <functional>

namespace platform {

class Button;
class ImageView;
class Label;

class TabBar : public View {
public:
    static constexpr double kHeight = 49;

    TabBar();
    std::string className() const override { return "TabBar"; }

    // Items are not owned (each belongs to its screen).
    void setItems(std::vector<TabBarItem*> items);
    const std::vector<TabBarItem*>& items() const { return m_items; }
    TabBarItem* selectedItem() const;
    void setSelectedIndex(std::size_t index);
    std::size_t selectedIndex() const { return m_selected; }
    Rect frameForItemAtIndex(std::size_t index) const;
    // The button of a tab (tests tap it through the window).
    std::shared_ptr<Button> buttonAtIndex(std::size_t index) const;
    // The title label of a tab.
    std::shared_ptr<Label> titleLabelAtIndex(std::size_t index) const;
    // The badge label of a tab when it shows one.
    std::shared_ptr<Label> badgeAtIndex(std::size_t index) const;
    // Run when the user taps a tab.
    void setTapHandler(std::function<void(std::size_t)> handler) { m_tap = std::move(handler); }

    // A screen may hide or show the bar itself, as it would set a bar's hidden flag; its controller
    // hears of it and lays its screens out around the bar accordingly.
    void setHidden(bool hidden) override;
    void setHiddenHandler(std::function<void(bool)> handler) { m_hiddenHandler = std::move(handler); }

    void setBarTintColor(const Color& color) { setBackgroundColor(color); }
    Color selectedTintColor() const { return m_selectedTint; }
    void setSelectedTintColor(const Color& color);

    void layoutSubviews() override;

private:
    void rebuild();
    void refresh();
    std::vector<TabBarItem*> m_items;
    std::vector<std::shared_ptr<Button>> m_buttons;
    // Inside each button: the image over the title.
    std::vector<std::shared_ptr<ImageView>> m_icons;
    std::vector<std::shared_ptr<Label>> m_titles;
    std::vector<std::shared_ptr<Label>> m_badges;
    std::size_t m_selected = 0;
    Color m_selectedTint = Color::fromRGB255(0, 122, 255);
    std::function<void(std::size_t)> m_tap;
    std::function<void(bool)> m_hiddenHandler;
};

} // namespace platform
