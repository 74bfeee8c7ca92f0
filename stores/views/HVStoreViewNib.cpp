/*
 * Builds the store card's content view in code and lays it out by hand, with no constraint solver.
 * The constructor creates three stacked areas: the title, the availability strip and the buttons.
 * Each area is filled with labels, images, buttons and named constraints made by layoutOnly.
 * layoutSubviews then places every view from those constraints' constants and from the views'
 * hidden flags. The constraints are only read in this file, so a caller that changes a constant or
 * hides a view gets the new placement at the next layout pass. Widths follow the bounds, while
 * each area's height comes from its current frame.
 */
#include "stores/views/HVStoreViewNib.h"

#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVSceneLayout.h"
#include "shell/widgets/HVWidgetColor.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/SceneRegistry.h"

#include <algorithm>
#include <cmath>

using HVSceneLayout::layoutOnly;
using platform::LayoutAttribute;
using platform::LayoutConstraint;

namespace {

// Measures for the hand layout below. kRule is the thickness of the hairlines along the bottom of
// the title and availability areas.
constexpr double kRightMargin = 12;
constexpr double kTextTop = 12;
constexpr double kNameHeight = 20;
constexpr double kLineHeight = 18;
constexpr double kRightColumnWidth = 96;
constexpr double kOpenDotSide = 8;
constexpr double kHomeIconSide = 14;
constexpr double kArrowHeight = 16;
constexpr double kCheckSide = 18;
constexpr double kButtonGap = 3;
constexpr double kCornerRadius = 3;
constexpr double kRule = 0.5;

// Converts the app's color type to a platform color through HVWidgetColor. Every color in this
// file goes through here except the platform's clear and white.
platform::Color brand(const Color& color) {
    return HVWidgetColor::ui(color);
}

// Labels are transparent and have interaction disabled, so they never take touches themselves.
std::shared_ptr<platform::Label> makeLabel(const char* font, double size, const Color& colour,
                                           const std::string& sample) {
    auto label = std::make_shared<platform::Label>();
    label->setFont(HVBrandFont::fontWithName(font, size));
    label->setTextColor(brand(colour));
    label->setBackgroundColor(platform::Color::clearColor());
    label->setUserInteractionEnabled(false);
    // The designer's sample text; every fill replaces it.
    label->setText(sample);
    return label;
}

// filled true gives a red button with a white title that turns light gray when highlighted. filled
// false gives a white button with a 1-wide red border and a red title that turns dark gray.
// Clipping keeps the background inside the rounded corners.
std::shared_ptr<platform::Button> makeButton(const std::string& title, bool filled) {
    auto button = std::make_shared<platform::Button>();
    button->setTitle(title, platform::ControlState::Normal);
    const platform::Color red = brand(HVUtils::RedColor());
    button->setTitleColor(filled ? platform::Color::whiteColor() : red, platform::ControlState::Normal);
    button->setTitleColor(filled ? brand(HVUtils::LightGrayColor()) : brand(HVUtils::DarkGrayColor()),
                          platform::ControlState::Highlighted);
    button->titleLabel()->setFont(HVBrandFont::fontWithName(HVBrandFont::kBold, 14));
    button->setBackgroundColor(filled ? red : platform::Color::whiteColor());
    button->layer().setCornerRadius(kCornerRadius);
    if (!filled) {
        button->layer().setBorderWidth(1);
        button->layer().setBorderColor(red);
    }
    button->setClipsToBounds(true);
    return button;
}

// A light gray hairline view. Layout later gives it a frame kRule high along the bottom of its
// area.
std::shared_ptr<platform::View> rule() {
    auto line = std::make_shared<platform::View>();
    line->setBackgroundColor(brand(HVUtils::LightGrayColor()));
    line->setUserInteractionEnabled(false);
    return line;
}

// Measures the label's current text on one line by offering a very wide box, and rounds up so a
// frame of that width holds all of it. For example, 57.2 becomes 58.
double textWidth(const platform::Label& label) {
    return std::ceil(label.sizeThatFits({10000, 100}).width);
}

} // namespace

// Calling this twice is harmless: the second call finds the name taken and leaves the first
// factory in place. The factory ignores the controller it is given and builds a new view on every
// call.
void HVStoreViewNib::registerNib() {
    auto& registry = platform::SceneRegistry::shared();
    if (registry.hasNib(kNibName))
        return;
    registry.registerNib(kNibName, [](platform::ViewController*) -> std::shared_ptr<platform::View> {
        return std::make_shared<HVStoreViewNib>();
    });
}

// The initial frame is 320 wide and 80 + 40 + 142 = 262 high, the sum of the three areas. All
// three build steps must run before any layout, because layoutSubviews dereferences every outlet
// they create.
HVStoreViewNib::HVStoreViewNib()
    : platform::View(platform::Rect(0, 0, kWidth, kTitleHeight + kAvailabilityHeight + kButtonAreaHeight)) {
    setBackgroundColor(platform::Color::whiteColor());
    setClipsToBounds(true);
    buildTitleArea();
    buildAvailabilityArea();
    buildButtonArea();
}

void HVStoreViewNib::buildTitleArea() {
    titleView = std::make_shared<platform::View>(platform::Rect(0, 0, kWidth, kTitleHeight));
    titleView->setBackgroundColor(platform::Color::whiteColor());
    addSubview(titleView);

    // Normal shows the off image and Selected shows the on image, so the button's selected state
    // alone switches the radio.
    radioSelectedButton = std::make_shared<platform::Button>();
    radioSelectedButton->setImage(platform::Image::imageNamed(kRadioOffImage),
                                  platform::ControlState::Normal);
    radioSelectedButton->setImage(platform::Image::imageNamed(kRadioOnImage),
                                  platform::ControlState::Selected);
    radioSelectedButton->setClipsToBounds(true);
    titleView->addSubview(radioSelectedButton);
    // layoutTitleArea reads these two constants. A width of 0 collapses the radio and pulls the
    // text in to leading + 7.
    radioSelectedLeadingConstraint = layoutOnly(radioSelectedButton, LayoutAttribute::Leading, kRadioLeading,
                                                "radioSelectedLeadingConstraint");
    radioSelectedWidthConstraint =
        layoutOnly(radioSelectedButton, LayoutAttribute::Width, kRadioWidth, "radioSelectedWidthConstraint");

    homeStoreNameLabel = makeLabel(HVBrandFont::kBold, 15, HVUtils::DarkGrayColor(), "RIVERSIDE COMMONS");
    homeStoreStreetAddressLabel =
        makeLabel(HVBrandFont::kBook, 13, HVUtils::DarkGrayColor(), "1200 LARKSPUR LANE");
    homeStoreCityStateLabel =
        makeLabel(HVBrandFont::kBook, 13, HVUtils::DarkGrayColor(), "SPRINGFIELD, OR 97001");
    // Long names and addresses are cut with an ellipsis at the tail instead of wrapping.
    for (const auto& label : {homeStoreNameLabel, homeStoreStreetAddressLabel, homeStoreCityStateLabel}) {
        label->setLineBreakMode(platform::LineBreakMode::TruncateTail);
        titleView->addSubview(label);
    }
    // These constants are gaps below the line above, not absolute tops. Layout adds them, so by
    // default the street line sits at 12 + 20 + 2 = 34 and the city line at 34 + 18 + 0 = 52.
    homeStoreStreetAddressTopConstraint = layoutOnly(homeStoreStreetAddressLabel, LayoutAttribute::Top,
                                                     kStreetTop, "homeStoreStreetAddressTopConstraint");
    homeStoreCityStateTopConstraint = layoutOnly(homeStoreCityStateLabel, LayoutAttribute::Top, kCityTop,
                                                 "homeStoreCityStateTopConstraint");

    homeStoreDistanceLabel = makeLabel(HVBrandFont::kBook, 13, HVUtils::GrayColor(), "4.5 Mi");
    homeStoreDistanceLabel->setTextAlignment(platform::TextAlignment::Right);
    titleView->addSubview(homeStoreDistanceLabel);

    homeStoreOpenDot = std::make_shared<platform::ImageView>(platform::Image::imageNamed(kOpenDotImage));
    homeStoreOpenDot->setContentMode(platform::ContentMode::ScaleAspectFit);
    titleView->addSubview(homeStoreOpenDot);
    homeStoreHours = makeLabel(HVBrandFont::kBook, 12, HVUtils::GrayColor(), "Open Until 9PM");
    homeStoreHours->setTextAlignment(platform::TextAlignment::Right);
    titleView->addSubview(homeStoreHours);

    // The home-store mark starts hidden. It shares the distance label's frame, and layout sizes
    // the name column for whichever of the two is shown.
    homeStoreLabel = makeLabel(HVBrandFont::kBold, 11, HVUtils::RedColor(), "HOME STORE");
    homeStoreLabel->setTextAlignment(platform::TextAlignment::Right);
    homeStoreLabel->setHidden(true);
    titleView->addSubview(homeStoreLabel);
    homeStoreIcon = std::make_shared<platform::ImageView>(platform::Image::imageNamed(kHomeStoreIconImage));
    homeStoreIcon->setContentMode(platform::ContentMode::ScaleAspectFit);
    homeStoreIcon->setHidden(true);
    titleView->addSubview(homeStoreIcon);

    disclosureArrow =
        std::make_shared<platform::ImageView>(platform::Image::imageNamed(kDisclosureArrowImage));
    disclosureArrow->setContentMode(platform::ContentMode::ScaleAspectFit);
    titleView->addSubview(disclosureArrow);
    // Layout clamps a negative width constant to 0 and treats a hidden arrow as 0 wide.
    disclosureArrowWidthConstraint = layoutOnly(disclosureArrow, LayoutAttribute::Width,
                                                kDisclosureArrowWidth, "disclosureArrowWidthConstraint");

    expandableView = std::make_shared<platform::View>();
    expandableView->setUserInteractionEnabled(false);
    titleView->addSubview(expandableView);
    // Starts vertically centred in the 80-high title area: (80 - 20) / 2 = 30.
    expandableViewTopConstraint =
        layoutOnly(expandableView, LayoutAttribute::Top, (kTitleHeight - kExpandableSide) / 2,
                   "expandableViewTopConstraint");

    m_titleRule = rule();
    titleView->addSubview(m_titleRule);
}

void HVStoreViewNib::buildAvailabilityArea() {
    subView = std::make_shared<platform::View>(platform::Rect(0, kTitleHeight, kWidth, kAvailabilityHeight));
    subView->setBackgroundColor(brand(HVUtils::NavBarOffWhiteColor()));
    // The whole strip has interaction disabled, so its checks and labels are display only.
    subView->setUserInteractionEnabled(false);
    addSubview(subView);

    // Each check is created with both the off image and the on image.
    const auto check = [] {
        auto icon = std::make_shared<platform::ImageView>(platform::Image::imageNamed(kAvailabilityOffImage),
                                                          platform::Image::imageNamed(kAvailabilityOnImage));
        icon->setContentMode(platform::ContentMode::ScaleAspectFit);
        return icon;
    };
    availabilityNewIcon = check();
    availabilityPreownedIcon = check();
    m_newLabel = makeLabel(HVBrandFont::kBook, 13, HVUtils::DarkGrayColor(), "New");
    m_preownedLabel = makeLabel(HVBrandFont::kBook, 13, HVUtils::DarkGrayColor(), "Pre-Owned");
    for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>>{
             availabilityNewIcon, m_newLabel, availabilityPreownedIcon, m_preownedLabel})
        subView->addSubview(view);
    m_availabilityRule = rule();
    subView->addSubview(m_availabilityRule);
}

void HVStoreViewNib::buildButtonArea() {
    buttonView = std::make_shared<platform::View>(
        platform::Rect(0, kTitleHeight + kAvailabilityHeight, kWidth, kButtonAreaHeight));
    buttonView->setBackgroundColor(platform::Color::whiteColor());
    addSubview(buttonView);

    buttonContainerView =
        std::make_shared<platform::View>(platform::Rect(0, 0, kWidth, kButtonContainerHeight));
    // Collapsed to height 0, nothing of the buttons shows.
    buttonContainerView->setClipsToBounds(true);
    buttonView->addSubview(buttonContainerView);
    buttonContainerHeightConstraint = layoutOnly(buttonContainerView, LayoutAttribute::Height,
                                                 kButtonContainerHeight, "buttonContainerHeightConstraint");

    // Two buttons with a 3 gap fill the width between the 8 margins. Each is (320 - 16) * 0.5 -
    // 1.5 = 150.5 wide, and 8 + 150.5 + 3 + 150.5 = 312 ends exactly at the right margin.
    const double halfWidth = (kWidth - 2 * kSideMargin) * 0.5 - kButtonGap / 2;
    buyNewButton = makeButton("HOLD NEW", true);
    buyPreownedButton = makeButton("HOLD PRE-OWNED", true);
    buttonContainerView->addSubview(buyNewButton);
    buttonContainerView->addSubview(buyPreownedButton);
    buyNewButtonWidthConstraint =
        layoutOnly(buyNewButton, LayoutAttribute::Width, halfWidth, "buyNewButtonWidthConstraint");
    buyPreownedButtonWidth =
        layoutOnly(buyPreownedButton, LayoutAttribute::Width, halfWidth, "buyPreownedButtonWidth");

    callStoreButton = makeButton("CALL STORE", false);
    // Call store sits in buttonView, outside the clipped container, so collapsing the container
    // does not hide it. Its default top of 82 clears the container's 74.
    buttonView->addSubview(callStoreButton);
    callButtonTopConstraint =
        layoutOnly(callStoreButton, LayoutAttribute::Top, kCallButtonTop, "callButtonTopConstraint");
}

// Restacks the areas from their current heights; only the widths come from bounds. If an area's
// frame height is changed, the areas below it shift by the same amount on the next pass.
void HVStoreViewNib::layoutSubviews() {
    const double width = bounds().width();
    const double titleHeight = titleView->frame().height();
    titleView->setFrame(platform::Rect(0, 0, width, titleHeight));
    subView->setFrame(platform::Rect(0, titleHeight, width, subView->frame().height()));
    buttonView->setFrame(
        platform::Rect(0, titleHeight + subView->frame().height(), width, buttonView->frame().height()));
    layoutTitleArea(width);
    layoutButtonArea(width);

    // The strip is split into halves. The new check sits at x 15 and the pre-owned check at width
    // / 2. Each check is 18 square and centred vertically at (40 - 18) / 2 = 11, with its label
    // starting 6 to its right.
    const double half = width / 2;
    const double middle = (subView->frame().height() - kCheckSide) / 2;
    availabilityNewIcon->setFrame(platform::Rect(15, middle, kCheckSide, kCheckSide));
    // At 320 wide this label spans 39 to 159, just short of the pre-owned check at 160.
    m_newLabel->setFrame(platform::Rect(15 + kCheckSide + 6, 0, half - 40, subView->frame().height()));
    availabilityPreownedIcon->setFrame(platform::Rect(half, middle, kCheckSide, kCheckSide));
    // At 320 wide this label is 160 - 18 - 12 = 130 wide and starts at 184, so it ends 6 before
    // the right edge.
    m_preownedLabel->setFrame(
        platform::Rect(half + kCheckSide + 6, 0, half - kCheckSide - 12, subView->frame().height()));
    m_availabilityRule->setFrame(platform::Rect(0, subView->frame().height() - kRule, width, kRule));
}

// Works from right to left: first the arrow, then a 96-wide right column against it, then the text
// lines, which run only up to what that column actually shows.
void HVStoreViewNib::layoutTitleArea(double width) {
    const double height = titleView->frame().height();

    // A negative constant is clamped to 0. The radio keeps kRadioWidth as its height and is
    // centred in the title height.
    const double radioWidth = std::max(0.0, radioSelectedWidthConstraint->constant());
    const double radioLeading = radioSelectedLeadingConstraint->constant();
    radioSelectedButton->setFrame(
        platform::Rect(radioLeading, (height - kRadioWidth) / 2, radioWidth, kRadioWidth));
    // With the radio shown, the text starts 8 after it (8 + 22 + 8 = 38). With a zero width it
    // starts at leading + 7.
    const double textLeft = radioLeading + radioWidth + (radioWidth > 0 ? 8 : 7);

    // A hidden arrow counts as zero wide. rightEdge is then 320 - 12 = 308, against 320 - 12 - 10
    // - 8 = 290 with the default arrow.
    const double arrowWidth =
        disclosureArrow->isHidden() ? 0 : std::max(0.0, disclosureArrowWidthConstraint->constant());
    disclosureArrow->setFrame(platform::Rect(width - kRightMargin - arrowWidth, (height - kArrowHeight) / 2,
                                             arrowWidth, kArrowHeight));
    const double rightEdge = width - kRightMargin - (arrowWidth > 0 ? arrowWidth + 8 : 0);

    // The right column: distance (or the home-store mark in its place) over the opening status.
    const double columnLeft = rightEdge - kRightColumnWidth;
    homeStoreDistanceLabel->setFrame(platform::Rect(columnLeft, kTextTop, kRightColumnWidth, kNameHeight));
    homeStoreLabel->setFrame(platform::Rect(columnLeft, kTextTop, kRightColumnWidth, kNameHeight));
    // The mark is right-aligned in the column, so its icon goes 4 to the left of the mark's
    // measured text.
    const double markWidth = textWidth(*homeStoreLabel);
    homeStoreIcon->setFrame(platform::Rect(rightEdge - markWidth - 4 - kHomeIconSide,
                                           kTextTop + (kNameHeight - kHomeIconSide) / 2, kHomeIconSide,
                                           kHomeIconSide));
    const double hoursTop = kTextTop + kNameHeight + 2;
    homeStoreHours->setFrame(platform::Rect(columnLeft, hoursTop, kRightColumnWidth, kLineHeight));
    // The hours text is measured but capped at the column width. The open dot goes 5 to the left
    // of where that right-aligned text starts.
    const double hoursWidth = std::min(kRightColumnWidth, textWidth(*homeStoreHours));
    homeStoreOpenDot->setFrame(platform::Rect(rightEdge - hoursWidth - 5 - kOpenDotSide,
                                              hoursTop + (kLineHeight - kOpenDotSide) / 2, kOpenDotSide,
                                              kOpenDotSide));

    // The name and address lines run up to whatever the right column shows beside them.
    const double textRight =
        expandableView->isHidden() ? rightEdge : width - kRightMargin - kExpandableSide - 8;
    // nameColumn is the widest visible thing beside the name: the distance text, or the mark plus
    // its gap and icon. When both are hidden it stays 0 and the name runs on to textRight.
    double nameColumn = 0;
    if (!homeStoreDistanceLabel->isHidden())
        nameColumn = std::max(nameColumn, textWidth(*homeStoreDistanceLabel));
    if (!homeStoreLabel->isHidden())
        nameColumn = std::max(nameColumn, markWidth + 4 + kHomeIconSide);
    const double lineColumn = homeStoreHours->isHidden() ? 0 : hoursWidth + 5 + kOpenDotSide;
    // The column width is capped at 96 and the text keeps 8 clear of it. For example, a 40-wide
    // distance at rightEdge 290 ends the name at 290 - 40 - 8 = 242. The min with textRight below
    // can shorten it further; a shown expandable view gives textRight = 280 at 320 wide.
    const double nameRight =
        nameColumn > 0 ? rightEdge - std::min(kRightColumnWidth, nameColumn) - 8 : textRight;
    const double lineRight =
        lineColumn > 0 ? rightEdge - std::min(kRightColumnWidth, lineColumn) - 8 : textRight;
    // Widths are clamped at 0, so a narrow bounds never yields a negative frame.
    homeStoreNameLabel->setFrame(platform::Rect(
        textLeft, kTextTop, std::max(0.0, std::min(nameRight, textRight) - textLeft), kNameHeight));
    const double streetTop = kTextTop + kNameHeight + homeStoreStreetAddressTopConstraint->constant();
    homeStoreStreetAddressLabel->setFrame(platform::Rect(
        textLeft, streetTop, std::max(0.0, std::min(lineRight, textRight) - textLeft), kLineHeight));
    const double cityTop = streetTop + kLineHeight + homeStoreCityStateTopConstraint->constant();
    // The city line ignores the right column and always runs to textRight.
    homeStoreCityStateLabel->setFrame(
        platform::Rect(textLeft, cityTop, std::max(0.0, textRight - textLeft), kLineHeight));

    // The expandable view is pinned 12 from the right edge. Its vertical position comes only from
    // its constraint.
    expandableView->setFrame(platform::Rect(width - kRightMargin - kExpandableSide,
                                            expandableViewTopConstraint->constant(), kExpandableSide,
                                            kExpandableSide));
    m_titleRule->setFrame(platform::Rect(0, height - kRule, width, kRule));
}

void HVStoreViewNib::layoutButtonArea(double width) {
    // A height constant of 0 hides both hold buttons through the container's clipping, without
    // touching their own frames.
    const double containerHeight = std::max(0.0, buttonContainerHeightConstraint->constant());
    buttonContainerView->setFrame(platform::Rect(0, 0, width, containerHeight));
    const double newWidth = std::max(0.0, buyNewButtonWidthConstraint->constant());
    const double preownedWidth = std::max(0.0, buyPreownedButtonWidth->constant());
    buyNewButton->setFrame(platform::Rect(kSideMargin, kButtonTop, newWidth, kButtonHeight));
    // When the new button is hidden, the pre-owned button moves left to the side margin. The
    // hidden button's frame is still set.
    const double preownedLeft = buyNewButton->isHidden() ? kSideMargin : kSideMargin + newWidth + kButtonGap;
    buyPreownedButton->setFrame(platform::Rect(preownedLeft, kButtonTop, preownedWidth, kButtonHeight));
    // Call store spans the width between the side margins, which is 304 at 320 wide. Its top comes
    // only from callButtonTopConstraint, so a caller that collapses the container must change that
    // constant to move it up.
    callStoreButton->setFrame(platform::Rect(kSideMargin, callButtonTopConstraint->constant(),
                                             std::max(0.0, width - 2 * kSideMargin), kButtonHeight));
}
