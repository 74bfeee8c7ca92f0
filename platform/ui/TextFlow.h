#pragma once
// Text laid out line by line inside a container rectangle while keeping clear of excluded rectangles
// (a picture the text flows around). Each line band is cut by the exclusions that cross it, and the
// text fills the free pieces of the band from left to right; pieces too narrow for a few characters
// stay empty, and a band with no free piece is skipped. A hard line break ends the band. Text that
// does not fit in the container's height is left out.
#include "platform/ui/AttributedString.h"
#include "platform/ui/TextLayout.h"

#include <memory>
#include <vector>

typedef struct _cairo cairo_t;

namespace platform {

class TextFlow {
public:
    // One piece of a line: its part of the text and where it is drawn (the width is the text's).
    struct Fragment {
        TextRange range;
        Rect frame;
        std::shared_ptr<const TextLayout> layout;
    };

    // `alignment` places each piece's text inside its free piece (Justified and Natural read as Left).
    static std::shared_ptr<const TextFlow> make(const AttributedString& text, const Font& defaultFont,
                                                const Rect& container, const std::vector<Rect>& exclusions,
                                                TextAlignment alignment = TextAlignment::Left);
    static std::shared_ptr<const TextFlow> make(const std::string& text, const Font& font,
                                                const Rect& container, const std::vector<Rect>& exclusions,
                                                TextAlignment alignment = TextAlignment::Left);

    const std::vector<Fragment>& fragments() const { return m_fragments; }
    // The bottom of the last line, from the container's top (0 for no text).
    double usedHeight() const { return m_usedHeight; }
    // How many bytes of the text were placed; less than its length when the container was too short.
    std::size_t placedLength() const { return m_placedLength; }

    // Draws each piece; runs without a colour of their own use `color`.
    void draw(cairo_t* cr, const Color& color) const;

private:
    std::vector<Fragment> m_fragments;
    double m_usedHeight = 0;
    std::size_t m_placedLength = 0;
};

} // namespace platform
