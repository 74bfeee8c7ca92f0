/*
 * Runs the coupon list screen. It builds a full-screen table and asks the paging base for the
 * first page on appearance or refresh. Each arriving page becomes prepared rows kept in
 * m_offerItems, which the row count, cell and height callbacks all read directly. pageArrived and
 * pageFailed ignore answers of an older generation and clear the in-flight flag, and for a next
 * page also the status bar spinner. preloadCells then appends a cell per new coupon, plus the
 * more-results row while the base reports further pages.
 */
#include "rewards/HVActiveOfferVC_iphone.h"

#include "rewards/HVActiveOfferCell.h"
#include "rewards/HVActiveOffersDetailVC_iphone.h"
#include "rewards/HVRewardsStyle.h"

#include "core/model/ActiveOffer.h"
#include "core/service/AnalyticsEventFactory.h"
#include "core/service/ServiceFacade.h"
#include "core/service/User.h"
#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVActivityIndicator.h"
#include "shell/widgets/HVMoreRow.h"
#include "shell/widgets/HVNoDataView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TableView.h"

#include <algorithm>

namespace style = rewardsstyle;

std::shared_ptr<HVActiveOfferVC_iphone> HVActiveOfferVC_iphone::create() {
    auto screen = std::make_shared<HVActiveOfferVC_iphone>();
    screen->setTitle(kTitle);
    screen->navigationItem().setTitle(kTitle);
    return screen;
}

void HVActiveOfferVC_iphone::loadView() {
    auto root = std::make_shared<platform::View>(platform::Screen::main().bounds());
    root->setBackgroundColor(style::offWhite());
    setView(root);
    m_activeOffersTable = std::make_shared<platform::TableView>();
    styleListTable(*m_activeOffersTable);
    root->addSubview(m_activeOffersTable);
}

void HVActiveOfferVC_iphone::viewDidLoad() {
    HVPullToRefreshViewController::viewDidLoad();
    setTableDelegates(*m_activeOffersTable);
    m_activeOffersTable->registerCellFactory(HVActiveOfferCell::kReuseIdentifier, [](const std::string&) {
        return std::make_shared<HVActiveOfferCell>();
    });
    morerow::registerRow(*m_activeOffersTable);
    m_offerItems.clear();
    m_activeOffersTable->setScrollsToTop(true);
}

void HVActiveOfferVC_iphone::viewDidLayoutSubviews() {
    HVPullToRefreshViewController::viewDidLayoutSubviews();
    m_activeOffersTable->setFrame(view()->bounds());
}

void HVActiveOfferVC_iphone::viewWillAppear(bool animated) {
    HVPullToRefreshViewController::viewWillAppear(animated);
    // The refresh control is moved into the table if it lives anywhere else, so pulling the table
    // shows it.
    if (refreshControl() && refreshControl()->superview() != m_activeOffersTable.get())
        m_activeOffersTable->addSubview(refreshControl());
    // Until a page has arrived every appearance tries the first page, unless one is under way.
    if (!m_hasLoadedData && !m_gettingMoreResults) {
        // A fresh start: an empty list, page 1 and the standard page size before the request.
        m_offerItems.clear();
        m_currentPage = 1;
        m_currentResultsPerPage = kPageSize;
        updateOffers();
    }
    setTableAnimationStyle(kFade);
}

void HVActiveOfferVC_iphone::viewDidAppear(bool animated) {
    HVPullToRefreshViewController::viewDidAppear(animated);
    AnalyticsEventFactory::activeOffersList();
}

void HVActiveOfferVC_iphone::updateOffers() {
    requestFirstPage(*m_activeOffersTable);
}

void HVActiveOfferVC_iphone::requestPage(int page, bool nextPage) {
    // Passes the service's page call and pageArrived as the answer handler to the base's
    // fetchPage.
    fetchPage(&ServiceFacade::getOffersPageNumber, page, nextPage, &HVActiveOfferVC_iphone::pageArrived);
}

bool HVActiveOfferVC_iphone::lastRowIsMoreRow() const {
    // True only when the list is non-empty and its last row is the more-results cell.
    return !m_offerItems.empty() && std::dynamic_pointer_cast<HVMoreSearchButtonCell>(m_offerItems.back());
}

void HVActiveOfferVC_iphone::pageArrived(int generation, int page, bool nextPage,
                                         const std::vector<std::shared_ptr<ActiveOffer>>& offers, int total) {
    if (generation != m_generation)
        return;
    m_gettingMoreResults = false;
    // Only a next-page request turns the status bar spinner off here.
    if (nextPage)
        platform::StatusBar::shared().setNetworkActivityIndicatorVisible(false);
    // A first page (a refresh's included) replaces the list.
    if (page == 1)
        m_offerItems.clear();
    else if (lastRowIsMoreRow())
        m_offerItems.pop_back();
    // The total is kept for the base's paging decisions.
    m_totalNumberOfResults = total;
    // The count is stored only when there is a member, while the notification is posted either
    // way.
    if (auto user = ServiceFacade::sharedInstance()->user())
        user->setActiveOffersCount(total);
    platform::NotificationCenter::defaultCenter().post(kOffersUpdatedNotification);
    preloadCells(offers);
    // Set after preloadCells, so later appearances no longer restart from page 1.
    m_hasLoadedData = true;
}

void HVActiveOfferVC_iphone::pageFailed(int generation, bool nextPage) {
    if (generation != m_generation)
        return;
    m_gettingMoreResults = false;
    if (nextPage) {
        // The page is asked for again next time; the more-results row stays for that.
        m_currentPage -= 1;
        platform::StatusBar::shared().setNetworkActivityIndicatorVisible(false);
        if (lastRowIsMoreRow())
            std::static_pointer_cast<HVMoreSearchButtonCell>(m_offerItems.back())->stopAnimation();
        // The coupons already listed stay in sight, as in the digital locker and the catalogue.
        HVUtilsUI::displayToast(kFailureText);
    } else {
        // A failed first page shows the failure text in the no-data view over the table instead of
        // a toast.
        HVNoDataView::sharedInstance()->showNoDataViewWithText(m_activeOffersTable, kFailureText);
    }
    HVActivityIndicator::sharedInstance()->removeActivityIndicator();
}

void HVActiveOfferVC_iphone::preloadCells(const std::vector<std::shared_ptr<ActiveOffer>>& offers) {
    std::vector<std::shared_ptr<ActiveOffer>> fresh;
    for (const auto& offer : offers) {
        // Null entries are skipped, and a coupon with an empty barcode value is never treated as a
        // duplicate.
        if (!offer)
            continue;
        // A coupon the list already holds (the server's pages moved under us) is not listed twice.
        const bool listed = !offer->barcodeValue().empty() &&
                            std::any_of(m_offerItems.begin(), m_offerItems.end(), [&offer](const auto& cell) {
                                auto row = std::dynamic_pointer_cast<HVActiveOfferCell>(cell);
                                return row && row->activeOffer() &&
                                       row->activeOffer()->barcodeValue() == offer->barcodeValue();
                            });
        if (!listed)
            fresh.push_back(offer);
    }
    // Only a truly empty answer ends here. A page whose coupons were all duplicates still
    // continues and may append the more-results row.
    if (offers.empty()) {
        m_activeOffersTable->reloadData();
        if (m_offerItems.empty())
            HVNoDataView::sharedInstance()->showNoDataViewWithText(m_activeOffersTable, kNoCouponsText);
        HVActivityIndicator::sharedInstance()->removeActivityIndicator();
        return;
    }
    // The reload index is the first new row: with 20 coupons listed and the more row popped, new
    // rows start at 20.
    setReloadIdx(static_cast<int>(m_offerItems.size()));
    // Before the table has been laid out its width is 0, so cells are then built 320 points wide.
    const double width =
        m_activeOffersTable->bounds().width() > 0 ? m_activeOffersTable->bounds().width() : 320;
    for (const auto& offer : fresh) {
        // A cell of its own for each coupon, never one that another row holds.
        auto cell = std::make_shared<HVActiveOfferCell>();
        cell->setFrame({0, 0, width, HVActiveOfferCell::kHeight});
        // Each cell is laid out at the row's size before loadOfferCell, whose title trimming
        // compares against that layout.
        cell->layoutSubviews();
        cell->loadOfferCell(offer);
        cell->setSelectedBackgroundView(offWhiteSelection());
        m_offerItems.push_back(cell);
    }
    if (morePagesFollow(offers.empty()))
        m_offerItems.push_back(makeMoreRow());
    m_activeOffersTable->reloadData();
    HVNoDataView::sharedInstance()->removeNoDataView();
    HVActivityIndicator::sharedInstance()->removeActivityIndicator();
}

void HVActiveOfferVC_iphone::refreshData() {
    // A refresh ends the pull spinner at once and restarts at page 1; pageArrived clears the list
    // when page 1 answers.
    if (refreshControl())
        refreshControl()->endRefreshing();
    m_currentPage = 1;
    m_currentResultsPerPage = kPageSize;
    updateOffers();
}

int HVActiveOfferVC_iphone::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(m_offerItems.size());
}

double HVActiveOfferVC_iphone::tableViewHeightForRowAtIndexPath(platform::TableView&,
                                                                const platform::IndexPath& path) {
    // Rows outside the list get zero height, as does any row that is neither a coupon nor the
    // more-results row.
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= m_offerItems.size())
        return 0;
    const auto& cell = m_offerItems[static_cast<std::size_t>(path.row)];
    if (std::dynamic_pointer_cast<HVActiveOfferCell>(cell))
        return HVActiveOfferCell::kHeight;
    if (std::dynamic_pointer_cast<HVMoreSearchButtonCell>(cell))
        return HVMoreSearchButtonCell::kCellHeight;
    return 0;
}

std::shared_ptr<platform::TableViewCell>
HVActiveOfferVC_iphone::tableViewCellForRowAtIndexPath(platform::TableView&,
                                                       const platform::IndexPath& path) {
    // An out-of-range row gets a blank cell rather than indexing past the list.
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= m_offerItems.size())
        return std::make_shared<platform::TableViewCell>();
    auto cell = m_offerItems[static_cast<std::size_t>(path.row)];
    // Handing out the more-results row is reported to the base through moreRowDisplayed.
    if (auto more = std::dynamic_pointer_cast<HVMoreSearchButtonCell>(cell))
        moreRowDisplayed(*more);
    return cell;
}

std::shared_ptr<platform::ViewController> HVActiveOfferVC_iphone::detailPageForRow(std::size_t row) {
    // row must lie within m_offerItems. The more-results row, or a coupon cell without an offer,
    // opens nothing.
    auto cell = std::dynamic_pointer_cast<HVActiveOfferCell>(m_offerItems[row]);
    if (!cell || !cell->activeOffer())
        return nullptr;
    return HVActiveOffersDetailVC_iphone::initWithActiveOffer(cell->activeOffer());
}
