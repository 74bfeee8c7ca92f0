/*
 * Keeps a button's titles, title colours, attributed titles, images and background images in
 * per-state maps. Whenever one of them or the control state changes, updateContent picks the
 * current state's values through lookup() and pushes them into a background image view, an image
 * view and a title label. layoutSubviews then places the image and title side by side inside the
 * content insets, following the control's alignments. sizeThatFits reports the size that
 * arrangement needs.
 */
#include "platform/ui/Button.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <cmath>

namespace platform {

std::shared_ptr<Button> Button::buttonWithType(ButtonType type) {
    return std::make_shared<Button>(Rect(), type);
}

Button::Button() : Button(Rect()) {}

Button::Button(const Rect& frame, ButtonType type) : Control(frame), m_type(type) {
    // The three subviews start hidden and stay so until a setter or a state change runs
    // updateContent, which shows only those that have content.
    m_backgroundView = std::make_shared<ImageView>(Rect());
    m_backgroundView->setHidden(true);
    m_imageView = std::make_shared<ImageView>(Rect());
    m_imageView->setHidden(true);
    m_imageView->setContentMode(ContentMode::Center);
    m_titleLabel = std::make_shared<Label>(Rect());
    m_titleLabel->setHidden(true);
    m_titleLabel->setFont(Font::systemFontOfSize(15));
    m_titleLabel->setLineBreakMode(LineBreakMode::TruncateMiddle);
    m_titleLabel->setTextAlignment(TextAlignment::Center);
    addSubview(m_backgroundView);
    addSubview(m_imageView);
    addSubview(m_titleLabel);
}

// An exact entry wins, even for a combined state. Otherwise the state's parts are tried in the
// order Disabled, Selected, Highlighted, then Normal, and nothing comes back if none is set. For
// Selected|Highlighted with entries only for Selected and Normal, the Selected one is used.
template <typename T>
std::optional<T> Button::lookup(const std::map<ControlState, T>& values, ControlState state) {
    if (auto it = values.find(state); it != values.end())
        return it->second;
    const auto bits = static_cast<std::uint32_t>(state);
    // A combined state falls back to its strongest part, then to normal.
    for (ControlState part : {ControlState::Disabled, ControlState::Selected, ControlState::Highlighted}) {
        if (bits & static_cast<std::uint32_t>(part)) {
            if (auto it = values.find(part); it != values.end())
                return it->second;
        }
    }
    if (auto it = values.find(ControlState::Normal); it != values.end())
        return it->second;
    return std::nullopt;
}

void Button::setTitle(std::optional<std::string> title, ControlState state) {
    // An empty optional, or a null image in the image setters, removes the state's entry so lookup
    // falls back again. Every setter here then refreshes the subviews.
    if (title)
        m_titles[state] = std::move(*title);
    else
        m_titles.erase(state);
    updateContent();
}

std::optional<std::string> Button::titleForState(ControlState state) const {
    return lookup(m_titles, state);
}

void Button::setTitleColor(std::optional<Color> color, ControlState state) {
    if (color)
        m_titleColors[state] = *color;
    else
        m_titleColors.erase(state);
    updateContent();
}

Color Button::titleColorForState(ControlState state) const {
    if (auto color = lookup(m_titleColors, state))
        return *color;
    // With no colour set for any matching state, Custom buttons use white and all other types use
    // the tint colour.
    return m_type == ButtonType::Custom ? Color::whiteColor() : tintColor();
}

void Button::setAttributedTitle(std::optional<AttributedString> title, ControlState state) {
    if (title)
        m_attributedTitles[state] = std::move(*title);
    else
        m_attributedTitles.erase(state);
    updateContent();
}

std::optional<AttributedString> Button::attributedTitleForState(ControlState state) const {
    return lookup(m_attributedTitles, state);
}

void Button::setImage(ImagePtr image, ControlState state) {
    if (image)
        m_images[state] = std::move(image);
    else
        m_images.erase(state);
    updateContent();
}

ImagePtr Button::imageForState(ControlState state) const {
    return lookup(m_images, state).value_or(nullptr);
}

void Button::setBackgroundImage(ImagePtr image, ControlState state) {
    if (image)
        m_backgroundImages[state] = std::move(image);
    else
        m_backgroundImages.erase(state);
    updateContent();
}

ImagePtr Button::backgroundImageForState(ControlState state) const {
    return lookup(m_backgroundImages, state).value_or(nullptr);
}

std::string Button::currentTitle() const {
    // An attributed title for the state wins over a plain one, the same precedence updateContent
    // uses.
    if (auto attributed = attributedTitleForState(state()))
        return attributed->string();
    return titleForState(state()).value_or("");
}
Color Button::currentTitleColor() const {
    return titleColorForState(state());
}
ImagePtr Button::currentImage() const {
    return imageForState(state());
}
ImagePtr Button::currentBackgroundImage() const {
    return backgroundImageForState(state());
}

void Button::setContentEdgeInsets(const EdgeInsets& insets) {
    // Inset changes affect only placement, so a relayout is enough and the content is not
    // refreshed.
    m_contentInsets = insets;
    setNeedsLayout();
}
void Button::setTitleEdgeInsets(const EdgeInsets& insets) {
    m_titleInsets = insets;
    setNeedsLayout();
}
void Button::setImageEdgeInsets(const EdgeInsets& insets) {
    m_imageInsets = insets;
    setNeedsLayout();
}

void Button::stateDidChange() {
    // The base class runs first, so state() already reports the new state when the content is
    // refreshed.
    Control::stateDidChange();
    updateContent();
}

void Button::updateContent() {
    const ControlState current = state();
    if (auto attributed = attributedTitleForState(current)) {
        m_titleLabel->setAttributedText(*attributed);
    } else {
        m_titleLabel->setText(titleForState(current).value_or(""));
    }
    m_titleLabel->setTextColor(titleColorForState(current));
    // An empty title hides the label, and titleSize() then reports zero, so layout gives all the
    // room to the image.
    m_titleLabel->setHidden(m_titleLabel->text().empty());
    const ImagePtr image = imageForState(current);
    m_imageView->setImage(image);
    m_imageView->setHidden(!image);
    // Without an image of its own for the pressed state, a pressed image is dimmed.
    const bool dim = m_adjustsImageWhenHighlighted && isHighlighted() &&
                     m_images.find(ControlState::Highlighted) == m_images.end();
    // Only the exact Highlighted key counts as the button's own pressed image, so an image found
    // for Selected|Highlighted is still dimmed to 0.6.
    m_imageView->setAlpha(dim ? 0.6 : 1.0);
    const ImagePtr background = backgroundImageForState(current);
    m_backgroundView->setImage(background);
    m_backgroundView->setHidden(!background);
    // System buttons fade their title to 0.2 alpha while highlighted; other types leave the
    // label's alpha as it is.
    if (m_type == ButtonType::System)
        m_titleLabel->setAlpha(isHighlighted() ? 0.2 : 1.0);
    // New text or images can change the sizes that layoutSubviews works from.
    setNeedsLayout();
}

Size Button::titleSize() const {
    if (m_titleLabel->text().empty())
        return {};
    // Measured by the label, with an empty Size passed.
    return m_titleLabel->sizeThatFits({});
}

void Button::layoutSubviews() {
    View::layoutSubviews();
    const Rect area = bounds();
    m_backgroundView->setFrame(area);
    const Rect content = area.inset(m_contentInsets);
    const ImagePtr image = m_imageView->image();
    // Both sizes are cut to the content area, and the title only gets the width the image leaves,
    // so neither overflows it.
    Size imageSize = image ? image->size() : Size();
    imageSize.width = std::min(imageSize.width, content.width());
    imageSize.height = std::min(imageSize.height, content.height());
    Size title = titleSize();
    title.width = std::min(title.width, std::max(0.0, content.width() - imageSize.width));
    const double total = imageSize.width + title.width;
    double x;
    switch (contentHorizontalAlignment()) {
    case ContentHorizontalAlignment::Left:
        x = content.minX();
        break;
    case ContentHorizontalAlignment::Right:
        x = content.maxX() - total;
        break;
    case ContentHorizontalAlignment::Fill:
        x = content.minX();
        // Fill keeps x at the left edge and widens the title to everything right of the image.
        title.width = std::max(0.0, content.width() - imageSize.width);
        break;
    default:
        // Centred by default: with 100 points of content width, a 20-point image and a 50-point
        // title, x starts 15 points in.
        x = content.minX() + (content.width() - total) / 2;
        break;
    }
    auto verticalOrigin = [&](double height) {
        switch (contentVerticalAlignment()) {
        case ContentVerticalAlignment::Top:
            return content.minY();
        case ContentVerticalAlignment::Bottom:
            return content.maxY() - height;
        default:
            return content.minY() + (content.height() - height) / 2;
        }
    };
    // Vertical Fill stretches only the title. Both origins then come from the centred default
    // case, which puts the full-height title at the top and keeps the image centred at its own
    // height.
    if (contentVerticalAlignment() == ContentVerticalAlignment::Fill)
        title.height = content.height();
    // Edge insets move a frame by half the difference of opposite insets without resizing it: left
    // 10 and right 0 shift it 5 points right.
    auto shift = [](const Rect& r, const EdgeInsets& e) {
        return r.offsetBy((e.left - e.right) / 2, (e.top - e.bottom) / 2);
    };
    const Rect imageRect(x, verticalOrigin(imageSize.height), imageSize.width, imageSize.height);
    const Rect titleRect(x + imageSize.width, verticalOrigin(title.height), title.width, title.height);
    // Only the image frame is rounded with integral().
    m_imageView->setFrame(shift(imageRect, m_imageInsets).integral());
    m_titleLabel->setFrame(shift(titleRect, m_titleInsets));
}

// The size passed in is ignored. The natural size is the image and title side by side, plus the
// content insets.
Size Button::sizeThatFits(Size) const {
    const ImagePtr image = m_imageView->image();
    const Size imageSize = image ? image->size() : Size();
    const Size title = titleSize();
    Size size(imageSize.width + title.width, std::max(imageSize.height, title.height));
    size.width += m_contentInsets.left + m_contentInsets.right;
    size.height += m_contentInsets.top + m_contentInsets.bottom;
    // A background image sets a minimum size in both directions.
    if (const ImagePtr background = m_backgroundView->image()) {
        size.width = std::max(size.width, background->size().width);
        size.height = std::max(size.height, background->size().height);
    }
    // Every type other than Custom is at least 30 points tall.
    if (m_type != ButtonType::Custom)
        size.height = std::max(size.height, 30.0);
    return size;
}

} // namespace platform
