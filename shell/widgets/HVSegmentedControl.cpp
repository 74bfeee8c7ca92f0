/*
 * Styles a platform segmented control: off-white, 50 points high, with a clear tint, bar images
 * for selected and highlighted segments, and red brand titles that turn grey when selected. Both
 * code constructors and awakeFromNib run setupAppearance. awakeFromNib also adds a height
 * constraint and routes value changes to valueChanged, which slides an optional indicator view
 * under the chosen segment. setSegmentTitles rebuilds the segments and resets the selection to the
 * first one.
 */
#include "shell/widgets/HVSegmentedControl.h"

#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVWidgetColor.h"

#include "platform/ui/LayoutConstraint.h"

using platform::ControlState;

HVSegmentedControl::HVSegmentedControl() : HVSegmentedControl(platform::Rect()) {}

HVSegmentedControl::HVSegmentedControl(const platform::Rect& frame) : SegmentedControl(frame) {
    setupAppearance();
}

void HVSegmentedControl::awakeFromNib() {
    setupAppearance();
    platform::LayoutConstraint::make(shared_from_this(), platform::LayoutAttribute::Height, kHeight);
    // Removing this object's value-changed target first means repeated wake-ups leave one action
    // rather than several.
    removeTarget(this, platform::ControlEvents::ValueChanged);
    // The control owns this action, so it may hold the control plainly.
    addTarget(
        this, [this](platform::Control& sender) { valueChanged(sender); },
        platform::ControlEvents::ValueChanged);
}

void HVSegmentedControl::setupAppearance() {
    setBackgroundColor(HVWidgetColor::ui(HVUtils::OffWhiteColor()));
    const platform::Rect current = frame();
    // The origin and width are kept, but the height is forced to 50 whatever frame was passed.
    setFrame(platform::Rect(current.origin, platform::Size(current.width(), kHeight)));
    const auto bar = platform::Image::imageNamed(kSelectedBackgroundImage);
    setBackgroundImage(bar, ControlState::Selected);
    // Highlighted uses the same bar image as selected, so a pressed segment looks selected.
    setBackgroundImage(bar, ControlState::Highlighted);
    updateTitleTextAttributes(kTitleFontSize);
    setTintColor(platform::Color::clearColor());
    // Unselected segments show the control's own background through an empty image.
    setBackgroundImage(platform::Image::imageWithColor(platform::Color::clearColor()), ControlState::Normal);
    if (m_selectedLine)
        addSubview(m_selectedLine);
}

void HVSegmentedControl::updateTitleTextAttributes(int pointSize) {
    setTitleTextAttributes(HVBrandFont::fontWithName(HVBrandFont::kBook, pointSize),
                           HVWidgetColor::ui(HVUtils::RedColor()), ControlState::Normal);
    // No font is given for the selected state, so only the title colour changes there.
    setTitleTextAttributes(std::nullopt, HVWidgetColor::ui(HVUtils::GrayColor()), ControlState::Selected);
}

void HVSegmentedControl::setSegmentTitles(std::vector<std::string> titles) {
    removeAllSegments();
    for (std::size_t i = 0; i < titles.size(); ++i)
        insertSegmentWithTitle(titles[i], i, false);
    // Selection resets to the first segment on every call; the titles are stored after the
    // segments are built, and then drawSelectedLine lets a subclass place its line.
    setSelectedSegmentIndex(0);
    m_segmentTitles = std::move(titles);
    drawSelectedLine();
}

void HVSegmentedControl::setSegmentHeight(double height) {
    setSegmentHeightConstraint(height);
    m_segmentHeight = height;
}

void HVSegmentedControl::setSegmentHeightConstraint(double height) {
    platform::LayoutConstraint::make(shared_from_this(), platform::LayoutAttribute::Height, height);
}

void HVSegmentedControl::valueChanged(platform::Control&) {
    // Nothing moves without both an indicator and its constraint, or when no segment is selected
    // (index -1).
    if (!m_selectedLine || !m_selectedLineXConstraint || selectedSegmentIndex() < 0)
        return;
    // The offset assumes segments as wide as the indicator: index 2 with an 80-point line sets the
    // constant to 160.
    m_selectedLineXConstraint->setConstant(selectedSegmentIndex() * m_selectedLine->frame().width());
    bringSubviewToFront(m_selectedLine.get());
}
