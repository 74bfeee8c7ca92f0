#pragma once
// HTML turned into inert styled text with the gumbo parser: paragraphs of text with bold, italic and
// headings, and the links with their ranges. Scripts, styles and other non-text elements are dropped;
// nothing is fetched. The page's style elements may set fonts, sizes and colours of elements by name
// (HtmlStyleSheet); nothing else of them is honoured.
#include "platform/ui/AttributedString.h"

#include <string>
#include <vector>

namespace platform {

struct HtmlLink {
    std::string href;
    std::string text;
    std::size_t paragraph = 0;
    TextRange range; // within the paragraph
};

struct HtmlText {
    std::vector<AttributedString> paragraphs;
    std::vector<HtmlLink> links;
    std::string title;

    // The paragraphs joined by newlines.
    std::string plainText() const;
    static HtmlText parse(const std::string& html, double baseFontSize = 15);
};

} // namespace platform
