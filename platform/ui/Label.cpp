/*
 * A view that cannot be interacted with and draws plain or attributed text, keeping two caches:
 * the laid-out text and the font shrunk to fit. Setters that change what is laid out call
 * invalidate to drop both caches, while colour, highlight and enabled changes only redraw.
 * currentLayout rebuilds whenever the bounds size differs from the size it was built for, using
 * effectiveFont. draw places that layout through textRect, centred vertically and clipped to the
 * bounds.
 */
#include "platform/ui/Label.h"

#include "platform/ui/GraphicsContext.h"

#include <cmath>

namespace platform {

Label::Label() : Label(Rect()) {}

Label::Label(const Rect& frame) : View(frame) {
    setUserInteractionEnabled(false);
}

// The shrunk font depends on text, font, width and line count, so it is dropped together with the
// layout.
void Label::invalidate() {
    m_layout.reset();
    m_effectiveFont.reset();
    setNeedsDisplay();
}

void Label::setText(std::string text) {
    // Equal plain text is skipped only when no attributes are set; with attributes set, the same
    // string still goes through so the attributes are dropped.
    if (text == m_text && !m_attributedText)
        return;
    m_text = std::move(text);
    m_attributedText.reset();
    invalidate();
}

void Label::setAttributedText(std::optional<AttributedString> text) {
    m_attributedText = std::move(text);
    // m_text mirrors the attributed string because measuring, shrinking and the empty checks read
    // it; nullopt empties it.
    m_text = m_attributedText ? m_attributedText->string() : std::string();
    invalidate();
}

void Label::setFont(const Font& font) {
    m_font = font;
    invalidate();
}

void Label::setTextColor(const Color& color) {
    m_textColor = color;
    setNeedsDisplay();
}

void Label::setHighlightedTextColor(std::optional<Color> color) {
    m_highlightedTextColor = std::move(color);
    setNeedsDisplay();
}

void Label::setHighlighted(bool highlighted) {
    m_highlighted = highlighted;
    setNeedsDisplay();
}

void Label::setEnabled(bool enabled) {
    m_enabled = enabled;
    setNeedsDisplay();
}

void Label::setTextAlignment(TextAlignment alignment) {
    m_alignment = alignment;
    invalidate();
}

void Label::setNumberOfLines(int lines) {
    // A negative count is stored as 0, which means unlimited lines.
    m_numberOfLines = std::max(0, lines);
    invalidate();
}

void Label::setLineBreakMode(LineBreakMode mode) {
    m_lineBreakMode = mode;
    invalidate();
}

void Label::setAdjustsFontSizeToFitWidth(bool adjusts) {
    m_adjustsFontSize = adjusts;
    invalidate();
}

void Label::setMinimumScaleFactor(double factor) {
    m_minimumScaleFactor = factor;
    invalidate();
}

void Label::setBounds(const Rect& bounds) {
    View::setBounds(bounds);
    // Only a change of size drops the caches; a move of the origin keeps them.
    if (bounds.size != m_layoutSize)
        m_layout.reset(), m_effectiveFont.reset();
}

void Label::setFrame(const Rect& frame) {
    View::setFrame(frame);
    // The bounds are read after View::setFrame has updated them.
    if (this->bounds().size != m_layoutSize)
        m_layout.reset(), m_effectiveFont.reset();
}

AttributedString Label::content() const {
    return m_attributedText ? *m_attributedText : AttributedString(m_text);
}

Font Label::effectiveFont() const {
    if (m_effectiveFont)
        return *m_effectiveFont;
    Font font = m_font;
    const double width = bounds().width();
    // Shrinking applies only to one line of non-empty text over a positive width.
    if (m_adjustsFontSize && m_numberOfLines == 1 && width > 0 && !m_text.empty()) {
        const double natural = TextLayout::lineWidth(m_text, m_font);
        if (natural > width) {
            const double minimum = m_minimumScaleFactor > 0 ? m_minimumScaleFactor : 0.05;
            // For example, text 200 wide in 150 points gives scale 0.75, so a 17-point font
            // becomes 12.75.
            double scale = std::max(minimum, width / natural);
            font = m_font.fontWithSize(m_font.pointSize() * scale);
            // Glyph widths do not scale exactly linearly: shrink a little more until it fits.
            while (scale > minimum && TextLayout::lineWidth(m_text, font) > width + 0.01) {
                scale = std::max(minimum, scale - 0.02);
                font = m_font.fontWithSize(m_font.pointSize() * scale);
            }
        }
    }
    m_effectiveFont = font;
    return font;
}

std::shared_ptr<const TextLayout> Label::currentLayout() const {
    const Size size = bounds().size;
    if (m_layout && size == m_layoutSize)
        return m_layout;
    TextLayoutOptions options;
    options.width = size.width;
    options.numberOfLines = m_numberOfLines;
    options.lineBreakMode = m_lineBreakMode;
    // Natural alignment is laid out as left.
    options.alignment = m_alignment == TextAlignment::Natural ? TextAlignment::Left : m_alignment;
    const AttributedString text = content();
    const Font font = effectiveFont();
    auto layout = TextLayout::make(text, font, options);
    // Lines are counted while their bottoms stay within the height plus 0.5, and at least one is
    // kept. With height 40 and bottoms 20, 40.3 and 60, two lines fit, and laying out again with a
    // limit of 2 truncates the second.
    if (layout->lineCount() > 1 && layout->size().height > size.height + 0.5) {
        // Only the lines that fit show; the last of them takes the truncation.
        int fitting = 1;
        for (std::size_t i = 0; i < layout->lineBottoms().size(); ++i) {
            if (layout->lineBottoms()[i] <= size.height + 0.5)
                fitting = static_cast<int>(i) + 1;
        }
        options.numberOfLines = fitting;
        layout = TextLayout::make(text, font, options);
    }
    m_layout = layout;
    m_layoutSize = size;
    return layout;
}

Rect Label::textRect() const {
    auto layout = currentLayout();
    const Rect area = bounds();
    const double height = layout->size().height;
    // The top offset is rounded to the nearest half point: bounds 45 and text 20.4 give 12.3,
    // drawn at 12.5.
    return {area.x(), area.y() + std::round((area.height() - height) / 2 * 2) / 2, area.width(), height};
}

Size Label::sizeThatFits(Size size) const {
    // Empty text measures zero in both directions.
    if (m_text.empty())
        return {0, 0};
    // One line is measured with no width limit, and more lines wrap at the given width. The
    // measurement uses font(), not the shrunk font.
    const double width = m_numberOfLines == 1 ? 0 : size.width;
    const Size measured =
        TextLayout::measure(content(), m_font, Size(width, 0), m_lineBreakMode, m_numberOfLines);
    return {std::ceil(measured.width), std::ceil(measured.height)};
}

Size Label::intrinsicContentSize() const {
    return sizeThatFits(Size(m_numberOfLines == 1 ? 0 : bounds().width(), 0));
}

void Label::draw(GraphicsContext& context, const Rect&) {
    if (m_text.empty())
        return;
    Color color = m_highlighted && m_highlightedTextColor ? *m_highlightedTextColor : m_textColor;
    // A disabled label draws at half its colour's alpha.
    if (!m_enabled)
        color = color.withAlpha(color.alpha() * 0.5);
    const Rect rect = textRect();
    // The clip is saved and restored so that it does not reach views drawn after this one.
    context.save();
    context.clipToRect(bounds());
    context.drawText(*currentLayout(), rect.origin, color);
    context.restore();
}

} // namespace platform
