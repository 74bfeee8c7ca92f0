/*
 * Stores a tab's title, images, badge, enabled flag and per-state title looks, and calls the
 * change handler after each of these setters so the owner can refresh the tab. Title looks for a
 * non-Normal state are built on top of the Normal ones.
 */
#include "platform/ui/TabBarItem.h"

namespace platform {

void TabBarItem::setTitle(std::string title) {
    m_title = std::move(title);
    changed();
}

void TabBarItem::setImage(ImagePtr image) {
    m_image = std::move(image);
    changed();
}

void TabBarItem::setSelectedImage(ImagePtr image) {
    m_selectedImage = std::move(image);
    changed();
}

void TabBarItem::setBadgeValue(std::optional<std::string> badge) {
    m_badge = std::move(badge);
    changed();
}

void TabBarItem::setEnabled(bool enabled) {
    m_enabled = enabled;
    changed();
}

// Replaces everything stored for that state; it does not merge with what was there.
void TabBarItem::setTitleTextAttributes(TitleTextAttributes attributes, ControlState state) {
    m_attributes[state] = std::move(attributes);
    changed();
}

// Starts from the Normal entry, then lays over it only the fields the asked state sets. Example:
// Normal {font A, gray}, Selected {blue} gives Selected {font A, blue}; an unknown state gives
// just Normal.
TitleTextAttributes TabBarItem::titleTextAttributesForState(ControlState state) const {
    TitleTextAttributes result;
    if (auto it = m_attributes.find(ControlState::Normal); it != m_attributes.end())
        result = it->second;
    if (state != ControlState::Normal) {
        if (auto it = m_attributes.find(state); it != m_attributes.end()) {
            if (it->second.font)
                result.font = it->second.font;
            if (it->second.color)
                result.color = it->second.color;
        }
    }
    return result;
}

} // namespace platform
