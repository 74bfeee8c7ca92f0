// Server HTML as inert text: a body nested far deeper than any real page is still read, in order,
// without exhausting the stack, and what is never shown stays out at any depth.
#include "platform/ui/HtmlText.h"

#include <gtest/gtest.h>

#include <string>

using platform::HtmlText;

namespace {

std::string nested(const std::string& open, const std::string& close, int depth, const std::string& inside) {
    std::string html;
    html.reserve((open.size() + close.size()) * static_cast<std::size_t>(depth) + inside.size());
    for (int i = 0; i < depth; ++i)
        html += open;
    html += inside;
    for (int i = 0; i < depth; ++i)
        html += close;
    return html;
}

TEST(HtmlText, DeeplyNestedBodiesAreReadAsText) {
    struct Case {
        const char* label;
        int depth;
        bool closed;
    };
    for (const Case& c :
         {Case{"shallow", 10, true}, Case{"at the bound", 128, true}, Case{"closed, very deep", 50000, true},
          Case{"never closed, very deep", 50000, false}}) {
        SCOPED_TRACE(c.label);
        const std::string inside =
            "deep <b>text</b><script>steal()</script> <a href=\"https://vantorra.example\">here</a>";
        const std::string body = nested("<span><i>", c.closed ? "</i></span>" : "", c.depth / 2, inside);
        const auto text = HtmlText::parse("<p>Before</p><p>" + body + "</p><p>After</p>");
        EXPECT_EQ(text.plainText(), "Before\ndeep text here\nAfter");
    }
}

} // namespace
