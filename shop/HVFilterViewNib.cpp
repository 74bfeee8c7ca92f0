/*
 * Builds the filter panel's view tree in code and lays it out on each pass. The constructor
 * stacks, from back to front, a background image, the facet table, a bottom bar with the
 * save-search and clear-all controls, and a strip holding the count, the title, the FILTER button
 * and the active marker. Most children are placed by explicit frames in layoutSubviews. The
 * marker, the count label and the clear-all view instead get their frames from
 * LayoutConstraint::make constraints, which are applied against their container's bounds during
 * layout. The three named constraints are kept in members so their constants can be changed
 * between layout passes.
 */
#include "shop/HVFilterViewNib.h"

#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVWidgetColor.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TableView.h"

#include <algorithm>

using platform::LayoutAttribute;
using platform::LayoutConstraint;
using platform::Rect;

namespace {

// The interface file's size: a 568-point screen less the strip and a little air.
constexpr double kNibWidth = 320;
constexpr double kNibHeight = 568 - HVFilterViewNib::kStripHeight - 10;
constexpr double kRule = 0.5;
constexpr double kButtonWidth = 84;
constexpr double kButtonHeight = 30;
constexpr double kButtonRight = 10;
constexpr double kIconSide = 14;
constexpr double kTitleGap = 5;
constexpr double kBarFontSize = 13;

// The brand red shared by the count, the marker, the FILTER button and both bar titles, so they
// all change together.
platform::Color red() {
    return HVWidgetColor::ui(HVUtils::RedColor());
}

std::shared_ptr<platform::View> rule() {
    // A full-width hairline in light gray. Its frame is reset in layout, and it ignores touches so
    // it never blocks the controls beneath it.
    auto line = std::make_shared<platform::View>(Rect(0, 0, kNibWidth, kRule));
    line->setBackgroundColor(HVWidgetColor::ui(HVUtils::LightGrayColor()));
    line->setUserInteractionEnabled(false);
    return line;
}

// A bottom-bar control: its icon and red capitals, centred.
std::shared_ptr<platform::Button> barButton(const char* title, const char* image) {
    // Each bar control is half the nib's width, matching the two halves that layoutSubviews gives
    // the save-search button and the clear-all holder.
    auto button =
        std::make_shared<platform::Button>(Rect(0, 0, kNibWidth / 2, HVFilterViewNib::kBottomBarHeight));
    button->setTitle(std::string(title), platform::ControlState::Normal);
    button->setTitleColor(red(), platform::ControlState::Normal);
    button->setTitleColor(HVWidgetColor::darker(red()), platform::ControlState::Highlighted);
    button->titleLabel()->setFont(HVBrandFont::fontWithName(HVBrandFont::kBold, kBarFontSize));
    button->setImage(platform::Image::imageNamed(image), platform::ControlState::Normal);
    button->setTitleEdgeInsets(platform::EdgeInsets{0, 8, 0, 0});
    button->setBackgroundColor(platform::Color::whiteColor());
    return button;
}

} // namespace

HVFilterViewNib::HVFilterViewNib() : platform::View(Rect(0, 0, kNibWidth, kNibHeight)) {
    setBackgroundColor(HVWidgetColor::ui(HVUtils::OffWhiteColor()));
    setClipsToBounds(true);

    // Sized to the initial bounds only; layoutSubviews stretches it to the current bounds on every
    // pass.
    m_filterBackgroundImage = std::make_shared<platform::ImageView>(bounds());
    m_filterBackgroundImage->setContentMode(platform::ContentMode::ScaleToFill);
    m_filterBackgroundImage->setUserInteractionEnabled(false);
    addSubview(m_filterBackgroundImage);

    // The table fills the space between the strip and the bottom bar. Here that height is
    // kNibHeight less the strip and bar heights; layout recomputes it from the visible height.
    m_filterTableView = std::make_shared<platform::TableView>(
        Rect(0, kStripHeight, kNibWidth, kNibHeight - kStripHeight - kBottomBarHeight));
    m_filterTableView->setBackgroundColor(platform::Color::clearColor());
    m_filterTableView->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    m_filterTableView->setTableFooterView(std::make_shared<platform::View>(Rect()));
    addSubview(m_filterTableView);

    // The strip is built last, so it is added last and sits above the table and the bar.
    buildBottomBar();
    buildStrip();
}

void HVFilterViewNib::buildStrip() {
    m_filterSearchDisplayView = std::make_shared<platform::View>(Rect(0, 0, kNibWidth, kStripHeight));
    m_filterSearchDisplayView->setBackgroundColor(platform::Color::whiteColor());

    // The marker is a red bar of kActiveMarkerWidth along the strip's leading edge, pinned top and
    // bottom. Its leading constraint is named and stored so that constant can be changed, and
    // layoutStrip applies it against the strip's bounds.
    m_filterActiveView = std::make_shared<platform::View>(Rect(0, 0, kActiveMarkerWidth, kStripHeight));
    m_filterActiveView->setBackgroundColor(red());
    m_filterActiveView->setUserInteractionEnabled(false);
    m_filterActiveLeftConstraint =
        LayoutConstraint::make(m_filterActiveView, LayoutAttribute::Leading, 0, "filterActiveLeft");
    LayoutConstraint::make(m_filterActiveView, LayoutAttribute::Top, 0);
    LayoutConstraint::make(m_filterActiveView, LayoutAttribute::Bottom, 0);
    LayoutConstraint::make(m_filterActiveView, LayoutAttribute::Width, kActiveMarkerWidth);

    // The count starts 10 points wide. Its named width constraint is stored so the width can be
    // set to fit the number, and TruncateMiddle shortens the text if that width is too small.
    m_filterSearchCountLabel = std::make_shared<platform::Label>(Rect(kCountLeft, 0, 10, kStripHeight));
    m_filterSearchCountLabel->setFont(HVBrandFont::fontWithName(HVBrandFont::kBold, kCountFontSize));
    m_filterSearchCountLabel->setTextColor(red());
    m_filterSearchCountLabel->setLineBreakMode(platform::LineBreakMode::TruncateMiddle);
    m_filterSearchCountLabel->setUserInteractionEnabled(false);
    m_filterSearchCountLabel->setText("0");
    LayoutConstraint::make(m_filterSearchCountLabel, LayoutAttribute::Leading, kCountLeft);
    LayoutConstraint::make(m_filterSearchCountLabel, LayoutAttribute::Top, 0);
    LayoutConstraint::make(m_filterSearchCountLabel, LayoutAttribute::Bottom, 0);
    m_filterSearchCountWidthConstraint = LayoutConstraint::make(
        m_filterSearchCountLabel, LayoutAttribute::Width, 10, "filterSearchCountWidth");

    // A provisional frame only; layoutStrip moves the title so it starts just after the count's
    // right edge.
    m_filterSearchTitle = std::make_shared<platform::Label>(Rect(kCountLeft + 15, 0, 180, kStripHeight));
    m_filterSearchTitle->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, kTitleFontSize));
    m_filterSearchTitle->setTextColor(HVWidgetColor::ui(HVUtils::DarkGrayColor()));
    m_filterSearchTitle->setUserInteractionEnabled(false);
    m_filterSearchTitle->setText("results");

    // Worked sizes for the 84×30 button: the icon sits at x 10 and y (30−14)/2 = 8. The title
    // starts at 10+14+6 = 30 and is 84−14−22 = 48 wide, so it ends at 78, leaving 6 points on the
    // right.
    m_filterButton = std::make_shared<platform::Button>(Rect(0, 0, kButtonWidth, kButtonHeight));
    m_filterButton->setBackgroundColor(red());
    m_filterButton->layer().setCornerRadius(3);
    m_filterButtonIcon = std::make_shared<platform::ImageView>(
        Rect(10, (kButtonHeight - kIconSide) / 2, kIconSide, kIconSide));
    m_filterButtonIcon->setImage(platform::Image::imageNamed(kFunnelImage));
    m_filterButtonIcon->setContentMode(platform::ContentMode::ScaleAspectFit);
    m_filterButtonIcon->setUserInteractionEnabled(false);
    m_filterButtonTitleLabel = std::make_shared<platform::Label>(
        Rect(10 + kIconSide + 6, 0, kButtonWidth - kIconSide - 22, kButtonHeight));
    m_filterButtonTitleLabel->setFont(HVBrandFont::fontWithName(HVBrandFont::kBold, kBarFontSize));
    m_filterButtonTitleLabel->setTextColor(platform::Color::whiteColor());
    m_filterButtonTitleLabel->setTextAlignment(platform::TextAlignment::Center);
    // The icon and the title ignore touches so that every tap inside the button reaches the button
    // itself.
    m_filterButtonTitleLabel->setUserInteractionEnabled(false);
    m_filterButtonTitleLabel->setText("FILTER");
    m_filterButton->addSubview(m_filterButtonIcon);
    m_filterButton->addSubview(m_filterButtonTitleLabel);

    m_stripRule = rule();
    m_filterSearchDisplayView->addSubview(m_filterSearchCountLabel);
    m_filterSearchDisplayView->addSubview(m_filterSearchTitle);
    m_filterSearchDisplayView->addSubview(m_filterButton);
    m_filterSearchDisplayView->addSubview(m_stripRule);
    // Added last among the strip's children so the marker draws over the count, the title and the
    // rule.
    m_filterSearchDisplayView->addSubview(m_filterActiveView);
    addSubview(m_filterSearchDisplayView);
}

void HVFilterViewNib::buildBottomBar() {
    m_bottomBar =
        std::make_shared<platform::View>(Rect(0, kNibHeight - kBottomBarHeight, kNibWidth, kBottomBarHeight));
    m_bottomBar->setBackgroundColor(platform::Color::whiteColor());
    m_saveSearchButton = barButton(kSaveSearchTitle, kSaveSearchImage);

    // The clear-all control rests below its holder's edge while nothing is selected.
    m_clearAllHolder =
        std::make_shared<platform::View>(Rect(kNibWidth / 2, 0, kNibWidth / 2, kBottomBarHeight));
    // The clipping is what hides the clear-all control while it sits below the holder's visible
    // area.
    m_clearAllHolder->setClipsToBounds(true);
    m_clearAllFilterView =
        std::make_shared<platform::View>(Rect(0, kBottomBarHeight, kNibWidth / 2, kBottomBarHeight));
    m_clearAllFilterView->setBackgroundColor(platform::Color::whiteColor());
    LayoutConstraint::make(m_clearAllFilterView, LayoutAttribute::Leading, 0);
    LayoutConstraint::make(m_clearAllFilterView, LayoutAttribute::Trailing, 0);
    LayoutConstraint::make(m_clearAllFilterView, LayoutAttribute::Height, kBottomBarHeight);
    m_clearAllFilterViewBottomConstraint = LayoutConstraint::make(
        m_clearAllFilterView, LayoutAttribute::Bottom, -kBottomBarHeight, "clearAllFilterViewBottom");
    m_clearAllButton = barButton(kClearAllTitle, kClearAllImage);
    m_clearAllFilterView->addSubview(m_clearAllButton);
    m_clearAllHolder->addSubview(m_clearAllFilterView);

    m_bottomRule = rule();
    // A vertical divider at the midpoint, inset 10 points at the top and bottom, separating the
    // two bar controls.
    m_bottomDivider = std::make_shared<platform::View>(Rect(kNibWidth / 2, 10, kRule, kBottomBarHeight - 20));
    m_bottomDivider->setBackgroundColor(HVWidgetColor::ui(HVUtils::LightGrayColor()));

    m_bottomBar->addSubview(m_saveSearchButton);
    m_bottomBar->addSubview(m_clearAllHolder);
    m_bottomBar->addSubview(m_bottomDivider);
    m_bottomBar->addSubview(m_bottomRule);
    addSubview(m_bottomBar);
}

void HVFilterViewNib::layoutStrip(double width) {
    m_filterSearchDisplayView->setFrame(Rect(0, 0, width, kStripHeight));
    // Lays the strip out first so that the bounds read on the next line are current.
    m_filterSearchDisplayView->layoutIfNeeded();
    const Rect strip = m_filterSearchDisplayView->bounds();
    // The button is right-aligned 10 points from the edge and centred vertically; for a width of
    // 320 its x is 320−10−84 = 226.
    m_filterButton->setFrame(Rect(width - kButtonRight - kButtonWidth, (strip.height() - kButtonHeight) / 2,
                                  kButtonWidth, kButtonHeight));
    // The count sits where its constraints put it; the title follows it up to the button.
    m_filterSearchCountLabel->applyConstraints(strip);
    m_filterActiveView->applyConstraints(strip);
    const double titleLeft = m_filterSearchCountLabel->frame().maxX() + kTitleGap;
    // The title's width is clamped at zero so that a wide count pushing past the button cannot
    // produce a negative width. The 8-point gap keeps the title clear of the button.
    m_filterSearchTitle->setFrame(
        Rect(titleLeft, 0, std::max(0.0, m_filterButton->frame().minX() - 8 - titleLeft), strip.height()));
    m_stripRule->setFrame(Rect(0, strip.height() - kRule, width, kRule));
}

void HVFilterViewNib::layoutSubviews() {
    const Rect area = bounds();
    const double width = area.width();
    // Only what the holder shows: the bar must not end up below the panel's edge.
    double height = area.height();
    // Without a superview the full bounds height is used. Example: a 500-point panel at y 100
    // inside a 400-point holder lays out for 400−100 = 300 points.
    if (const View* holder = superview())
        height = std::min(height, std::max(0.0, holder->bounds().height() - frame().y()));

    m_filterBackgroundImage->setFrame(area);
    layoutStrip(width);
    // The bar's top never rises above the strip's bottom. When the visible height is smaller than
    // the strip plus the bar, the table's height clamps to zero instead of going negative.
    const double barTop = std::max(kStripHeight, height - kBottomBarHeight);
    m_filterTableView->setFrame(Rect(0, kStripHeight, width, std::max(0.0, barTop - kStripHeight)));

    m_bottomBar->setFrame(Rect(0, barTop, width, kBottomBarHeight));
    m_saveSearchButton->setFrame(Rect(0, 0, width / 2, kBottomBarHeight));
    m_clearAllHolder->setFrame(Rect(width / 2, 0, width - width / 2, kBottomBarHeight));
    // The clear-all view's frame comes only from its constraints against the holder's bounds. Its
    // bottom constant alone therefore decides how much of it shows inside the clipping holder.
    m_clearAllFilterView->applyConstraints(m_clearAllHolder->bounds());
    // The button fills the clear-all view, so both move together when the bottom constant changes.
    m_clearAllButton->setFrame(m_clearAllFilterView->bounds());
    m_bottomDivider->setFrame(Rect(width / 2, 10, kRule, kBottomBarHeight - 20));
    m_bottomRule->setFrame(Rect(0, 0, width, kRule));
}
