/*
 * Holds what one tab of a tab bar shows (title, image, optional selected image, tag, badge,
 * enabled flag and title font and colour per control state) and reports changes through one
 * optional callback. Each setter that changes something shown stores the value and then calls that
 * callback. Title looks are read per state, with missing fields filled from the Normal entry.
 */
#pragma once
// One tab of a tab bar: title, image and selected image, tag, badge and per-state title looks.
#include "platform/ui/Color.h"
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace platform {

// An unset field means the state leaves that part to the Normal entry or to the tab's default.
struct TitleTextAttributes {
    std::optional<Font> font;
    std::optional<Color> color;
};

class TabBarItem {
public:
    TabBarItem() = default;
    // The selected image is left empty, so selectedImage() returns the given image until one is
    // set.
    TabBarItem(std::string title, ImagePtr image, int tag)
        : m_title(std::move(title)), m_image(std::move(image)), m_tag(tag) {}

    const std::string& title() const { return m_title; }
    void setTitle(std::string title);
    const ImagePtr& image() const { return m_image; }
    void setImage(ImagePtr image);
    // Falls back to the image.
    ImagePtr selectedImage() const { return m_selectedImage ? m_selectedImage : m_image; }
    void setSelectedImage(ImagePtr image);
    int tag() const { return m_tag; }
    // Stores the tag without calling the change handler.
    void setTag(int tag) { m_tag = tag; }
    const std::optional<std::string>& badgeValue() const { return m_badge; }
    void setBadgeValue(std::optional<std::string> badge);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Normal and Selected are used; Selected falls back to Normal.
    void setTitleTextAttributes(TitleTextAttributes attributes, ControlState state);
    TitleTextAttributes titleTextAttributesForState(ControlState state) const;

    // Replaces any earlier handler; only one owner is told of changes.
    void setChangeHandler(std::function<void()> handler) { m_changed = std::move(handler); }

private:
    // Does nothing while no handler is set.
    void changed() {
        if (m_changed)
            m_changed();
    }
    std::string m_title;
    ImagePtr m_image;
    ImagePtr m_selectedImage;
    int m_tag = 0;
    std::optional<std::string> m_badge;
    bool m_enabled = true;
    // Keyed by control state; a state with no entry reads as Normal.
    std::map<ControlState, TitleTextAttributes> m_attributes;
    std::function<void()> m_changed;
};

} // namespace platform
