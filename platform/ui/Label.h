#pragma once
// A read-only text: plain or attributed, in a font and colour, aligned, on one or more lines with a
// line-break mode, optionally shrunk to fit its width. The text is centred vertically in the bounds.
// The laid-out text is kept until something that changes it changes.
#include "platform/ui/AttributedString.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/View.h"

#include <optional>

namespace platform {

class Label : public View {
public:
    Label();
    explicit Label(const Rect& frame);
    std::string className() const override { return "Label"; }

    const std::string& text() const { return m_text; }
    void setText(std::string text);
    // Setting attributed text also sets text to its string; setting text drops the attributes.
    const std::optional<AttributedString>& attributedText() const { return m_attributedText; }
    void setAttributedText(std::optional<AttributedString> text);
    const Font& font() const { return m_font; }
    void setFont(const Font& font);
    const Color& textColor() const { return m_textColor; }
    void setTextColor(const Color& color);
    const std::optional<Color>& highlightedTextColor() const { return m_highlightedTextColor; }
    void setHighlightedTextColor(std::optional<Color> color);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    TextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(TextAlignment alignment);
    // 0: as many lines as needed.
    int numberOfLines() const { return m_numberOfLines; }
    void setNumberOfLines(int lines);
    LineBreakMode lineBreakMode() const { return m_lineBreakMode; }
    void setLineBreakMode(LineBreakMode mode);
    bool adjustsFontSizeToFitWidth() const { return m_adjustsFontSize; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    double minimumScaleFactor() const { return m_minimumScaleFactor; }
    void setMinimumScaleFactor(double factor);

    // The font the text is drawn in now (smaller than font() when shrunk to fit).
    Font effectiveFont() const;
    // The laid-out text for the current bounds.
    std::shared_ptr<const TextLayout> currentLayout() const;
    // Where the laid-out text is drawn, in bounds coordinates.
    Rect textRect() const;

    Size sizeThatFits(Size size) const override;
    Size intrinsicContentSize() const override;
    void draw(GraphicsContext& context, const Rect& rect) override;
    void setBounds(const Rect& bounds) override;
    void setFrame(const Rect& frame) override;

private:
    AttributedString content() const;
    void invalidate();

    std::string m_text;
    std::optional<AttributedString> m_attributedText;
    Font m_font = Font::systemFontOfSize(17);
    Color m_textColor = Color::blackColor();
    std::optional<Color> m_highlightedTextColor;
    bool m_highlighted = false;
    bool m_enabled = true;
    TextAlignment m_alignment = TextAlignment::Natural;
    int m_numberOfLines = 1;
    LineBreakMode m_lineBreakMode = LineBreakMode::TruncateTail;
    bool m_adjustsFontSize = false;
    double m_minimumScaleFactor = 0;
    mutable std::shared_ptr<const TextLayout> m_layout;
    mutable Size m_layoutSize{-1, -1};
    mutable std::optional<Font> m_effectiveFont;
};

} // namespace platform
