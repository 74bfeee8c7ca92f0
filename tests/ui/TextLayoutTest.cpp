/*
 * Checks that named fonts resolve to a face (family, weight, stretch) that Pango and fontconfig
 * really load, and that TextLayout measures text correctly. Heights are compared as whole
 * multiples of the brand font's line height, under width, height and line-count limits. The tests
 * also cover single-line widths, one-line truncation modes and attributed ranges. Label is checked
 * for sizing to fit, shrinking its font to its width and keeping its layout until the text
 * changes.
 */
#include "UiTestSupport.h"

#include "platform/ui/Label.h"
#include "platform/ui/TextEngine.h"
#include "platform/ui/TextLayout.h"

#include <pango/pangocairo.h>

using namespace platform;

namespace {

// Long enough that the 15 point brand font wraps it to four lines at width 150.
const std::string kLongText = "Trade in your games and consoles for store credit at any of our stores today";

class TextLayoutTest : public uitest::UiTest {
protected:
    // Shared 15 point font that the height and width expectations below are measured against.
    Font brand = Font::fontWithName("SolidoHV-Book", 15);
};

TEST_F(TextLayoutTest, BrandFontsMapToInstalledFamilies) {
    struct Case {
        const char* name;
        const char* family;
        int weight;
        int stretch;
    };
    for (const auto& c :
         {Case{"SolidoHV-Book", "Liberation Sans", 400, 4}, Case{"SolidoHV-Bold", "Liberation Sans", 700, 4},
          Case{"SolidoCondensedHV-Bold", "DejaVu Sans", 700, 2},
          Case{"ZavediVudavudezIV-Orar", "Liberation Sans Narrow", 700, 4},
          Case{"HelveticaNeue-Bold", "Liberation Sans", 700, 4}}) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Font::isKnownName(c.name));
        const Font font = Font::fontWithName(c.name, 12);
        EXPECT_EQ(c.family, font.face().family);
        EXPECT_EQ(c.weight, font.face().weight);
        EXPECT_EQ(c.stretch, font.face().stretch);
        // fontconfig really has the family (not a fallback).
        PangoFont* loaded = pango_font_map_load_font(pango_cairo_font_map_get_default(), text::context(),
                                                     font.pangoDescription());
        ASSERT_TRUE(loaded);
        PangoFontDescription* described = pango_font_describe(loaded);
        EXPECT_STREQ(c.family, pango_font_description_get_family(described));
        pango_font_description_free(described);
        g_object_unref(loaded);
    }
    EXPECT_FALSE(Font::isKnownName("NoSuchFont"));
    // Unknown names fall back to the system font of the requested size.
    EXPECT_EQ(Font::systemFontOfSize(12).face(), Font::fontWithName("NoSuchFont", 12).face());
}

TEST_F(TextLayoutTest, HeightsOfOneTwoAndALimitedNumberOfLines) {
    const double line = brand.lineHeight();
    // The line height is bounded, so the expected heights below are plain multiples of it.
    ASSERT_GT(line, 15);
    ASSERT_LT(line, 20);
    struct Case {
        const char* name;
        std::string text;
        Size constraint;
        int numberOfLines;
        int expectedLines;
    };
    // A zero constraint dimension means unbounded, and numberOfLines 0 means unlimited. A height
    // of 2.5 lines keeps two, since the partial third line is dropped. The newline case gives two
    // lines with no constraint at all.
    const std::vector<Case> cases = {
        {"one short line", "START TRADING", {300, 0}, 0, 1},
        {"two lines", "START TRADING NOW AND SAVE", {150, 0}, 0, 2},
        {"wrapped in full", kLongText, {150, 0}, 0, 4},
        {"limited to three lines", kLongText, {150, 0}, 3, 3},
        {"cut to the height", kLongText, {150, line * 2.5}, 0, 2},
        {"explicit line break", "a\nb", {0, 0}, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Size size =
            TextLayout::measure(c.text, brand, c.constraint, LineBreakMode::WordWrap, c.numberOfLines);
        EXPECT_NEAR(c.expectedLines * line, size.height, 0.01);
        if (c.constraint.width > 0)
            EXPECT_LE(size.width, c.constraint.width);
    }
}

TEST_F(TextLayoutTest, SingleLineWidthGrowsWithTheTextAndTheFont) {
    const double short1 = TextLayout::lineWidth("BUY", brand);
    const double long1 = TextLayout::lineWidth("BUY NOW", brand);
    EXPECT_GT(short1, 20);
    EXPECT_GT(long1, short1);
    // Doubling the point size to 30 doubles the width to within 5 percent.
    EXPECT_NEAR(long1 * 2, TextLayout::lineWidth("BUY NOW", brand.fontWithSize(30)), long1 * 0.05);
    // The condensed face stays under 1.1 times the width of the bold one for the same text.
    EXPECT_LT(TextLayout::lineWidth("BUY NOW", Font::fontWithName("SolidoCondensedHV-Bold", 15)),
              TextLayout::lineWidth("BUY NOW", Font::fontWithName("SolidoHV-Bold", 15)) * 1.1);
}

TEST_F(TextLayoutTest, TruncationKeepsOneLineWithinTheWidth) {
    for (auto mode : {LineBreakMode::TruncateTail, LineBreakMode::TruncateMiddle, LineBreakMode::TruncateHead,
                      LineBreakMode::Clip}) {
        TextLayoutOptions options{100, 1, mode, TextAlignment::Left};
        auto layout = TextLayout::make(kLongText, brand, options);
        EXPECT_EQ(1, layout->lineCount());
        EXPECT_NEAR(brand.lineHeight(), layout->size().height, 0.01);
        // Clip keeps one line but may run past 100, so only the truncating modes have their width
        // checked.
        if (mode != LineBreakMode::Clip)
            EXPECT_LE(layout->size().width, 100.5);
    }
}

TEST_F(TextLayoutTest, AttributedRangesChangeTheMeasure) {
    AttributedString text("for lunar results");
    const double plain = TextLayout::measure(text, brand, {0, 0}).width;
    // Range {4, 4} covers "luna" in bold 30 point, which widens and heightens the line. The red
    // range {0, 3} covers "for", so index 1 is red and index 5 has no colour.
    text.setFont(Font::fontWithName("SolidoHV-Bold", 30), {4, 4});
    text.setColor(Color::redColor(), {0, 3});
    const Size bold = TextLayout::measure(text, brand, {0, 0});
    EXPECT_GT(bold.width, plain);
    EXPECT_GT(bold.height, brand.lineHeight() * 1.5);
    EXPECT_EQ(Color::redColor(), *text.colorAt(1));
    EXPECT_FALSE(text.colorAt(5));
}

TEST_F(TextLayoutTest, LabelSizesToFitAndShrinksToItsWidth) {
    auto label = std::make_shared<Label>(Rect(0, 0, 60, 20));
    label->setFont(brand);
    label->setText("START TRADING");
    const Size natural = label->sizeThatFits({});
    // The natural width is the single-line width rounded up to a whole point.
    EXPECT_EQ(std::ceil(TextLayout::lineWidth("START TRADING", brand)), natural.width);
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumScaleFactor(0.3);
    // With a 0.3 minimum scale the font shrinks below 15 points until the text fits the 60 wide
    // frame.
    EXPECT_LT(label->effectiveFont().pointSize(), 15);
    EXPECT_LE(TextLayout::lineWidth("START TRADING", label->effectiveFont()), 60.01);
    label->setNumberOfLines(0);
    label->setFrame(Rect(0, 0, 60, 200));
    EXPECT_GT(label->sizeThatFits({60, 0}).height, brand.lineHeight() * 1.5);
    // The laid-out text is reused until something changes.
    auto layout = label->currentLayout();
    EXPECT_EQ(layout, label->currentLayout());
    label->setText("BUY");
    // setText drops the cached layout, so a different one is built.
    EXPECT_NE(layout, label->currentLayout());
}

} // namespace
