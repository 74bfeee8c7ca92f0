/*
 * Draws the description as text that flows around a fixed picture rectangle, and measures text in
 * the same font so owners can size labels and the view. draw fills in the filler when no text is
 * set. It then lays out a text flow in textArea that keeps clear of pictureArea, paints it black
 * and stores the height it wants. maxSize is therefore up to date only after a drawing.
 */
#include "shell/widgets/HVImagePlusTextView.h"

#include "shell/widgets/HVBrandFont.h"

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextFlow.h"
#include "platform/ui/TextLayout.h"

#include <cmath>
#include <limits>

namespace {

// Measuring and drawing both take their font from here; with different faces, the measured height
// would not match what is drawn.
platform::Font textFont() {
    return HVBrandFont::fontWithName(HVImagePlusTextView::kFontName, HVImagePlusTextView::kFontSize);
}

} // namespace

void HVImagePlusTextView::setDescriptionText(std::optional<std::string> text) {
    m_descriptionText = std::move(text);
    // The redraw is where maxSize is worked out again for the new text.
    setNeedsDisplay();
}

platform::Rect HVImagePlusTextView::textArea() const {
    const platform::Size size = frame().size;
    // Example: a 300 x 400 frame gives a text area of (10, 10, 280, 380).
    return {kMargin, kMargin, size.width - 2 * kMargin, size.height - 2 * kMargin};
}

platform::Rect HVImagePlusTextView::pictureArea() const {
    // Fixed in view coordinates, whatever the view's size.
    return {kMargin, 2 * kMargin, 120, 150};
}

platform::Size HVImagePlusTextView::sizeOfMultiLineLabel(const platform::Label& label,
                                                         const std::optional<std::string>& text) {
    // Only the label's width is used; its height and its own font play no part.
    return sizeOfText(label.frame().width(), text);
}

platform::Size HVImagePlusTextView::sizeOfText(double width, const std::optional<std::string>& text) {
    if (!text)
        return {};
    // Using the largest double as the height bound means the text wraps only at the width and is
    // never cut short.
    return platform::TextLayout::measure(*text, textFont(), {width, std::numeric_limits<double>::max()});
}

void HVImagePlusTextView::draw(platform::GraphicsContext& context, const platform::Rect&) {
    if (!m_descriptionText)
        m_descriptionText = fillerText();
    const platform::Rect area = textArea();
    const auto flow = platform::TextFlow::make(*m_descriptionText, textFont(), area, {pictureArea()});
    // The text is painted first, and the height is recorded after it: text 143.6 points tall gives
    // 143.6 + 225 = 368.6, which the int cast cuts to 368.
    flow->draw(context.cairo(), platform::Color::blackColor());
    // Measured at the text area's width: at no width at all every word would take a line of its own.
    m_maxSize = static_cast<int>(sizeOfText(area.width(), m_descriptionText).height + kExtraHeight);
}

const std::string& HVImagePlusTextView::fillerText() {
    // Built once on the first call; the returned reference stays valid for the rest of the
    // program.
    static const std::string text =
        "Lorem ipsum dolor sit er elit lamet, consectetaur cillium adipisicing pecu, sed do eiusmod tempor "
        "incididunt ut labore et dolore magna aliqua. Ut enim ad minim veniam, quis nostrud exercitation "
        "ullamco laboris nisi ut aliquip ex ea commodo consequat. Duis aute irure dolor in reprehenderit in "
        "voluptate velit esse cillum dolore eu fugiat nulla pariatur. Excepteur sint occaecat cupidatat non "
        "proident, sunt in culpa qui officia deserunt mollit anim id est laborum. Nam liber te conscient to "
        "factor tum poen legum odioque civiuda. Curabitur pretium tincidunt lacus, nulla gravida orci a "
        "odio. "
        "Nullam varius, turpis et commodo pharetra, est eros bibendum elit, nec luctus magna felis "
        "sollicitudin "
        "mauris. Integer in mauris eu nibh euismod gravida. Duis ac tellus et risus vulputate vehicula. "
        "Donec "
        "lobortis risus a elit. Etiam tempor. Ut ullamcorper, ligula eu tempor congue, eros est euismod "
        "turpis, id tincidunt sapien risus a quam. Maecenas fermentum consequat mi. Donec fermentum. "
        "Pellentesque malesuada nulla a mi. Duis sapien sem, aliquet nec, commodo eget, consequat quis, "
        "neque. "
        "Aliquam faucibus, elit ut dictum aliquet, felis nisl adipiscing sapien, sed malesuada diam lacus "
        "eget "
        "erat. Cras mollis scelerisque nunc. Nullam arcu. Aliquam consequat. Curabitur augue lorem, dapibus "
        "quis, laoreet et, pretium ac, nisi. Aenean magna nisl, mollis quis, molestie eu, feugiat in, orci. "
        "In "
        "hac habitasse platea dictumst. Fusce convallis, mauris imperdiet gravida bibendum, nisl turpis "
        "suscipit mauris, sed placerat ipsum urna sed risus. In convallis tellus a mauris. Curabitur non "
        "elit "
        "ut libero tristique sodales. Mauris a lacus. Donec mattis semper leo. In hac habitasse platea "
        "dictumst. Vivamus facilisis diam at odio. Mauris dictum, nisi eget consequat elementum, lacus "
        "ligula "
        "molestie metus, non feugiat orci magna ac sem. Donec turpis. Donec vitae metus. Morbi tristique "
        "neque eu mauris. Quisque gravida ipsum non sapien. Proin turpis lacus, scelerisque vitae, elementum "
        "at, lobortis ac, quam. Aliquam dictum eleifend risus. In hac habitasse platea dictumst. Etiam sit "
        "amet diam. Suspendisse odio. Suspendisse nunc. In semper bibendum libero. Proin nonummy, lacus eget "
        "pulvinar lacinia, pede felis dignissim leo, vitae tristique magna lacus sit amet eros. Nullam "
        "ornare. "
        "Praesent odio ligula, dapibus sed, tincidunt eget, dictum ac, nibh. Nam quis lacus. Nunc eleifend "
        "molestie velit. Morbi lobortis quam eu velit.";
    return text;
}
