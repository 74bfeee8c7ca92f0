/*
 * Builds the no-data page as a view: an off-white background, a centred glyph image and a wrapping
 * grey message. It also registers a factory under the nib name so the scene registry can create
 * the page. The constructor creates and adds both subviews once. layoutSubviews then sizes the
 * message to the current width and places glyph and message as one block a little above the
 * middle, hiding the glyph on short views.
 */
#include "shell/widgets/HVNoDataViewNib.h"

#include "shell/widgets/HVWidgetColor.h"

#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SceneRegistry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kDefaultText = "There is currently no data to display.";
constexpr double kGlyphSize = 60;
constexpr double kGap = 14;

} // namespace

void HVNoDataViewNib::registerNib() {
    auto& registry = platform::SceneRegistry::shared();
    // If a nib of this name is already registered, it is left in place, so repeated calls do
    // nothing.
    if (registry.hasNib(kNibName))
        return;
    registry.registerNib(kNibName, [](platform::ViewController*) -> std::shared_ptr<platform::View> {
        return std::make_shared<HVNoDataViewNib>();
    });
}

// The 320 x 568 frame is only a starting size; layoutSubviews places the subviews from whatever
// bounds the view ends up with.
HVNoDataViewNib::HVNoDataViewNib() : platform::View(platform::Rect(0, 0, 320, 568)) {
    setBackgroundColor(HVWidgetColor::ui(HVUtils::OffWhiteColor()));

    m_glyphImageView = std::make_shared<platform::ImageView>(platform::Rect(0, 0, kGlyphSize, kGlyphSize));
    m_glyphImageView->setImage(platform::Image::imageNamed(kGlyphImageName));
    m_glyphImageView->setContentMode(platform::ContentMode::ScaleAspectFit);
    addSubview(m_glyphImageView);

    m_dataTextLabel = std::make_shared<platform::Label>();
    m_dataTextLabel->setFont(platform::Font::fontWithName(kFontName, kFontSize));
    m_dataTextLabel->setTextColor(HVWidgetColor::ui(HVUtils::GrayColor()));
    m_dataTextLabel->setTextAlignment(platform::TextAlignment::Center);
    // Zero lines lets the label wrap to as many lines as the text needs; layoutSubviews measures
    // that height.
    m_dataTextLabel->setNumberOfLines(0);
    m_dataTextLabel->setLineBreakMode(platform::LineBreakMode::WordWrap);
    m_dataTextLabel->setBackgroundColor(platform::Color::clearColor());
    m_dataTextLabel->setText(kDefaultText);
    addSubview(m_dataTextLabel);
}

void HVNoDataViewNib::layoutSubviews() {
    const platform::Rect area = bounds();
    // Clamped at zero so that a view narrower than both margins gives a zero width, not a negative
    // one.
    const double width = std::max(0.0, area.width() - 2 * kSideMargin);
    // The 10000 height leaves only the width to limit the measurement; ceil rounds up so a height
    // of 20.3 becomes 21 and the last line is not cut.
    const double textHeight = std::ceil(m_dataTextLabel->sizeThatFits({width, 10000}).height);
    const bool glyph = area.height() >= kGlyphMinimumHeight;
    m_glyphImageView->setHidden(!glyph);

    // For example, a 568-point view with 40 points of text gives a block of 40 + 60 + 14 = 114 and
    // a top of round(238.56 - 57) = 182, so the glyph starts at 182 and the label at 256.
    const double block = textHeight + (glyph ? kGlyphSize + kGap : 0);
    // A little above the middle, where the eye looks first on a page without content.
    double top = std::round(area.height() * 0.42 - block / 2);
    // With tall text on a short view the block would start above the top edge; the clamp pins it
    // to 0.
    top = std::max(0.0, top);
    if (glyph) {
        m_glyphImageView->setFrame(
            platform::Rect(std::round(area.midX() - kGlyphSize / 2), top, kGlyphSize, kGlyphSize));
        top += kGlyphSize + kGap;
    }
    m_dataTextLabel->setFrame(platform::Rect(kSideMargin, top, width, textHeight));
}
