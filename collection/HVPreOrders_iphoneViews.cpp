// The scene of the pre-orders list: the filter bar with the count, the sort bar, the table, the panel
// container that slides down from under the filter bar, and the empty-list page.
#include "collection/HVCollectionStyle.h"
#include "collection/HVPreOrders_iphone.h"
#include "collection/HVPreordersCell.h"

#include "shell/widgets/HVScreenAction.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

using platform::LayoutAttribute;
using platform::LayoutConstraint;
namespace style = collectionstyle;

namespace {

// Left inset shared by the filter icon, the title, the sort label and the count.
constexpr double kMargin = 14;
// Width of both the red underline and the clipped track it moves in.
constexpr double kUnderlineWidth = 44;
// Height of the count pill; its corner radius is half of this, which gives round ends.
constexpr double kCountHeight = 22;

// A clear button over `area` that runs `action` with the screen still alive.
std::shared_ptr<platform::Button> tapArea(const std::shared_ptr<platform::ViewController>& screen,
                                          void (HVPreOrders_iphone::*action)()) {
    // The button has no frame here; each caller either sets one or gives it constraints.
    auto button = std::make_shared<platform::Button>();
    // The button is its own target; the action calls `action` on the screen after casting it to
    // HVPreOrders_iphone, so the screen passed in must be one.
    button->addTarget(button.get(),
                      HVScreenAction::calling(std::static_pointer_cast<HVPreOrders_iphone>(screen), action),
                      platform::ControlEvents::TouchUpInside);
    return button;
}

} // namespace

// Subviews are added table first, then empty page, sort bar, panel and filter title bar, and each
// later sibling draws above the earlier ones, so the title bar covers the panel whenever the panel
// slides behind it.
void HVPreOrders_iphone::buildViews() {
    // The root starts at the main screen's bounds and clips, so a panel pushed outside it is not
    // drawn.
    auto root = std::make_shared<platform::View>(platform::Screen::main().bounds());
    root->setBackgroundColor(style::offWhite());
    root->setClipsToBounds(true);
    setView(root);
    // Needed for tapArea's actions; this call fails if the screen is not owned by a shared_ptr,
    // which is why create() is used.
    auto self = shared_from_this();

    m_tableView = std::make_shared<platform::TableView>();
    m_tableView->setBackgroundColor(style::offWhite());
    m_tableView->setSeparatorColor(style::lightGrey());
    m_tableView->setRowHeight(HVPreordersCell::kHeight);
    // Cells for HVPreordersCell's reuse identifier come from this factory, and each gets a new
    // HVPreordersCell.
    m_tableView->registerCellFactory(HVPreordersCell::kReuseIdentifier,
                                     [](const std::string&) { return std::make_shared<HVPreordersCell>(); });
    root->addSubview(m_tableView);
    setTableDelegates(*m_tableView);

    m_noPreordersView = std::make_shared<platform::View>();
    m_noPreordersView->setBackgroundColor(style::offWhite());
    // Hidden until there are no pre-orders to show.
    m_noPreordersView->setHidden(true);
    auto noPreordersText =
        style::makeLabel("You have no pre-orders yet.", style::kBook, 16, style::darkGrey());
    noPreordersText->setTextAlignment(platform::TextAlignment::Center);
    // Fixed frames that assume a 320-wide page: the button at x 40 with width 240 leaves 40 points
    // on each side.
    noPreordersText->setFrame({0, 60, 320, 24});
    m_noPreordersView->addSubview(noPreordersText);
    auto browse = tapArea(self, &HVPreOrders_iphone::handleBrowsePreordersBtn);
    browse->setTitle("BROWSE PRE-ORDERS", platform::ControlState::Normal);
    browse->setTitleColor(platform::Color::whiteColor(), platform::ControlState::Normal);
    browse->titleLabel()->setFont(platform::Font::fontWithName(style::kBold, 15));
    browse->setBackgroundColor(style::red());
    browse->layer().setCornerRadius(3);
    browse->setFrame({40, 100, 240, 40});
    m_noPreordersView->addSubview(browse);
    root->addSubview(m_noPreordersView);

    m_sortView = std::make_shared<platform::View>();
    m_sortView->setBackgroundColor(platform::Color::whiteColor());
    m_sortView->setClipsToBounds(true);
    // layoutScreen reads this constant as the sort bar's height, so changing it moves the table's
    // top.
    m_sortViewHeightConstraint = LayoutConstraint::make(m_sortView, LayoutAttribute::Height, kSortBarHeight,
                                                        "sortViewHeightConstraint");
    m_sortByLabel = style::makeLabel("", style::kBold, 13, style::darkGrey());
    // 120 is a starting width; layoutScreen caps it at width - 52.
    m_sortByLabelWidthConstraint =
        LayoutConstraint::make(m_sortByLabel, LayoutAttribute::Width, 120, "sortByLabelWidthConstraint");
    m_sortView->addSubview(m_sortByLabel);
    auto chevron =
        std::make_shared<platform::ImageView>(platform::Image::imageNamed("sort_white_arrow_down"));
    chevron->setContentMode(platform::ContentMode::Center);
    chevron->setBackgroundColor(style::red());
    chevron->layer().setCornerRadius(8);
    m_sortChevron = chevron;
    m_sortView->addSubview(m_sortChevron);
    auto sortTap = tapArea(self, &HVPreOrders_iphone::onSortByAction);
    // Four zero constraints pin the tap area to all edges of the sort bar. It is added after the
    // label and chevron, so it lies on top of them and takes every tap on the bar.
    LayoutConstraint::make(sortTap, LayoutAttribute::Leading, 0);
    LayoutConstraint::make(sortTap, LayoutAttribute::Trailing, 0);
    LayoutConstraint::make(sortTap, LayoutAttribute::Top, 0);
    LayoutConstraint::make(sortTap, LayoutAttribute::Bottom, 0);
    m_sortView->addSubview(sortTap);
    root->addSubview(m_sortView);

    m_filterView = std::make_shared<platform::View>();
    m_filterView->setBackgroundColor(platform::Color::whiteColor());
    m_filterView->layer().setShadowOpacity(0.25);
    m_filterView->layer().setShadowRadius(3);
    m_filterViewBottomConstraint =
        LayoutConstraint::make(m_filterView, LayoutAttribute::Bottom, 10000, "filterViewBottomConstraint");
    root->addSubview(m_filterView);

    m_filterTitleBar = std::make_shared<platform::View>();
    m_filterTitleBar->setBackgroundColor(style::darkGrey());
    auto funnel = std::make_shared<platform::ImageView>(platform::Image::imageNamed("filter_funnel_white"));
    funnel->setContentMode(platform::ContentMode::Center);
    // The funnel sits at x = 12, across the full 40-point bar height.
    funnel->setFrame({kMargin - 2, 0, 20, kFilterBarHeight});
    m_filterIcon = funnel;
    m_filterTitleBar->addSubview(m_filterIcon);
    m_filterTitleLabel = style::makeLabel("FILTER", style::kCondensedBold, 16, platform::Color::whiteColor());
    // The title starts at x = 38, the same x that layoutScreen gives the underline track, so the
    // underline runs under the FILTER text.
    m_filterTitleLabel->setFrame({kMargin + 24, 0, 80, kFilterBarHeight});
    m_filterTitleBar->addSubview(m_filterTitleLabel);
    m_filterUnderlineTrack = std::make_shared<platform::View>();
    m_filterUnderlineTrack->setClipsToBounds(true);
    // The track clips the underline, so a shifted underline disappears instead of drawing across
    // the bar.
    m_filterUnderlineTrack->setUserInteractionEnabled(false);
    m_filterTitleBar->addSubview(m_filterUnderlineTrack);
    m_filterUnderlineView = std::make_shared<platform::View>();
    m_filterUnderlineView->setBackgroundColor(style::red());
    m_filterUnderlineView->setFrame({0, 0, kUnderlineWidth, 3});
    m_filterUnderlineViewTrailingConstraint =
        LayoutConstraint::make(m_filterUnderlineView, LayoutAttribute::Trailing, -kUnderlineWidth,
                               "filterUnderlineViewTrailingConstraint");
    m_filterUnderlineTrack->addSubview(m_filterUnderlineView);
    auto caption = style::makeLabel("PRE-ORDERS", style::kBold, 11, style::lightGrey());
    caption->setTextAlignment(platform::TextAlignment::Right);
    // Tag 1 lets layoutScreen find this caption through viewWithTag(1) without keeping a member
    // for it.
    caption->setTag(1);
    m_filterTitleBar->addSubview(caption);
    m_totalPreorderLabel = style::makeLabel("0", style::kBold, 13, platform::Color::whiteColor());
    m_totalPreorderLabel->setTextAlignment(platform::TextAlignment::Center);
    m_totalPreorderLabel->setBackgroundColor(style::red());
    m_totalPreorderLabel->layer().setCornerRadius(kCountHeight / 2);
    m_totalPreorderLabel->setClipsToBounds(true);
    m_totalPreorderLabeLWidth =
        LayoutConstraint::make(m_totalPreorderLabel, LayoutAttribute::Width, 9, "totalPreorderLabeLWidth");
    m_filterTitleBar->addSubview(m_totalPreorderLabel);
    auto filterTap = tapArea(self, &HVPreOrders_iphone::onFilterAction);
    // 140 points wide: it covers the icon and the FILTER title but not the count at the right.
    filterTap->setFrame({0, 0, 140, kFilterBarHeight});
    m_filterTitleBar->addSubview(filterTap);
    root->addSubview(m_filterTitleBar);
}

void HVPreOrders_iphone::layoutScreen() {
    // Layout can run before buildViews has made the views; without this check the members below
    // would be null.
    if (!m_tableView)
        return;
    const platform::Rect bounds = view()->bounds();
    const double width = bounds.width();
    m_filterTitleBar->setFrame({0, 0, width, kFilterBarHeight});
    // The count sits in a pill a little wider than its digits.
    const double countWidth = std::max(kCountHeight, m_totalPreorderLabeLWidth->constant() + 14);
    m_totalPreorderLabel->setFrame(
        {width - kMargin - countWidth, (kFilterBarHeight - kCountHeight) / 2, countWidth, kCountHeight});
    if (auto caption = m_filterTitleBar->viewWithTag(1))
        caption->setFrame({width / 2, 0, width / 2 - kMargin - countWidth - 8, kFilterBarHeight});
    // The track sits 8 points above the bar's bottom, at x = 38 under the title.
    m_filterUnderlineTrack->setFrame({kMargin + 24, kFilterBarHeight - 8, kUnderlineWidth, 3});
    // The trailing constant moves the underline out of its track to the right when negative.
    m_filterUnderlineView->setFrame(
        {-m_filterUnderlineViewTrailingConstraint->constant(), 0, kUnderlineWidth, 3});

    const double sortHeight = m_sortViewHeightConstraint->constant();
    m_sortView->setFrame({0, kFilterBarHeight, width, sortHeight});
    const double sortLabelWidth =
        std::min(m_sortByLabelWidthConstraint->constant(), width - 2 * kMargin - 24);
    m_sortByLabel->setFrame({kMargin, 0, sortLabelWidth, sortHeight});
    // The chevron goes 6 points after the label and is centred in the bar: x = 14 + 120 + 6 = 140,
    // y = (36 - 16) / 2 = 10.
    m_sortChevron->setFrame({kMargin + sortLabelWidth + 6, (sortHeight - 16) / 2, 16, 16});

    const double top = kFilterBarHeight + sortHeight;
    // max keeps the height at 0 when the view is shorter than the two bars.
    const platform::Rect listFrame{0, top, width, std::max(0.0, bounds.height() - top)};
    m_tableView->setFrame(listFrame);
    // The empty page gets the table's frame exactly, so it covers the table in full when it shows.
    m_noPreordersView->setFrame(listFrame);

    // The panel hangs from the bottom constraint: 0 shows it under the filter bar, its own height
    // hides it behind the bar.
    const double panelHeight = m_defaultTableViewHeight;
    // Example: height 568, panel 300 and constant 268 give a top of 0; constant 10000 puts it far
    // above the screen.
    m_filterView->setFrame(
        {0, bounds.height() - m_filterViewBottomConstraint->constant() - panelHeight, width, panelHeight});
    // A panel height of 0 hides the panel even when its frame is on screen.
    m_filterView->setHidden(panelHeight <= 0);
    if (m_preorderStatusView)
        m_preorderStatusView->setFrame({0, 0, width, panelHeight});
}
