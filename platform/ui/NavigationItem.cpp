/*
 * Each setter stores its value and then calls the single change handler, so the bar showing the
 * item can rebuild from the getters. The single left and right items are the fronts of their
 * lists.
 */
#include "platform/ui/NavigationItem.h"

#include "platform/ui/View.h"

namespace platform {

void NavigationItem::setTitle(std::string title) {
    m_title = std::move(title);
    changed();
}

void NavigationItem::setTitleView(std::shared_ptr<View> view) {
    m_titleView = std::move(view);
    changed();
}

std::shared_ptr<BarButtonItem> NavigationItem::leftBarButtonItem() const {
    // The single item is the first of the list, or null when the list is empty, so after
    // setLeftBarButtonItems({a, b}) this returns a.
    return m_left.empty() ? nullptr : m_left.front();
}

void NavigationItem::setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item, bool) {
    // Replaces the whole list; a null item leaves the list empty rather than holding a null entry.
    m_left.clear();
    if (item)
        m_left.push_back(std::move(item));
    changed();
}

void NavigationItem::setLeftBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool) {
    m_left = std::move(items);
    changed();
}

std::shared_ptr<BarButtonItem> NavigationItem::rightBarButtonItem() const {
    return m_right.empty() ? nullptr : m_right.front();
}

void NavigationItem::setRightBarButtonItem(std::shared_ptr<BarButtonItem> item, bool) {
    m_right.clear();
    if (item)
        m_right.push_back(std::move(item));
    changed();
}

void NavigationItem::setRightBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool) {
    m_right = std::move(items);
    changed();
}

void NavigationItem::setBackBarButtonItem(std::shared_ptr<BarButtonItem> item) {
    m_back = std::move(item);
    changed();
}

void NavigationItem::setHidesBackButton(bool hides, bool) {
    m_hidesBackButton = hides;
    changed();
}

} // namespace platform
