// The legal texts take their look from our style sheet: the HTML reader honours rules on element
// names for font, size and colour, and nothing else a sheet may say.
#include "platform/foundation/Bundle.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/HtmlStyleSheet.h"
#include "platform/ui/HtmlText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using platform::Color;
using platform::HtmlStyleSheet;
using platform::HtmlText;

namespace {

// The paragraph holding the text, and the run at the text's first character.
struct Shown {
    // The font is empty when the reader set no font at that position, and the colour is empty when
    // it set no colour there.
    std::optional<platform::Font> font;
    std::optional<Color> color;
};
// Paragraphs are searched in order, and the font and colour are read at the first match's offset.
// A miss records a failure and returns empty optionals, so the caller's ASSERT on the font ends
// that case.
Shown shownAt(const HtmlText& page, const std::string& text) {
    for (const auto& paragraph : page.paragraphs) {
        const std::size_t at = paragraph.string().find(text);
        if (at != std::string::npos)
            return {paragraph.fontAt(at), paragraph.colorAt(at)};
    }
    ADD_FAILURE() << "not shown: " << text;
    return {};
}

TEST(LegalTextStyleTest, TheAboutScreensStyleSheetGivesTheLegalTextsTheBrandsLook) {
    // The sheet is the bundle's format.css resource. Its contents go into the page's head
    // unchanged.
    const auto css = platform::Bundle::main().contentsOfResource("format", "css");
    ASSERT_TRUE(css) << "the style sheet is a resource";
    const std::string html = "<html><head>" + *css +
                             "<title>Terms</title></head><body><h1>Terms</h1><h2>Points</h2><p>Points "
                             "have <b>no</b> cash value. <a href=\"https://vantorra.example\">More</a></p>"
                             "<ul><li>Listed</li></ul></body></html>";
    const HtmlText page = HtmlText::parse(html);
    // Each block shows on its own line and the list item gets a bullet, while the sheet's text
    // never appears.
    EXPECT_EQ(page.plainText(), "Terms\nPoints\nPoints have no cash value. More\n\u2022 Listed")
        << "the sheet itself is never shown";

    const Color ink = Color::fromRGB255(0x38, 0x38, 0x38);
    struct Case {
        const char* text;
        const char* font;
        double size;
        Color color;
    };
    // The trailing newline only keeps the h2's label apart from the paragraph's label. It is
    // dropped before the search, and the first paragraph holding "Points" is the heading.
    for (const Case& c :
         {Case{"Terms", "SolidoCondensedHV-Bold", 22, ink}, Case{"Points\n", "SolidoHV-Bold", 16, ink},
          Case{"Points have", "SolidoHV-Book", 14, ink},
          Case{"More", "SolidoHV-Book", 14, Color::fromRGB255(0xef, 0x31, 0x24)},
          Case{"Listed", "SolidoHV-Book", 14, ink}}) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        if (text.back() == '\n')
            text.pop_back();
        const Shown shown = shownAt(page, text);
        ASSERT_TRUE(shown.font);
        EXPECT_EQ(shown.font->fontName(), c.font);
        EXPECT_DOUBLE_EQ(shown.font->pointSize(), c.size);
        EXPECT_EQ(shown.color, c.color);
    }
    // Emphasis inside the page's font shows in bold, in the paragraph's colour and size.
    const Shown emphasis = shownAt(page, "no cash");
    ASSERT_TRUE(emphasis.font);
    // A face weight of 700 or more counts as bold.
    EXPECT_GE(emphasis.font->face().weight, 700);
    EXPECT_DOUBLE_EQ(emphasis.font->pointSize(), 14);
    EXPECT_EQ(emphasis.color, ink);
}

TEST(LegalTextStyleTest, OnlyFontSizeAndColourOfNamedElementsAreHonoured) {
    struct Case {
        const char* label;
        const char* css;
        std::optional<std::string> font;
        std::optional<double> size;
        std::optional<Color> color;
    };
    // Each case is a sheet alone, checked only through the rule for "p". Every expected property
    // that is unset must stay empty.
    const Case cases[] = {
        {"a list of selectors, later rules win",
         "p, li { color: #111 } p { color: #abcdef; font-size: 20px }", std::nullopt, 20,
         Color::fromRGB255(0xab, 0xcd, 0xef)},
        {"the first family the font table knows", "p { font-family: 'No Such Face', SolidoHV-Bold, serif }",
         "SolidoHV-Bold", std::nullopt, std::nullopt},
        {"classes, ids and nested selectors are ignored",
         "p.x { color: #fff } #y { color: #fff } body p { color: #fff }", std::nullopt, std::nullopt,
         std::nullopt},
        {"an at-rule's body is ignored", "@media print { p { color: #fff } } p { font-size: 9pt }",
         std::nullopt, 9, std::nullopt},
        {"comments may hold braces", "/* p { color: #fff } */ p { color: #000 }", std::nullopt, std::nullopt,
         Color::fromRGB255(0, 0, 0)},
        {"sizes are kept in bounds", "p { font-size: 5000px }", std::nullopt,
         HtmlStyleSheet::kMaximumFontSize, std::nullopt},
        {"broken values are ignored",
         "p { color: red; font-size: big; font-family: ; color: #12345g; background: "
         "url(https://x.example/y) }",
         std::nullopt, std::nullopt, std::nullopt},
        {"an unclosed rule is ignored", "p { color: #fff", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        HtmlStyleSheet sheet;
        sheet.addRules(c.css);
        const platform::HtmlStyleRule* rule = sheet.ruleFor("p");
        // A missing rule and a missing property both map to nullopt, so either one compares equal
        // to an expected nullopt.
        EXPECT_EQ(rule && rule->fontName ? rule->fontName : std::nullopt, c.font);
        EXPECT_EQ(rule && rule->fontSize ? rule->fontSize : std::nullopt, c.size);
        EXPECT_EQ(rule && rule->color ? rule->color : std::nullopt, c.color);
    }
}

// Without a sheet, the reader's defaults apply: the system font at 15 points, no colour on plain
// text, and links coloured (0, 122, 255).
TEST(LegalTextStyleTest, APageWithoutAStyleSheetKeepsTheReadersOwnLook) {
    const HtmlText page =
        HtmlText::parse("<p>Plain <b>bold</b> <a href=\"https://vantorra.example\">link</a></p>");
    const Shown plain = shownAt(page, "Plain");
    ASSERT_TRUE(plain.font);
    EXPECT_EQ(plain.font->fontName(), platform::Font::systemFontOfSize(15).fontName());
    EXPECT_FALSE(plain.color);
    EXPECT_EQ(shownAt(page, "link").color, Color::fromRGB255(0, 122, 255));
}

} // namespace
