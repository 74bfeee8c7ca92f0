/*
 * Runs the paged digital-locker list on top of HVRewardsPagedListVC's paging helpers. loadView
 * builds the root view, a hidden instructions text view and the table. viewDidLoad wires the
 * delegates, the refresh control and the more-row registration, resets the paging counters and
 * adds the table; the first viewDidAppear then asks for the first page. requestPage gives
 * fetchPage the service call and pageArrived, and both pageArrived and pageFailed ignore answers
 * from an older generation. m_lockerItems holds one entry per row (items, then a more-results row
 * while pages follow), and the table callbacks read it directly. Row heights come from a private
 * sizing cell that is loaded the same way as a shown cell.
 */
#include "rewards/HVDigitalLockerVC_iphone.h"

#include "rewards/HVDigitalLockerItemCell.h"
#include "rewards/HVDigitalLockertDetailVC_iphone.h"
#include "rewards/HVRewardsStyle.h"

#include "core/model/DigitalProduct.h"
#include "core/service/AnalyticsEventFactory.h"
#include "core/service/ServiceFacade.h"
#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVActivityIndicator.h"
#include "shell/widgets/HVMoreRow.h"
#include "shell/widgets/HVNoDataView.h"

#include "platform/ui/Font.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"

#include <algorithm>

namespace style = rewardsstyle;

std::shared_ptr<HVDigitalLockerVC_iphone> HVDigitalLockerVC_iphone::create() {
    return std::make_shared<HVDigitalLockerVC_iphone>();
}

void HVDigitalLockerVC_iphone::loadView() {
    auto root = std::make_shared<platform::View>(platform::Screen::main().bounds());
    root->setBackgroundColor(style::offWhite());
    setView(root);
    // The scene's instructions text view sits behind the list; the screen only restyles it.
    m_lockerRedeemInstructionsTextView = std::make_shared<platform::TextView>();
    m_lockerRedeemInstructionsTextView->setFont(platform::Font::fontWithName(style::kBook, 13));
    m_lockerRedeemInstructionsTextView->setHidden(true);
    root->addSubview(m_lockerRedeemInstructionsTextView);
    m_lockerItemTable = std::make_shared<platform::TableView>();
    styleListTable(*m_lockerItemTable);
    // The factory lets dequeueReusableCellWithIdentifier make locker cells by their identifier.
    m_lockerItemTable->registerCellFactory(HVDigitalLockerItemCell::kReuseIdentifier, [](const std::string&) {
        return std::make_shared<HVDigitalLockerItemCell>();
    });
}

void HVDigitalLockerVC_iphone::viewDidLoad() {
    HVPullToRefreshViewController::viewDidLoad();
    setTableDelegates(*m_lockerItemTable);
    // The refresh control may be absent. When present it is added inside the table so it scrolls
    // with the rows.
    if (refreshControl())
        m_lockerItemTable->addSubview(refreshControl());
    m_lockerRedeemInstructionsTextView->setScrollsToTop(false);
    m_lockerItemTable->setScrollsToTop(true);
    setTitle(kTitle);
    navigationItem().setTitle(kTitle);
    m_lockerRedeemInstructionsTextView->setFont(
        platform::Font::fontWithName(style::kBook, m_lockerRedeemInstructionsTextView->font().pointSize()));
    morerow::registerRow(*m_lockerItemTable);
    // Paging starts again from page 1 with an empty list and no known total before the first
    // request.
    m_currentResultsPerPage = kPageSize;
    m_currentPage = 1;
    m_totalNumberOfResults = 0;
    m_lockerItems.clear();
    view()->addSubview(m_lockerItemTable);
    // Makes only the first viewDidAppear load the list, after the table is in the view.
    m_firstAppeariance = true;
}

void HVDigitalLockerVC_iphone::viewDidLayoutSubviews() {
    HVPullToRefreshViewController::viewDidLayoutSubviews();
    m_lockerItemTable->setFrame(view()->bounds());
    m_lockerRedeemInstructionsTextView->setFrame(view()->bounds());
}

void HVDigitalLockerVC_iphone::viewWillAppear(bool animated) {
    HVPullToRefreshViewController::viewWillAppear(animated);
    setTableAnimationStyle(kFade);
}

void HVDigitalLockerVC_iphone::viewDidAppear(bool animated) {
    HVPullToRefreshViewController::viewDidAppear(animated);
    if (m_firstAppeariance) {
        m_firstAppeariance = false;
        updateDigitalLocker();
    }
    // Logged on every appearance, not only the first.
    AnalyticsEventFactory::digitalLockerList();
}

void HVDigitalLockerVC_iphone::updateDigitalLocker() {
    requestFirstPage(*m_lockerItemTable);
}

void HVDigitalLockerVC_iphone::requestPage(int page, bool nextPage) {
    // pageArrived is the callback for a page that arrives. A failure reaches pageFailed through
    // the base class.
    fetchPage(&ServiceFacade::getDigitalLockerPageNumber, page, nextPage,
              &HVDigitalLockerVC_iphone::pageArrived);
}

bool HVDigitalLockerVC_iphone::lastRowIsMoreRow() const {
    return !m_lockerItems.empty() && m_lockerItems.back().more;
}

void HVDigitalLockerVC_iphone::pageArrived(int generation, int, bool nextPage,
                                           const std::vector<std::shared_ptr<DigitalProduct>>& items,
                                           int total) {
    // A refresh since the request moved m_generation on, so an old answer cannot append to the new
    // list.
    if (generation != m_generation)
        return;
    m_gettingMoreResults = false;
    if (nextPage) {
        platform::StatusBar::shared().setNetworkActivityIndicatorVisible(false);
        // The old more-results row is taken off before the new items are appended, so that any new
        // more row ends up last.
        if (lastRowIsMoreRow())
            m_lockerItems.pop_back();
    }
    // Stored for the base's decision on whether more pages follow.
    m_totalNumberOfResults = total;
    preloadDigitalLockerCells(items);
}

void HVDigitalLockerVC_iphone::pageFailed(int generation, bool nextPage) {
    if (generation != m_generation)
        return;
    m_gettingMoreResults = false;
    HVActivityIndicator::sharedInstance()->removeActivityIndicator();
    // A failed first page shows the failure text over the table. A failed later page only shows a
    // toast and keeps the rows.
    if (!nextPage) {
        HVNoDataView::sharedInstance()->showNoDataViewWithText(m_lockerItemTable, kFailureText);
        return;
    }
    // The same page is asked for again when the more-results row shows anew or is tapped.
    m_currentPage -= 1;
    if (lastRowIsMoreRow())
        m_lockerItems.back().more->stopAnimation();
    HVUtilsUI::displayToast(kNextPageFailureText);
}

void HVDigitalLockerVC_iphone::preloadDigitalLockerCells(
    const std::vector<std::shared_ptr<DigitalProduct>>& items) {
    // Set to the row count before appending, so the rows from this index on are treated as new by
    // the reload.
    setReloadIdx(static_cast<int>(m_lockerItems.size()));
    for (const auto& item : items) {
        // Null items get no row.
        if (!item)
            continue;
        // An item the list already holds (the server's pages moved under us) is not listed twice.
        const bool listed =
            !item->productKey().empty() &&
            std::any_of(m_lockerItems.begin(), m_lockerItems.end(), [&item](const LockerEntry& entry) {
                return entry.item && entry.item->productKey() == item->productKey();
            });
        if (!listed)
            m_lockerItems.push_back({item, nullptr});
    }
    // Whether the page was empty is passed on, because an empty page ends the paging and then no
    // more-results row is added.
    if (morePagesFollow(items.empty()))
        m_lockerItems.push_back({nullptr, makeMoreRow()});
    // A list that holds only a more-results row still counts as non-empty here, so no empty text
    // is shown.
    if (!m_lockerItems.empty()) {
        m_lockerItemTable->reloadData();
        HVNoDataView::sharedInstance()->removeNoDataView();
    } else {
        m_lockerItemTable->reloadData();
        HVNoDataView::sharedInstance()->showNoDataViewWithText(m_lockerItemTable, kEmptyText);
    }
    HVActivityIndicator::sharedInstance()->removeActivityIndicator();
}

void HVDigitalLockerVC_iphone::refreshData() {
    if (refreshControl())
        refreshControl()->endRefreshing();
    // A refresh clears the counters and rows just as viewDidLoad does, then asks for page 1 again.
    m_currentPage = 1;
    m_totalNumberOfResults = 0;
    m_lockerItems.clear();
    // The table forgets the old rows at once: they are gone from the list.
    m_lockerItemTable->reloadData();
    updateDigitalLocker();
}

int HVDigitalLockerVC_iphone::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(m_lockerItems.size());
}

double HVDigitalLockerVC_iphone::tableViewHeightForRowAtIndexPath(platform::TableView& table,
                                                                  const platform::IndexPath& path) {
    // A row outside the list gets zero height rather than indexing past the end.
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= m_lockerItems.size())
        return 0;
    const LockerEntry& entry = m_lockerItems[static_cast<std::size_t>(path.row)];
    if (entry.more)
        return HVMoreSearchButtonCell::kCellHeight;
    // The sizing cell is made once and reused for every row height.
    if (!m_sizingCell)
        m_sizingCell = std::make_shared<HVDigitalLockerItemCell>();
    // The cell takes the table's width, or 320 before the table has one, and the cell's stored
    // content height. It is laid out before loading, just as a shown cell is, so both arrive at
    // the same height.
    m_sizingCell->setFrame({0, 0, table.bounds().width() > 0 ? table.bounds().width() : 320,
                            m_sizingCell->contentHeightConstraintValue()});
    m_sizingCell->layoutSubviews();
    m_sizingCell->loadDigitalLockerItem(entry.item);
    // loadDigitalLockerItem has already set the frame height from the measured title, so that
    // height is the row height.
    return m_sizingCell->frame().height();
}

std::shared_ptr<platform::TableViewCell>
HVDigitalLockerVC_iphone::tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                         const platform::IndexPath& path) {
    // An out-of-range row gets a plain empty cell.
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= m_lockerItems.size())
        return std::make_shared<platform::TableViewCell>();
    const LockerEntry& entry = m_lockerItems[static_cast<std::size_t>(path.row)];
    if (entry.more) {
        // Each time the more-results row is displayed it is handed to the base, which asks for the
        // next page.
        moreRowDisplayed(*entry.more);
        return entry.more;
    }
    auto cell = std::dynamic_pointer_cast<HVDigitalLockerItemCell>(
        table.dequeueReusableCellWithIdentifier(HVDigitalLockerItemCell::kReuseIdentifier));
    // The dequeue may return nothing, or a cell of another type, so a new cell is made.
    if (!cell)
        cell = std::make_shared<HVDigitalLockerItemCell>();
    // The same frame, layout and load order as the sizing cell, so the cell fits the height it was
    // given.
    cell->setFrame({0, 0, table.bounds().width(), cell->contentHeightConstraintValue()});
    cell->layoutSubviews();
    cell->loadDigitalLockerItem(entry.item);
    cell->setSelectedBackgroundView(offWhiteSelection());
    return cell;
}

std::shared_ptr<platform::ViewController> HVDigitalLockerVC_iphone::detailPageForRow(std::size_t row) {
    const LockerEntry& entry = m_lockerItems[row];
    // The more-results row has no item and opens no page.
    if (!entry.item)
        return nullptr;
    return HVDigitalLockertDetailVC_iphone::initWithDigitalProduct(entry.item);
}
