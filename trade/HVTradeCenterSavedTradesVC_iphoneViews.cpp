// The saved trades' views (what its storyboard scene holds): the totals panel above the list, the
// list, and the control bar of multi-select mode, placed from the constraint constants the
// behaviour reads and writes.
#include "trade/HVTradeCenterSavedTradesVC_iphone.h"

#include "trade/HVTradeStyle.h"

#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVSceneLayout.h"
#include "shell/widgets/HVScreenAction.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace style = tradestyle;

namespace {

// The totals panel's height; its top constraint starts at minus this, which places the panel
// entirely above the view.
constexpr double kTotalsHeight = 44;
// The control bar's height; with its bottom constraint at -56, layoutScreen puts the bar's top at
// the view's height, for example 568 - 56 + 56 = 568, just out of sight.
constexpr double kControlHeight = 56;

double fittedWidth(const platform::Label& label) {
    return std::ceil(platform::TextLayout::measure(label.text(), label.font(),
                                                   {1e6, label.bounds().height() + 20},
                                                   platform::LineBreakMode::Clip)
                         .width) +
           1;
}

// A 40-point-high button with its title red and right-aligned that runs the given action on touch
// up inside; the closure holds its own copy of the action.
std::shared_ptr<platform::Button> barButton(const std::string& title, double width,
                                            const std::function<void()>& action) {
    auto button = std::make_shared<platform::Button>(platform::Rect(0, 0, width, 40));
    button->setTitle(title, platform::ControlState::Normal);
    button->setTitleColor(style::red(), platform::ControlState::Normal);
    button->titleLabel()->setFont(HVBrandFont::fontWithName(style::kBook, 18));
    button->titleLabel()->setTextAlignment(platform::TextAlignment::Right);
    button->setContentHorizontalAlignment(platform::ContentHorizontalAlignment::Right);
    button->addTarget(
        button.get(), [action](platform::Control&) { action(); }, platform::ControlEvents::TouchUpInside);
    return button;
}

} // namespace

void HVTradeCenterSavedTradesVC_iphone::buildViews() {
    auto root = std::make_shared<platform::View>(platform::Screen::main().bounds());
    root->setBackgroundColor(style::paleBackground());
    setView(root);

    m_tableView = std::make_shared<platform::TableView>();
    m_tableView->setBackgroundColor(style::paleBackground());
    m_tableView->setRowHeight(HVSavedTradeCell::kHeight);
    // Both reuse identifiers share one factory, which makes an HVSavedTradeCell under the
    // identifier asked for.
    for (const char* identifier : {HVSavedTradeCell::kActiveIdentifier, HVSavedTradeCell::kExpiredIdentifier})
        m_tableView->registerCellFactory(identifier, [](const std::string& reuse) {
            return std::shared_ptr<platform::TableViewCell>(std::make_shared<HVSavedTradeCell>(reuse));
        });
    setTableDelegates(*m_tableView);
    root->addSubview(m_tableView);

    // The totals of the active quotes.
    m_activeTradeValueView = std::make_shared<platform::View>();
    m_activeTradeValueView->setBackgroundColor(platform::Color::whiteColor());
    // Each constraint only carries a constant for layoutScreen to read: height 44 and top -44, so
    // the panel starts hidden.
    m_activeTradeValueViewHeightConstraint =
        HVSceneLayout::layoutOnly(m_activeTradeValueView, platform::LayoutAttribute::Height, kTotalsHeight,
                                  "activeTradeValueViewHeightConstraint");
    m_activeTradeValueViewTopConstraint =
        HVSceneLayout::layoutOnly(m_activeTradeValueView, platform::LayoutAttribute::Top, -kTotalsHeight,
                                  "activeTradeValueViewTopConstraint");
    m_tradeTitleLabel = style::makeLabel("Trade: ", style::kBold, 14, style::darkGrey());
    m_tradeValueLabel = style::makeLabel("", style::kBold, 14, style::red());
    m_cashTitleLabel = style::makeLabel("Cash: ", style::kBold, 14, style::darkGrey());
    m_cashValueLabel = style::makeLabel("", style::kBold, 14, style::darkGrey());
    for (const auto& label : {m_tradeTitleLabel, m_tradeValueLabel, m_cashTitleLabel, m_cashValueLabel})
        m_activeTradeValueView->addSubview(label);
    root->addSubview(m_activeTradeValueView);

    // The control bar of multi-select mode.
    m_controlView = std::make_shared<platform::View>(platform::Rect(0, 0, 320, kControlHeight));
    m_controlView->setBackgroundColor(style::darkGrey());
    m_controlViewBottomConstraint = HVSceneLayout::layoutOnly(
        m_controlView, platform::LayoutAttribute::Bottom, -kControlHeight, "controlViewBottomConstraint");
    m_selectAllButton = style::makeOutlineButton("SELECT ALL", style::darkGrey());
    m_deselectAllButton = style::makeOutlineButton("DESELECT ALL", style::darkGrey());
    m_deleteButton = style::makeRedButton("DELETE");
    for (const auto& button : {m_selectAllButton, m_deselectAllButton, m_deleteButton})
        m_controlView->addSubview(button);
    root->addSubview(m_controlView);

    // Binds a member action of this screen to a button through HVScreenAction::calling.
    const auto on = [screen = std::static_pointer_cast<HVTradeCenterSavedTradesVC_iphone>(
                         shared_from_this())](void (HVTradeCenterSavedTradesVC_iphone::*action)()) {
        return HVScreenAction::calling(screen, action);
    };
    std::weak_ptr<platform::ViewController> weak = shared_from_this();
    const auto tapped = platform::ControlEvents::TouchUpInside;
    m_selectAllButton->addTarget(this, on(&HVTradeCenterSavedTradesVC_iphone::onSelectAll), tapped);
    m_deselectAllButton->addTarget(this, on(&HVTradeCenterSavedTradesVC_iphone::onDeselectAllAction), tapped);
    m_deleteButton->addTarget(this, on(&HVTradeCenterSavedTradesVC_iphone::onDelete), tapped);
    // Holds only a weak pointer, so the bar items do not keep the screen alive; a tap after the
    // screen is gone does nothing.
    const auto edit = [weak] {
        if (auto self = std::static_pointer_cast<HVTradeCenterSavedTradesVC_iphone>(weak.lock()))
            self->startEditing();
    };
    m_editButton = platform::BarButtonItem::withCustomView(barButton("EDIT", 50, edit));
    m_doneButton = platform::BarButtonItem::withCustomView(barButton("DONE", 60, edit));
    // Deselect All sits in the same frame as Select All, so only one of them shows at a time; the
    // screen starts with Select All.
    m_deselectAllButton->setHidden(true);
}

void HVTradeCenterSavedTradesVC_iphone::layoutScreen() {
    if (!m_tableView)
        return;
    const auto bounds = view()->bounds();
    const double width = bounds.width();
    const double totalsHeight = m_activeTradeValueViewHeightConstraint->constant();
    const double totalsTop = m_activeTradeValueViewTopConstraint->constant();
    m_activeTradeValueView->setFrame({{0, totalsTop}, {width, totalsHeight}});
    // Hidden once the panel is entirely above the top: top -44 and height 44 sum to 0, hidden; top
    // -10 sums to 34, visible.
    m_activeTradeValueView->setHidden(totalsTop + totalsHeight <= 0);
    // The four labels as wide as their texts, the trade pair at the left, the cash pair after it.
    double x = 15;
    for (const auto& label : {m_tradeTitleLabel, m_tradeValueLabel, m_cashTitleLabel, m_cashValueLabel}) {
        label->setFrame({{x, 0}, {fittedWidth(*label), totalsHeight}});
        x += label->frame().width() + (label == m_tradeValueLabel ? 24 : 2);
    }
    // The list starts under the panel, never above the view's top.
    const double listTop = std::max(0.0, totalsTop + totalsHeight);
    // A bottom constant of 0 puts the bar's top at height - 56, fully visible; -56 pushes it below
    // the view.
    const double controlTop = bounds.height() - kControlHeight - m_controlViewBottomConstraint->constant();
    m_controlView->setFrame({{0, controlTop}, {width, kControlHeight}});
    // Three 15-point margins with two equal buttons; a width of 320 gives 137.5 each, with Delete
    // starting at 167.5 and ending at 305.
    const double buttonWidth = (width - 45) / 2;
    m_selectAllButton->setFrame({{15, 8}, {buttonWidth, 40}});
    m_deselectAllButton->setFrame({{15, 8}, {buttonWidth, 40}});
    m_deleteButton->setFrame({{30 + buttonWidth, 8}, {buttonWidth, 40}});
    // The list ends at the bar's top or the view's bottom, whichever is higher, and its height is
    // clamped at zero.
    m_tableView->setFrame(
        {{0, listTop}, {width, std::max(0.0, std::min(bounds.height(), controlTop) - listTop)}});
}
