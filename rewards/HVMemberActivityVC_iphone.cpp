/*
 * Shows two paged lists, card activity and reward redemptions, switched by a two-segment control
 * above a table. Each list has a PagedList record in m_lists (loading flag, pages received, total
 * from the X-Content-Range header, complete flag) and its own vector of records.
 * updateCardActivity and updateRewardsHistory ask for the next page only when that list is not
 * already loading. Their callbacks append the non-null records and call pageArrived, or post
 * pageFailed to the main run loop. Only the shown list (m_currList) reloads the table, always
 * through the main run loop. The table shows the list's rows plus a more-results row while
 * isIncomplete holds, and that row asks for the next page when displayed. Every callback holds the
 * screen weakly and does nothing once the screen is gone.
 */
#include "rewards/HVMemberActivityVC_iphone.h"

#include "rewards/HVRewardsPagedListVC.h"
#include "rewards/HVRewardsStyle.h"
#include "rewards/HVTransactionsCell.h"

#include "core/model/OrderItem.h"
#include "core/model/RewardsEvent.h"
#include "core/service/ServiceFacade.h"
#include "core/util/HVUtils.h"
#include "shell/widgets/HVMoreRow.h"
#include "shell/widgets/HVMoreSearchButtonCell.h"
#include "shell/widgets/HVNoDataView.h"
#include "shell/widgets/HVSegmentedControl.h"

#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpMessage.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"

#include <cmath>

namespace style = rewardsstyle;

std::shared_ptr<HVMemberActivityVC_iphone> HVMemberActivityVC_iphone::create() {
    auto screen = std::make_shared<HVMemberActivityVC_iphone>();
    // The list takes the tab bar's place as well.
    screen->setHidesBottomBarWhenPushed(true);
    return screen;
}

void HVMemberActivityVC_iphone::loadView() {
    auto root = std::make_shared<platform::View>(platform::Screen::main().bounds());
    root->setBackgroundColor(style::offWhite());
    setView(root);
    m_segControl = std::make_shared<HVSegmentedControl>();
    root->addSubview(m_segControl);
    m_tableView = std::make_shared<platform::TableView>();
    m_tableView->setBackgroundColor(style::offWhite());
    m_tableView->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    m_tableView->registerCellFactory(HVTransactionsCell::kReuseIdentifier, [](const std::string&) {
        return std::make_shared<HVTransactionsCell>();
    });
    root->addSubview(m_tableView);
}

void HVMemberActivityVC_iphone::viewDidLoad() {
    HVTableViewController::viewDidLoad();
    setTitle(kTitle);
    navigationItem().setTitle(kTitle);
    setTableDelegates(*m_tableView);
    m_tableView->setSectionFooterHeight(0);
    m_tableView->setTableFooterView(std::make_shared<platform::View>(platform::Rect()));
    morerow::registerRow(*m_tableView);

    m_segControl->setTitleFontSize(14);
    m_segControl->setSegmentTitles({"CARD ACTIVITY", "REWARD REDEMPTIONS"});
    // A weak pointer, so the control's target does not keep the screen alive.
    std::weak_ptr<platform::ViewController> weak = shared_from_this();
    m_segControl->addTarget(
        m_segControl.get(),
        [weak](platform::Control&) {
            if (auto self = std::static_pointer_cast<HVMemberActivityVC_iphone>(weak.lock()))
                self->valueChanged();
        },
        platform::ControlEvents::ValueChanged);

    // Both lists start empty with transactions shown. Only the card-activity page is asked for
    // here; redemptions wait until their segment is chosen.
    m_lists[kTransactions] = {};
    m_lists[kRedemptions] = {};
    m_transactions.clear();
    m_redemptions.clear();
    m_currList = kTransactions;
    updateCardActivity();
}

void HVMemberActivityVC_iphone::viewDidAppear(bool animated) {
    HVTableViewController::viewDidAppear(animated);
    // Hidden on every appearance, because the tab bar may have come back while another screen was
    // shown.
    if (auto tabs = tabBarController(); tabs && tabs->tabBar())
        tabs->tabBar()->setHidden(true);
}

void HVMemberActivityVC_iphone::viewDidLayoutSubviews() {
    HVTableViewController::viewDidLayoutSubviews();
    const auto bounds = view()->bounds();
    m_segControl->setFrame({0, 0, bounds.width(), HVSegmentedControl::kHeight});
    // The longer title gets the wider segment, so that both read in full.
    const double first = std::round(bounds.width() * 0.41);
    m_segControl->setWidth(first, 0);
    m_segControl->setWidth(bounds.width() - first, 1);
    // The table fills the space below the control, and its height never goes below zero.
    m_tableView->setFrame({0, HVSegmentedControl::kHeight, bounds.width(),
                           std::max(0.0, bounds.height() - HVSegmentedControl::kHeight)});
}

std::size_t HVMemberActivityVC_iphone::count(ListKind list) const {
    if (list == kTransactions)
        return m_transactions.size();
    if (list == kRedemptions)
        return m_redemptions.size();
    // kNoList, or any other value, holds no records.
    return 0;
}

bool HVMemberActivityVC_iphone::isIncomplete(ListKind list) const {
    if (list == kNoList)
        return false;
    // An unset total (-1) counts as more than any list holds.
    const PagedList& paged = m_lists[list];
    return paged.total < 0 ||
           HVRewardsPagedListVC::morePagesFollow(paged.pages, kPageSize, paged.total, paged.complete);
}

void HVMemberActivityVC_iphone::updateCardActivity() {
    PagedList& list = m_lists[kTransactions];
    // One request per list at a time. A more-results row displayed again while its page is under
    // way asks for nothing more.
    if (list.loading)
        return;
    list.loading = true;
    // The page after those received: after a short page, the next one rather than the same again.
    const int page = list.pages + 1;
    std::weak_ptr<platform::ViewController> weak = shared_from_this();
    ServiceFacade::sharedInstance()->getCardActivityPageNumber(
        page, kPageSize,
        [weak](const std::vector<std::shared_ptr<RewardsEvent>>& events,
               const platform::HttpResponse& response) {
            auto self = std::static_pointer_cast<HVMemberActivityVC_iphone>(weak.lock());
            if (!self)
                return;
            // The scroll-in animation treats the appended rows as new.
            self->setReloadIdx(static_cast<int>(self->m_transactions.size()));
            // Only non-null events are counted. A page made up only of nulls counts as 0 received
            // and marks the list complete.
            std::size_t received = 0;
            for (const auto& event : events)
                if (event) {
                    self->m_transactions.push_back(event);
                    ++received;
                }
            self->pageArrived(
                kTransactions, received,
                HVUtils::getTotalCountFromHeaderStr(response.headers.get("X-Content-Range").value_or("")));
        },
        [weak](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
            // An answer that cannot be decoded fails on the request's queue: react on the main one.
            platform::RunLoop::main().post([weak] {
                if (auto self = std::static_pointer_cast<HVMemberActivityVC_iphone>(weak.lock()))
                    self->pageFailed(kTransactions);
            });
        });
}

void HVMemberActivityVC_iphone::updateRewardsHistory() {
    PagedList& list = m_lists[kRedemptions];
    if (list.loading)
        return;
    list.loading = true;
    // The page after those received: after a short page, the next one rather than the same again.
    const int page = list.pages + 1;
    std::weak_ptr<platform::ViewController> weak = shared_from_this();
    ServiceFacade::sharedInstance()->getRewardsHistoryPageNumber(
        page, kPageSize,
        [weak](const std::vector<std::shared_ptr<OrderItem>>& items, const platform::HttpResponse& response) {
            auto self = std::static_pointer_cast<HVMemberActivityVC_iphone>(weak.lock());
            if (!self)
                return;
            // Counted the same way as card activity; no reload index is set for this list.
            std::size_t received = 0;
            for (const auto& item : items)
                if (item) {
                    self->m_redemptions.push_back(item);
                    ++received;
                }
            self->pageArrived(
                kRedemptions, received,
                HVUtils::getTotalCountFromHeaderStr(response.headers.get("X-Content-Range").value_or("")));
        },
        [weak](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
            platform::RunLoop::main().post([weak] {
                if (auto self = std::static_pointer_cast<HVMemberActivityVC_iphone>(weak.lock()))
                    self->pageFailed(kRedemptions);
            });
        });
}

void HVMemberActivityVC_iphone::pageArrived(ListKind kind, std::size_t received, std::int64_t total) {
    PagedList& list = m_lists[kind];
    list.loading = false;
    // The total is replaced on every page, and pages moves on only here, so a failed page is asked
    // for again.
    list.total = total;
    list.pages += 1;
    list.complete = received == 0;
    // With no list shown, the first list to get a page becomes the shown one.
    if (m_currList == kNoList)
        m_currList = kind;
    // A page for the hidden list is stored without reloading; it appears when its segment is
    // chosen.
    if (m_currList == kind)
        reloadShownList();
}

void HVMemberActivityVC_iphone::pageFailed(ListKind kind) {
    m_lists[kind].loading = false;
    // A failure redraws the table only when the shown list is still empty, so that its empty text
    // appears. Rows already shown are left as they are.
    if (m_currList == kind && count(kind) == 0)
        reloadShownList();
}

void HVMemberActivityVC_iphone::reloadShownList() {
    std::weak_ptr<platform::ViewController> weak = shared_from_this();
    // Posted, so the no-data view and the reload always run on the main run loop, whichever queue
    // the caller ran on.
    platform::RunLoop::main().post([weak] {
        auto self = std::static_pointer_cast<HVMemberActivityVC_iphone>(weak.lock());
        if (!self)
            return;
        self->showNoDataViewIfNeeded();
        self->m_tableView->reloadData();
    });
}

void HVMemberActivityVC_iphone::getMoreResults() {
    if (m_currList == kTransactions)
        updateCardActivity();
    else if (m_currList == kRedemptions)
        updateRewardsHistory();
}

void HVMemberActivityVC_iphone::valueChanged() {
    const int index = m_segControl->selectedSegmentIndex();
    // Any other index leaves m_currList unchanged and just redraws the current list.
    if (index != kTransactions && index != kRedemptions) {
        showNoDataViewIfNeeded();
        m_tableView->reloadData();
        return;
    }
    const bool moving = m_tableView->isDragging() || m_tableView->isDecelerating();
    // The jump to the top is animated only when the table is not being dragged or coasting.
    m_tableView->setContentOffset({0, 0}, !moving);
    const auto chosen = static_cast<ListKind>(index);
    // Only an incomplete list asks for a page. If its page is already under way, the update method
    // returns at once.
    if (isIncomplete(chosen)) {
        if (chosen == kTransactions)
            updateCardActivity();
        else
            updateRewardsHistory();
    }
    m_currList = chosen;
    // The chosen list shows at once with what it holds; while its page is under way the empty text
    // waits for the answer.
    if (isLoading(chosen) && count(chosen) == 0)
        HVNoDataView::sharedInstance()->removeNoDataView();
    else
        showNoDataViewIfNeeded();
    m_tableView->reloadData();
}

void HVMemberActivityVC_iphone::showNoDataViewIfNeeded() {
    // The no-data view is also removed when no list is shown.
    if (m_currList == kNoList || count(m_currList) > 0) {
        HVNoDataView::sharedInstance()->removeNoDataView();
        return;
    }
    HVNoDataView::sharedInstance()->showNoDataViewWithText(
        m_tableView, m_currList == kTransactions ? kNoActivityText : kNoRedemptionsText);
}

int HVMemberActivityVC_iphone::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    if (m_currList == kNoList)
        return 0;
    // One extra row for the more-results row while the list is incomplete.
    return static_cast<int>(count(m_currList)) + (isIncomplete(m_currList) ? 1 : 0);
}

double HVMemberActivityVC_iphone::tableViewHeightForRowAtIndexPath(platform::TableView&,
                                                                   const platform::IndexPath& path) {
    // Rows past the held records are the more-results row.
    return static_cast<std::size_t>(path.row) >= count(m_currList) ? kMoreRowHeight
                                                                   : HVTransactionsCell::kHeight;
}

std::shared_ptr<platform::TableViewCell>
HVMemberActivityVC_iphone::tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                          const platform::IndexPath& path) {
    const std::size_t held = count(m_currList);
    // A negative row is treated as row 0.
    const auto row = static_cast<std::size_t>(std::max(0, path.row));
    if (row >= held) {
        auto more = std::dynamic_pointer_cast<HVMoreSearchButtonCell>(
            table.dequeueReusableCellWithIdentifier(HVMoreSearchButtonCell::kReuseIdentifier));
        if (!more)
            more = HVMoreSearchButtonCell::create();
        more->setFrame({0, 0, table.bounds().width(), kMoreRowHeight});
        // Before the first page the row stays hidden and asks for nothing: the first request is
        // already under way or has failed.
        more->setHidden(held == 0);
        // getMoreResults reads m_currList when it runs, so the request goes to the list shown at
        // that moment.
        if (held > 0)
            morerow::spinAndAskNextPage(
                *more, std::static_pointer_cast<HVMemberActivityVC_iphone>(shared_from_this()),
                &HVMemberActivityVC_iphone::getMoreResults);
        return more;
    }
    auto cell = std::dynamic_pointer_cast<HVTransactionsCell>(
        table.dequeueReusableCellWithIdentifier(HVTransactionsCell::kReuseIdentifier));
    if (!cell)
        cell = std::make_shared<HVTransactionsCell>();
    cell->setFrame({0, 0, table.bounds().width(), HVTransactionsCell::kHeight});
    // Here row < held, so the index is inside the shown list's vector.
    if (m_currList == kTransactions)
        cell->loadEvent(*m_transactions[row]);
    else
        cell->loadItem(*m_redemptions[row]);
    return cell;
}
