/*
 * Runs the shared paging and day grouping of the dated points lists; subclasses supply the title,
 * empty text, entries and the request for one page. loadFirstPage and moreSearchResults go through
 * requestPage, which asks for the page after the last that arrived. pageArrived records the page
 * and total, then preloadCells rebuilds every row, groups rows by entryDate, orders the days with
 * sortDates and adds the more-results row. The table callbacks only read m_sortedDates and
 * m_dateGroupedItems.
 */
#include "rewards/HVDatedPointsListVC.h"

#include "rewards/HVRewardsPagedListVC.h"
#include "rewards/HVRewardsStyle.h"
#include "rewards/HVTransactionsCell.h"

#include "core/util/HVUtils.h"
#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVActivityIndicator.h"
#include "shell/widgets/HVHeaderEntrance.h"
#include "shell/widgets/HVMoreRow.h"
#include "shell/widgets/HVNoDataView.h"

#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpMessage.h"
#include "platform/net/NetError.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TableView.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

namespace style = rewardsstyle;

namespace {

constexpr const char* kSignInNotification = "user.onSignIn";

// "MM/dd/yyyy" as a number that orders days (yyyymmdd), or nothing for any other text.
std::optional<long> dayNumber(const std::string& text) {
    int month = 0, day = 0, year = 0;
    char tail = 0;
    // The text must be exactly ten characters parsed as three numbers. The trailing %c makes any
    // character left after the year give 4 and fail: "1/2/345678" reads year 3456 with "7" left
    // over.
    if (text.size() != 10 || std::sscanf(text.c_str(), "%2d/%2d/%4d%c", &month, &day, &year, &tail) != 3)
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1)
        return std::nullopt;
    // Month 12, day 5 of year Y gives Y*10000+1205, so a later year outranks any month, a later
    // month any day, and a larger number is a later day.
    return static_cast<long>(year) * 10000 + month * 100 + day;
}

} // namespace

HVDatedPointsListVC::~HVDatedPointsListVC() = default;

std::vector<std::string> HVDatedPointsListVC::sortDates(std::vector<std::string> keys) {
    std::sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
        const auto da = dayNumber(a);
        const auto db = dayNumber(b);
        // Dated keys first, newest first; undated ones after them, by text.
        return std::make_tuple(!da.has_value(), -da.value_or(0), a) <
               std::make_tuple(!db.has_value(), -db.value_or(0), b);
    });
    return keys;
}

void HVDatedPointsListVC::loadView() {
    auto root = std::make_shared<platform::View>(platform::Screen::main().bounds());
    root->setBackgroundColor(style::offWhite());
    setView(root);
    m_tableView = std::make_shared<platform::TableView>();
    m_tableView->setBackgroundColor(style::offWhite());
    // No table separators; each HVTransactionsCell has its own divider view, hidden at a day's end
    // when hidesDayEndDividers is true.
    m_tableView->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    root->addSubview(m_tableView);
}

void HVDatedPointsListVC::viewDidLoad() {
    HVTableViewController::viewDidLoad();
    std::weak_ptr<platform::ViewController> weak = shared_from_this();
    m_signInObserver = platform::NotificationCenter::defaultCenter().addObserver(kSignInNotification, [weak] {
        if (auto self = std::static_pointer_cast<HVDatedPointsListVC>(weak.lock()))
            self->onSignIn();
    });
    setTitle(screenTitle());
    navigationItem().setTitle(screenTitle());
    setTableDelegates(*m_tableView);
    m_tableView->setSectionFooterHeight(0);
    m_tableView->registerCellFactory(HVTransactionsCell::kReuseIdentifier, [](const std::string&) {
        return std::make_shared<HVTransactionsCell>();
    });
    morerow::registerRow(*m_tableView);
    m_dateGroupedItems.clear();
    m_sortedDates.clear();
    m_currentResultsPerPage = kPageSize;
    m_currentPage = 1;
    m_pagesLoaded = 0;
    m_totalNumberOfResults = 0;
    loadFirstPage();
}

void HVDatedPointsListVC::viewWillAppear(bool animated) {
    HVTableViewController::viewWillAppear(animated);
    m_headerDelay = 0;
}

void HVDatedPointsListVC::viewDidLayoutSubviews() {
    HVTableViewController::viewDidLayoutSubviews();
    m_tableView->setFrame(view()->bounds());
}

void HVDatedPointsListVC::loadFirstPage() {
    auto navigation = navigationController();
    // The overlay goes on the navigation controller's view when there is one, else on this
    // screen's view; pageArrived and pageFailed remove it.
    HVActivityIndicator::sharedInstance()->showLargeActivityIndicator(navigation ? navigation->view().get()
                                                                                 : view().get());
    requestPage(false);
}

void HVDatedPointsListVC::moreSearchResults() {
    // Returns without a request while one is under way, or when
    // HVRewardsPagedListVC::morePagesFollow reports paging over for the pages loaded, page size,
    // total and empty-page flag.
    if (m_gettingMoreResults || !HVRewardsPagedListVC::morePagesFollow(m_pagesLoaded, m_currentResultsPerPage,
                                                                       m_totalNumberOfResults, m_complete))
        return;
    platform::StatusBar::shared().setNetworkActivityIndicatorVisible(true);
    requestPage(true);
}

void HVDatedPointsListVC::onSignIn() {
    // Only a page refused for sign-in is asked again, and not while another request runs. The flag
    // is cleared first, so a second notification does nothing.
    if (!m_awaitingSignIn || m_gettingMoreResults)
        return;
    m_awaitingSignIn = false;
    loadFirstPage();
}

void HVDatedPointsListVC::requestPage(bool nextPage) {
    m_gettingMoreResults = true;
    // Always the page after the last one that arrived: a failed page is asked for again.
    m_currentPage = m_pagesLoaded + 1;
    std::weak_ptr<platform::ViewController> weak = shared_from_this();
    requestEntries(
        m_currentPage, m_currentResultsPerPage,
        [weak](std::size_t received, const platform::HttpResponse& response) {
            if (auto self = std::static_pointer_cast<HVDatedPointsListVC>(weak.lock()))
                self->pageArrived(received, response);
        },
        [weak, nextPage](const std::optional<platform::NetError>& error) {
            // An answer that cannot be decoded fails on the request's queue: react on the main one.
            platform::RunLoop::main().post([weak, error, nextPage] {
                if (auto self = std::static_pointer_cast<HVDatedPointsListVC>(weak.lock()))
                    self->pageFailed(error, nextPage);
            });
        });
}

void HVDatedPointsListVC::pageArrived(std::size_t received, const platform::HttpResponse& response) {
    m_gettingMoreResults = false;
    m_pagesLoaded = m_currentPage;
    m_totalNumberOfResults = static_cast<int>(
        HVUtils::getTotalCountFromHeaderStr(response.headers.get("X-Content-Range").value_or("")));
    // A page with no entries sets m_complete, which goes to morePagesFollow with the counts.
    m_complete = received == 0;
    platform::StatusBar::shared().setNetworkActivityIndicatorVisible(false);
    // Rows held before this page: with 40 entries after a page of 20, preloadCells gets 20 and
    // passes it to setReloadIdx.
    preloadCells(entryCount() - received);
    HVActivityIndicator::sharedInstance()->removeActivityIndicator();
}

void HVDatedPointsListVC::pageFailed(const std::optional<platform::NetError>& error, bool nextPage) {
    m_gettingMoreResults = false;
    platform::StatusBar::shared().setNetworkActivityIndicatorVisible(false);
    // A refusal with kUserCancelledAuthentication pushes the sign-in screen and waits for onSignIn
    // to ask the same page again.
    if (error && error->code == platform::NetError::kUserCancelledAuthentication) {
        m_awaitingSignIn = true;
        m_signInVC = HVUtilsUI::pushSignInForReauthentication(*this);
    }
    // Only a failed next page with days shown has a more-results row to stop; a failed first page
    // leaves the rows as they were.
    if (nextPage && !m_sortedDates.empty()) {
        // The more-results row stays and asks again the next time it shows.
        auto& oldest = m_dateGroupedItems[m_sortedDates.back()];
        if (!oldest.empty())
            if (auto more = std::dynamic_pointer_cast<HVMoreSearchButtonCell>(oldest.back()))
                more->stopAnimation();
    }
    HVActivityIndicator::sharedInstance()->removeActivityIndicator();
}

void HVDatedPointsListVC::preloadCells(std::size_t held) {
    setReloadIdx(static_cast<int>(held));
    m_dateGroupedItems.clear();
    // Width 320 until the table has been laid out.
    const double width = m_tableView->bounds().width() > 0 ? m_tableView->bounds().width() : 320;
    for (std::size_t i = 0; i < entryCount(); ++i) {
        // A cell of its own for every row: a reused one might still be held by the table elsewhere.
        auto cell = std::make_shared<HVTransactionsCell>();
        cell->setFrame({0, 0, width, HVTransactionsCell::kHeight});
        fillCell(*cell, i);
        // Grouped by the date text itself; sections follow m_sortedDates, not the map's key order.
        m_dateGroupedItems[entryDate(i)].push_back(cell);
    }
    std::vector<std::string> keys;
    for (const auto& [key, rows] : m_dateGroupedItems)
        keys.push_back(key);
    m_sortedDates = sortDates(std::move(keys));
    // The more-results row ends the oldest day and needs at least one day to go in; an empty list
    // gets none.
    if (HVRewardsPagedListVC::morePagesFollow(m_pagesLoaded, m_currentResultsPerPage, m_totalNumberOfResults,
                                              m_complete) &&
        !m_sortedDates.empty()) {
        auto more = HVMoreSearchButtonCell::create();
        more->setFrame({0, 0, width, HVMoreSearchButtonCell::kCellHeight});
        more->setDelegate(std::weak_ptr<HVMoreSearchButtonCellDelegate>(
            std::static_pointer_cast<HVDatedPointsListVC>(shared_from_this())));
        m_dateGroupedItems[m_sortedDates.back()].push_back(more);
    }
    // With days, the no-data view is removed before the reload. With none, the emptied table is
    // reloaded and the no-data view shows emptyText over the screen.
    if (!m_sortedDates.empty()) {
        HVNoDataView::sharedInstance()->removeNoDataView();
        m_tableView->reloadData();
    } else {
        m_tableView->reloadData();
        HVNoDataView::sharedInstance()->showNoDataViewWithText(view(), emptyText());
    }
}

std::shared_ptr<platform::TableViewCell> HVDatedPointsListVC::cellAt(const platform::IndexPath& path) const {
    if (path.section < 0 || static_cast<std::size_t>(path.section) >= m_sortedDates.size())
        return nullptr;
    const auto found = m_dateGroupedItems.find(m_sortedDates[static_cast<std::size_t>(path.section)]);
    if (found == m_dateGroupedItems.end() || path.row < 0 ||
        static_cast<std::size_t>(path.row) >= found->second.size())
        return nullptr;
    return found->second[static_cast<std::size_t>(path.row)];
}

int HVDatedPointsListVC::numberOfSectionsInTableView(platform::TableView&) {
    return static_cast<int>(m_sortedDates.size());
}

int HVDatedPointsListVC::tableViewNumberOfRowsInSection(platform::TableView&, int section) {
    if (section < 0 || static_cast<std::size_t>(section) >= m_sortedDates.size())
        return 0;
    const auto found = m_dateGroupedItems.find(m_sortedDates[static_cast<std::size_t>(section)]);
    return found == m_dateGroupedItems.end() ? 0 : static_cast<int>(found->second.size());
}

double HVDatedPointsListVC::tableViewHeightForRowAtIndexPath(platform::TableView&,
                                                             const platform::IndexPath& path) {
    const auto cell = cellAt(path);
    // Heights come from the frames preloadCells set: HVTransactionsCell::kHeight for entries,
    // kCellHeight for the more-results row, 0 for an unknown path.
    return cell ? cell->frame().height() : 0;
}

std::shared_ptr<platform::TableViewCell>
HVDatedPointsListVC::tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                    const platform::IndexPath& path) {
    auto cell = cellAt(path);
    // An out-of-range path gets a blank cell, never null.
    if (!cell)
        return std::make_shared<platform::TableViewCell>();
    if (auto more = std::dynamic_pointer_cast<HVMoreSearchButtonCell>(cell)) {
        // Each time the more-results row is asked for, it is handed with this screen and
        // moreSearchResults to morerow::spinAndAskNextPage; moreSearchResults drops a call while a
        // page is under way.
        morerow::spinAndAskNextPage(*more, std::static_pointer_cast<HVDatedPointsListVC>(shared_from_this()),
                                    &HVDatedPointsListVC::moreSearchResults);
    } else if (auto row = std::dynamic_pointer_cast<HVTransactionsCell>(cell); row && hidesDayEndDividers()) {
        // Every entry row's divider is set both ways, hidden if last in its day and shown
        // otherwise. In the oldest day the more-results row comes last, so the entry row above it
        // keeps its divider.
        const bool last = path.row + 1 == tableViewNumberOfRowsInSection(table, path.section);
        row->dividerView()->setHidden(last);
    }
    return cell;
}

std::shared_ptr<platform::View> HVDatedPointsListVC::tableViewViewForFooterInSection(platform::TableView&,
                                                                                     int) {
    return std::make_shared<platform::View>(platform::Rect());
}

std::shared_ptr<platform::View>
HVDatedPointsListVC::tableViewViewForHeaderInSection(platform::TableView& table, int section) {
    if (section < 0 || static_cast<std::size_t>(section) >= m_sortedDates.size())
        return nullptr;
    auto header =
        std::make_shared<platform::View>(platform::Rect(0, 0, table.bounds().width(), kHeaderHeight));
    header->setBackgroundColor(style::lightGrey());
    // Tag 1: the table gives the label its place across the header.
    auto day =
        style::makeLabel(m_sortedDates[static_cast<std::size_t>(section)], style::kBold, 12, style::grey());
    day->setTag(1);
    header->addSubview(day);
    return header;
}

void HVDatedPointsListVC::tableViewWillDisplayHeaderView(platform::TableView& table, platform::View& header,
                                                         int) {
    // The fade uses m_headerDelay, which viewWillAppear resets to 0.
    HVHeaderEntrance::fadeIn(m_headerDelay, table, header, kHeaderFadeDuration);
}
