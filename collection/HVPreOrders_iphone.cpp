/*
 * Lists the member's preorders in an Active section and an Inactive section, split by each
 * preorder's isOpen. Every request sends one JSON parameter object, which holds a sortBy key from
 * the sort sheet or stored options and a comma-joined filter key from the status panel. Sign-in,
 * pull to refresh, sort choices and filter toggles all change that object and call
 * updatePreorders. Each request carries an increasing tag, and answers with an older tag are
 * dropped. The status panel is built once, on the first viewWillAppear, and slides in and out by
 * animating a bottom constraint. A tapped row is stored and handed to the details screen during
 * the segue.
 */
#include "collection/HVPreOrders_iphone.h"

#include "collection/HVCollectionStyle.h"
#include "collection/HVPreorderDetailsVC_iphone.h"
#include "collection/HVPreorderStatuses.h"
#include "collection/HVPreordersCell.h"

#include "core/model/Preorder.h"
#include "core/model/SortByOption.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "shell/HVTabBarController_iphone.h"
#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVActivityIndicator.h"
#include "shell/widgets/HVNoDataView.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Segue.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewAnimator.h"
#include "platform/ui/Window.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace style = collectionstyle;

std::shared_ptr<HVPreOrders_iphone> HVPreOrders_iphone::create() {
    return std::make_shared<HVPreOrders_iphone>();
}

// The parameters start as an empty JSON object, and every request reads them in place.
HVPreOrders_iphone::HVPreOrders_iphone()
    : m_preorderParameters(std::make_unique<platform::Json>(platform::Json::object())) {}

HVPreOrders_iphone::~HVPreOrders_iphone() = default;

void HVPreOrders_iphone::loadView() {
    buildViews();
}

void HVPreOrders_iphone::viewDidLoad() {
    HVPullToRefreshViewController::viewDidLoad();
    setTitle(kTitle);
    navigationItem().setTitle(kTitle);

    // The observer holds only a weak pointer, so a closed screen is never called. Each sign-in
    // refetches with the current parameters.
    std::weak_ptr<platform::ViewController> weak = shared_from_this();
    m_signInObserver = platform::NotificationCenter::defaultCenter().addObserver(
        "user.onSignIn", std::function<void()>([weak] {
            if (auto self = std::static_pointer_cast<HVPreOrders_iphone>(weak.lock()))
                self->onSignIn();
        }));

    m_tableView->setScrollsToTop(true);
    *m_preorderParameters = platform::Json::object();
    m_filterValues.clear();
    if (refreshControl())
        m_tableView->addSubview(refreshControl());

    // The first stored option is the default sort. With no options, the sort bar collapses to zero
    // height and requests go out without sortBy.
    m_sortValueAr = SortByOption::loadSortOptions(platform::UserDefaults::standard());
    if (!m_sortValueAr.empty()) {
        showSortOption(*m_sortValueAr.front());
        (*m_preorderParameters)["sortBy"] = m_sortValueAr.front()->keyValue();
    } else {
        m_sortViewHeightConstraint->setConstant(0);
    }
    updatePreorders();
    // This is set only after the first request, so the next viewWillAppear builds the filter panel
    // exactly once.
    m_isFirstTime = true;
}

void HVPreOrders_iphone::viewWillAppear(bool animated) {
    HVPullToRefreshViewController::viewWillAppear(animated);
    if (!m_isFirstTime)
        return;
    m_isFirstTime = false;
    // Lays out first, so the frames read below are current.
    view()->layoutIfNeeded();
    double navigationHeight = view()->bounds().height();
    double barBottom = 0;
    if (auto navigation = navigationController()) {
        navigationHeight = navigation->view()->bounds().height();
        if (const auto& bar = navigation->navigationBar(); bar && !bar->isHidden())
            barBottom = bar->frame().maxY();
    }
    // The panel height is the navigation view height, less the bottom of a visible navigation bar,
    // less the bottom of the filter title bar. For example, 667 - 64 - 40 = 563.
    m_defaultTableViewHeight = navigationHeight - barBottom - m_filterTitleBar->frame().maxY();

    m_preorderStatusView =
        HVMessageFilterView::initWithFrame({0, 0, view()->bounds().width(), m_defaultTableViewHeight});
    auto self = std::static_pointer_cast<HVPreOrders_iphone>(shared_from_this());
    m_preorderStatusView->setDelegate(std::weak_ptr<HVMessageFilterViewDelegate>(self));
    // The panel reports toggles through filterSelected and filterUnselected, and holds this screen
    // only weakly.
    m_preorderStatusView->loadStatuses(HVPreorderStatuses::stored());
    m_filterView->addSubview(m_preorderStatusView);

    // A bottom constant equal to the panel height keeps the panel closed. onFilterAction sets the
    // constant to 0 to open it.
    m_filterViewBottomConstraint->setConstant(m_defaultTableViewHeight);
    m_isFilterShowing = false;
    setTableAnimationStyle(kFade);
    view()->setNeedsLayout();
}

void HVPreOrders_iphone::viewDidAppear(bool animated) {
    HVPullToRefreshViewController::viewDidAppear(animated);
    m_tableView->reloadData();
}

void HVPreOrders_iphone::viewDidLayoutSubviews() {
    HVPullToRefreshViewController::viewDidLayoutSubviews();
    layoutScreen();
}

// Returns the root view of the key window's root controller, so the activity indicator covers the
// whole window. Returns null when there is no key window or no root.
platform::View* HVPreOrders_iphone::overlayHost() {
    platform::Window* window = platform::Window::keyWindow();
    if (!window)
        return nullptr;
    auto root = platform::ViewController::rootViewController(*window);
    return root ? root->view().get() : nullptr;
}

void HVPreOrders_iphone::updatePreorders() {
    HVActivityIndicator::sharedInstance()->showLargeActivityIndicator(overlayHost());
    m_tableView->setScrollEnabled(true);
    m_tableView->setContentOffset({0, 0}, true);

    // Only the answer to the latest request is shown: toggles and sorts send at once, so answers may
    // come back in any order.
    const int tag = ++m_requestTag;
    std::weak_ptr<platform::ViewController> weak = shared_from_this();
    // Both callbacks carry the tag. For example, a sort sent as tag 3 and then a filter as tag 4:
    // if tag 3's answer arrives last, it finds 3 != 4 and is ignored, and the list shown stays the
    // answer for tag 4.
    ServiceFacade::sharedInstance()->getNewPreOrdersWithParameters(
        *m_preorderParameters,
        [weak, tag](const std::vector<std::shared_ptr<Preorder>>& preorders, const platform::HttpResponse&) {
            if (auto self = std::static_pointer_cast<HVPreOrders_iphone>(weak.lock()))
                self->preordersArrived(tag, preorders);
        },
        [weak, tag](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
            // An answer that cannot be decoded fails on the request's queue: react on the main one.
            platform::RunLoop::main().post([weak, tag] {
                if (auto self = std::static_pointer_cast<HVPreOrders_iphone>(weak.lock()))
                    self->preordersFailed(tag);
            });
        });
}

void HVPreOrders_iphone::preordersArrived(int tag, const std::vector<std::shared_ptr<Preorder>>& preorders) {
    // A stale answer changes nothing, including the activity indicator, which stays up for the
    // newer request.
    if (tag != m_requestTag)
        return;
    if (preorders.empty())
        HVNoDataView::sharedInstance()->showNoDataViewWithText(m_tableView, kNoPreordersText);
    else
        HVNoDataView::sharedInstance()->removeNoDataView();
    m_activePreorders.clear();
    m_unactivePreorders.clear();
    // Null entries are skipped, so the shown total counts only real preorders.
    for (const auto& preorder : preorders) {
        if (!preorder)
            continue;
        (preorder->isOpen() ? m_activePreorders : m_unactivePreorders).push_back(preorder);
    }
    showTotal(m_activePreorders.size() + m_unactivePreorders.size());
    std::weak_ptr<platform::ViewController> weak = shared_from_this();
    // The table reloads on a later turn of the main run loop. The weak pointer skips the reload if
    // the screen has gone by then.
    platform::RunLoop::main().post([weak] {
        if (auto self = std::static_pointer_cast<HVPreOrders_iphone>(weak.lock()))
            self->m_tableView->reloadData();
    });
    HVActivityIndicator::sharedInstance()->removeActivityIndicator();
}

// Failure shows a total of 0 and the failure text over the table. The answer's tag must still be
// the latest.
void HVPreOrders_iphone::preordersFailed(int tag) {
    if (tag != m_requestTag)
        return;
    showTotal(0);
    HVActivityIndicator::sharedInstance()->removeActivityIndicator();
    HVNoDataView::sharedInstance()->showNoDataViewWithText(m_tableView, kFailureText);
}

// Widens the label to its measured text plus one point, then asks for layout.
void HVPreOrders_iphone::showTotal(std::size_t total) {
    m_totalPreorderLabel->setText(std::to_string(total));
    m_totalPreorderLabeLWidth->setConstant(style::textWidth(*m_totalPreorderLabel) + 1);
    view()->setNeedsLayout();
}

// Sets the plain text first so the attributed text can mark the option's title in red within it.
void HVPreOrders_iphone::showSortOption(const SortByOption& option) {
    m_sortByLabel->setText("Sort by " + option.titleValue());
    m_sortByLabel->setAttributedText(style::markedText(*m_sortByLabel, option.titleValue(), style::red()));
    m_sortByLabelWidthConstraint->setConstant(style::textWidth(*m_sortByLabel) + 1);
    view()->setNeedsLayout();
}

// Only changes sortBy and refetches. The sort label is left as it was.
void HVPreOrders_iphone::applySortKey(const std::string& key) {
    (*m_preorderParameters)["sortBy"] = key;
    updatePreorders();
}

// The pull-to-refresh spinner ends at once, and the activity indicator from updatePreorders takes
// over.
void HVPreOrders_iphone::refreshData() {
    if (refreshControl())
        refreshControl()->endRefreshing();
    updatePreorders();
}

void HVPreOrders_iphone::onSignIn() {
    updatePreorders();
}

void HVPreOrders_iphone::onSortByAction() {
    if (m_sortValueAr.empty())
        return;
    // The sheet titles keep the order of m_sortValueAr, which the button index relies on.
    std::vector<std::string> titles;
    for (const auto& option : m_sortValueAr)
        titles.push_back(option->titleValue());
    auto self = std::static_pointer_cast<HVPreOrders_iphone>(shared_from_this());
    auto sheet = std::make_shared<platform::ActionSheet>(
        "", std::weak_ptr<platform::ActionSheetDelegate>(self), "Cancel", std::nullopt, titles);
    sheet->showInView(view().get());
}

void HVPreOrders_iphone::actionSheetClickedButtonAtIndex(platform::ActionSheet& sheet, int buttonIndex) {
    if (buttonIndex == sheet.cancelButtonIndex() || buttonIndex < 0)
        return;
    // The sheet lists the choices first, in order, then Cancel.
    const auto index = static_cast<std::size_t>(buttonIndex);
    // The bound check ignores any index past the options. Otherwise button 2, for example, picks
    // m_sortValueAr[2].
    if (index >= m_sortValueAr.size())
        return;
    const auto& option = m_sortValueAr[index];
    showSortOption(*option);
    (*m_preorderParameters)["sortBy"] = option->keyValue();
    updatePreorders();
}

// Does nothing until viewWillAppear has built the status panel.
void HVPreOrders_iphone::onFilterAction() {
    if (!m_preorderStatusView)
        return;
    if (m_isFilterShowing) {
        m_filterViewBottomConstraint->setConstant(m_defaultTableViewHeight);
        m_filterTitleLabel->setText("FILTER");
        m_isFilterShowing = false;
        // Opening hides the underline by pulling its trailing edge in by its own width. Closing
        // restores it only when some filter is selected.
        if (!m_filterValues.empty())
            m_filterUnderlineViewTrailingConstraint->setConstant(0);
    } else {
        m_filterViewBottomConstraint->setConstant(0);
        m_filterTitleLabel->setText("DONE");
        m_isFilterShowing = true;
        m_filterUnderlineViewTrailingConstraint->setConstant(-m_filterUnderlineView->frame().width());
    }
    auto root = view();
    platform::ViewAnimator::animate(kPanelDuration, [root] { root->layoutIfNeeded(); });
}

// Unlike onFilterAction, closePanel leaves the filter underline where it is.
void HVPreOrders_iphone::closePanel() {
    m_filterViewBottomConstraint->setConstant(m_defaultTableViewHeight);
    m_filterTitleLabel->setText("FILTER");
    m_isFilterShowing = false;
    auto root = view();
    platform::ViewAnimator::animate(kPanelDuration, [root] { root->layoutIfNeeded(); });
}

// Back first closes an open panel. Otherwise it shows the dashboard, through this screen's own tab
// bar or else the root tab bar, and then pops with a fade.
void HVPreOrders_iphone::handleNavBarBack() {
    if (m_isFilterShowing) {
        closePanel();
        return;
    }
    if (auto tabBar = std::dynamic_pointer_cast<HVTabBarController_iphone>(tabBarController()))
        tabBar->showDashboard(true);
    else if (auto root = HVUtilsUI::getRootTabBarController())
        root->showDashboard(true);
    willDismiss();
}

void HVPreOrders_iphone::willDismiss() {
    HVUtilsUI::popWithFade(*this);
}

void HVPreOrders_iphone::handleBrowsePreordersBtn() {
    TouchEventManager::trackTouchEvent("-[HVPreOrders_iphone handleBrowsePreordersBtn:]");
    m_noPreordersView->setHidden(true);
}

void HVPreOrders_iphone::filterSelected(const std::string& key) {
    // A key that is already selected is not added twice.
    if (std::find(m_filterValues.begin(), m_filterValues.end(), key) == m_filterValues.end())
        m_filterValues.push_back(key);
    applyFilter();
}

void HVPreOrders_iphone::filterUnselected(const std::string& key) {
    // Removes every copy of the key.
    std::erase(m_filterValues, key);
    applyFilter();
}

void HVPreOrders_iphone::applyFilter() {
    std::string joined;
    // For example, the keys open and shipped become "open,shipped".
    for (const auto& key : m_filterValues)
        joined += (joined.empty() ? "" : ",") + key;
    (*m_preorderParameters)["filter"] = joined;
    // Jumps to the top without animation. updatePreorders then sets the same offset again.
    m_tableView->setContentOffset({0, 0}, false);
    updatePreorders();
}

int HVPreOrders_iphone::numberOfSectionsInTableView(platform::TableView&) {
    // There are zero to two sections. Section 0 is Active only when there are active preorders,
    // otherwise it is Inactive.
    return (m_activePreorders.empty() ? 0 : 1) + (m_unactivePreorders.empty() ? 0 : 1);
}

int HVPreOrders_iphone::tableViewNumberOfRowsInSection(platform::TableView&, int section) {
    // For example, with no active preorders and 5 inactive ones, there is one section and section
    // 0 returns 5.
    if (section == 0 && !m_activePreorders.empty())
        return static_cast<int>(m_activePreorders.size());
    return static_cast<int>(m_unactivePreorders.size());
}

std::shared_ptr<Preorder> HVPreOrders_iphone::preorderAtIndexPath(const platform::IndexPath& path) const {
    const bool active = path.section == 0 && !m_activePreorders.empty();
    const auto& list = active ? m_activePreorders : m_unactivePreorders;
    // A row outside the section's list gives null. The callers then show a blank cell or ignore
    // the tap.
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= list.size())
        return nullptr;
    return list[static_cast<std::size_t>(path.row)];
}

std::shared_ptr<platform::TableViewCell>
HVPreOrders_iphone::tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                   const platform::IndexPath& path) {
    auto preorder = preorderAtIndexPath(path);
    if (!preorder)
        return std::make_shared<platform::TableViewCell>();
    auto cell = std::dynamic_pointer_cast<HVPreordersCell>(
        table.dequeueReusableCellWithIdentifier(HVPreordersCell::kReuseIdentifier));
    // A new cell is made when none can be reused. Its frame is set to the table width and the
    // fixed height before it loads the preorder.
    if (!cell)
        cell = std::make_shared<HVPreordersCell>();
    cell->setFrame({0, 0, table.bounds().width(), HVPreordersCell::kHeight});
    cell->loadPreorder(preorder);
    return cell;
}

double HVPreOrders_iphone::tableViewHeightForRowAtIndexPath(platform::TableView&,
                                                            const platform::IndexPath&) {
    return HVPreordersCell::kHeight;
}

double HVPreOrders_iphone::tableViewHeightForHeaderInSection(platform::TableView&, int) {
    return kHeaderHeight;
}

std::shared_ptr<platform::View>
HVPreOrders_iphone::tableViewViewForHeaderInSection(platform::TableView& table, int section) {
    const double width = table.bounds().width();
    auto header = std::make_shared<platform::View>(platform::Rect(0, 0, width, kHeaderHeight));
    auto label = style::makeLabel("", style::kBook, 18, platform::Color::whiteColor());
    label->setFrame({20, 0, width, kHeaderHeight});
    label->setBackgroundColor(platform::Color::clearColor());
    // The header's label and colour follow the same section mapping, with the count of that list.
    const bool active = section == 0 && !m_activePreorders.empty();
    if (active) {
        label->setText("Active (" + std::to_string(m_activePreorders.size()) + ")");
        header->setBackgroundColor(style::rgb(94, 85, 81));
    } else {
        label->setText("Inactive (" + std::to_string(m_unactivePreorders.size()) + ")");
        header->setBackgroundColor(style::rgb(184, 179, 178));
    }
    header->addSubview(label);
    return header;
}

double HVPreOrders_iphone::tableViewHeightForFooterInSection(platform::TableView&, int) {
    return kFooterHeight;
}

std::shared_ptr<platform::View>
HVPreOrders_iphone::tableViewViewForFooterInSection(platform::TableView& table, int) {
    auto footer =
        std::make_shared<platform::View>(platform::Rect(0, 0, table.bounds().width(), kFooterHeight));
    // Every section footer takes the table's separator colour.
    footer->setBackgroundColor(table.separatorColor());
    return footer;
}

void HVPreOrders_iphone::tableViewDidSelectRowAtIndexPath(platform::TableView& table,
                                                          const platform::IndexPath& path) {
    TouchEventManager::trackTouchEvent("-[HVPreOrders_iphone tableView:didSelectRowAtIndexPath:]");
    table.deselectRowAtIndexPath(path, false);
    auto preorder = preorderAtIndexPath(path);
    if (!preorder)
        return;
    // The preorder is kept until prepareForSegue hands it to the details screen.
    m_selectedPreorder = preorder;
    performSegueWithIdentifier(kDetailsSegue, this);
}

void HVPreOrders_iphone::prepareForSegue(platform::Segue& segue, const void*) {
    // Any other segue is left untouched. The destination receives the stored preorder only when it
    // is a HVPreorderDetailsVC_iphone.
    if (segue.identifier() != kDetailsSegue)
        return;
    if (auto details =
            std::dynamic_pointer_cast<HVPreorderDetailsVC_iphone>(segue.destinationViewController()))
        details->loadPreorder(m_selectedPreorder);
}
