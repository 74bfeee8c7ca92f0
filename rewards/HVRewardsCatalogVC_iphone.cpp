/*
 * Shows the reward catalogue as a segmented control over one table, with a no-data view laid over
 * the table. A segment change or a later appearance goes through updateTable, which either lists a
 * segment's kept pages or asks the service for one. requestPage records each request as pending,
 * and only pageAnswered or pageFailed for that pending request act: answers merge into
 * m_rewardItemsDict, and preloadCells copies the shown segment into m_rewardResults. The table
 * methods read only m_rewardResults and m_moreRowListed, and building the more-results row asks
 * for the next page.
 */
#include "rewards/HVRewardsCatalogVC_iphone.h"

#include "rewards/HVRewardsItemCell.h"
#include "rewards/HVRewardsPagedListVC.h"
#include "rewards/HVRewardsStyle.h"

#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVActivityIndicator.h"
#include "shell/widgets/HVNoDataView.h"
#include "shell/widgets/HVSceneLayout.h"
#include "shell/widgets/HVScreenAction.h"
#include "shell/widgets/HVSegmentedControl.h"

#include "core/model/RewardsItem.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/util/HVUtils.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/net/HttpMessage.h"
#include "platform/ui/Font.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

#include <set>

namespace style = rewardsstyle;

// The order is the segment index everywhere: the control's titles, m_currentSection and the case
// numbers in requestPage all count COUPONS as 0.
const HVRewardsCatalogVC_iphone::Segment HVRewardsCatalogVC_iphone::kSegments[4] = {
    {"COUPONS", "Coupions", "GetCouponRewards", "Coupons"},
    {"MERCH", "Physical", "GetPhysicalRewards", "Merch"},
    {"DIGITAL", "Digital", "GetDigitalRewards", "Digital"},
    {"SWEEPS", "Sweeps", "GetSweepsRewards", "Sweeps"},
};

namespace {

constexpr int kSegmentCount = 4;
constexpr int kSegmentTitleSize = 15;

// Guards every indexing of kSegments: an index outside 0 to 3 makes the caller return without
// touching the cache.
bool validSection(int section) {
    return section >= 0 && section < kSegmentCount;
}

} // namespace

std::shared_ptr<HVRewardsCatalogVC_iphone> HVRewardsCatalogVC_iphone::create() {
    return std::make_shared<HVRewardsCatalogVC_iphone>();
}

HVRewardsCatalogVC_iphone::HVRewardsCatalogVC_iphone() = default;
HVRewardsCatalogVC_iphone::~HVRewardsCatalogVC_iphone() = default;

// Returns a strong pointer from shared_from_this, so the object must already be owned by a
// shared_ptr, as create makes it.
std::shared_ptr<HVRewardsCatalogVC_iphone> HVRewardsCatalogVC_iphone::weakSelf() {
    return std::static_pointer_cast<HVRewardsCatalogVC_iphone>(shared_from_this());
}

// The view the activity overlay covers: its own navigation controller's view, else its parent's
// navigation controller's view, else its own view.
std::shared_ptr<platform::View> HVRewardsCatalogVC_iphone::navigationView() {
    if (auto navigation = navigationController())
        return navigation->view();
    if (auto* parent = parentViewController(); parent && parent->navigationController())
        return parent->navigationController()->view();
    return view();
}

void HVRewardsCatalogVC_iphone::viewDidLoad() {
    HVTableViewController::viewDidLoad();
    buildViews();
    m_rewardsTableView->registerCellNib(HVMoreSearchButtonCell::kNibName,
                                        HVMoreSearchButtonCell::kReuseIdentifier);
    m_rewardsTableView->registerCellNib(HVRewardsItemCell::kNibName, HVRewardsItemCell::kReuseIdentifier);
    // Every segment starts with no items, so the first time each one is shown updateTable asks for
    // its first page.
    for (const auto& segment : kSegments)
        m_rewardItemsDict[segment.cacheKey] = CacheEntry{};
    m_rewardResults.clear();
    m_moreRowListed = false;
    std::vector<std::string> titles;
    for (const auto& segment : kSegments)
        titles.emplace_back(segment.title);
    m_segControl->setSegmentTitles(titles);
    std::weak_ptr<HVRewardsCatalogVC_iphone> weak = weakSelf();
    m_segControl->addTarget(this,
                            HVScreenAction::calling(weak.lock(), &HVRewardsCatalogVC_iphone::valueChanged),
                            platform::ControlEvents::ValueChanged);
    // Lets the first viewWillAppear skip its reset, since this method has just set up the starting
    // state.
    m_firstTime = true;
    // Set by displayCatalog; without it nothing is requested here, and nothing loads until
    // valueChanged runs.
    if (m_shouldLoad) {
        HVActivityIndicator::sharedInstance()->showLargeActivityIndicator(navigationView());
        HVNoDataView::sharedInstance()->removeNoDataView();
        m_noDataView->setHidden(true);
        // The very first request keeps the tag the catalogue starts with.
        callCouponWebService();
    }
    m_segControl->setTitleFontSize(kSegmentTitleSize);
    // The chosen segment keeps the same face, so its title fits as the others do.
    m_segControl->setTitleTextAttributes(platform::Font::fontWithName(style::kBook, kSegmentTitleSize),
                                         style::grey(), platform::ControlState::Selected);
}

void HVRewardsCatalogVC_iphone::buildViews() {
    view()->setBackgroundColor(style::offWhite());
    m_segControl = std::make_shared<HVSegmentedControl>();
    m_segControl->awakeFromNib();
    // In the brand face "COUPONS" is wider than a quarter of the screen leaves for a title: each
    // segment takes its title's width and an equal part of the rest, so every title has the same room
    // on either side.
    m_segControl->setApportionsSegmentWidthsByContent(true);
    view()->addSubview(m_segControl);
    m_rewardsTableView = std::make_shared<platform::TableView>();
    m_rewardsTableView->setBackgroundColor(platform::Color::whiteColor());
    m_rewardsTableView->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    setTableDelegates(*m_rewardsTableView);
    view()->addSubview(m_rewardsTableView);
    m_noDataView = std::make_shared<platform::View>();
    m_noDataView->setBackgroundColor(style::offWhite());
    m_noDataView->setHidden(true);
    view()->addSubview(m_noDataView);
}

void HVRewardsCatalogVC_iphone::loadView() {
    setView(HVSceneLayout::rootViewFor(
        std::static_pointer_cast<HVRewardsCatalogVC_iphone>(shared_from_this()),
        platform::Screen::main().bounds(), &HVRewardsCatalogVC_iphone::layoutScene));
}

void HVRewardsCatalogVC_iphone::layoutScene() {
    // A layout asked for before buildViews has made the views does nothing.
    if (!m_segControl)
        return;
    const auto bounds = view()->bounds();
    m_segControl->setFrame({{0, 0}, {bounds.width(), HVSegmentedControl::kHeight}});
    // The table and the no-data view share the space below the control; max keeps their height at
    // zero rather than negative when the view is shorter than the control.
    const platform::Rect list{0, HVSegmentedControl::kHeight, bounds.width(),
                              std::max(0.0, bounds.height() - HVSegmentedControl::kHeight)};
    m_rewardsTableView->setFrame(list);
    m_noDataView->setFrame(list);
}

void HVRewardsCatalogVC_iphone::viewWillAppear(bool animated) {
    HVTableViewController::viewWillAppear(animated);
    // The first appearance follows viewDidLoad, which has already started the first load.
    if (m_firstTime) {
        m_firstTime = false;
    } else {
        // Back from a reward: the catalogue always shows COUPONS from the top.
        m_segControl->setSelectedSegmentIndex(0);
        valueChanged();
    }
    setTableAnimationStyle(0);
}

void HVRewardsCatalogVC_iphone::valueChanged() {
    m_currentSection = m_segControl->selectedSegmentIndex();
    // Stops any scrolling where it is.
    m_rewardsTableView->setContentOffset(m_rewardsTableView->contentOffset(), false);
    updateTable();
}

void HVRewardsCatalogVC_iphone::updateTable() {
    if (!validSection(m_currentSection))
        return;
    const CacheEntry& entry = m_rewardItemsDict[kSegments[m_currentSection].cacheKey];
    // No items means this segment has no answer yet (never asked, still pending, or failed);
    // preformSearch then asks for page 1, or waits for the request already pending for it.
    if (!entry.items) {
        HVActivityIndicator::sharedInstance()->showLargeActivityIndicator(navigationView());
        preformSearch();
    } else {
        HVNoDataView::sharedInstance()->removeNoDataView();
        m_noDataView->setHidden(true);
        preloadCells();
    }
    // Each switch shows the list from its top, whether or not it came from the cache.
    m_rewardsTableView->setContentOffset({0, 0}, false);
}

// Only the latest tag counts. If requestPage returns without asking (no service facade) after
// preformSearch has raised the tag, the older pending request no longer counts as under way.
bool HVRewardsCatalogVC_iphone::pageInFlight() const {
    return m_pendingSection >= 0 && m_pendingTag == m_serviceTag;
}

void HVRewardsCatalogVC_iphone::preformSearch() {
    HVNoDataView::sharedInstance()->removeNoDataView();
    m_noDataView->setHidden(true);
    // One request for the segment shown at a time; a newer request makes any older one stale.
    if (pageInFlight() && m_pendingSection == m_currentSection)
        return;
    // The new tag makes any answer to an earlier request stale. For example, COUPONS is pending
    // with tag 1 and the user switches to an unloaded MERCH: MERCH goes out with tag 2, the
    // COUPONS answer is dropped, and COUPONS, still unloaded, is asked for again when it is shown.
    ++m_serviceTag;
    requestPage(m_currentSection);
}

void HVRewardsCatalogVC_iphone::callCouponWebService() {
    requestPage(0);
}

void HVRewardsCatalogVC_iphone::requestPage(int section) {
    auto facade = ServiceFacade::existingInstance();
    if (!validSection(section) || !facade)
        return;
    const CacheEntry& entry = m_rewardItemsDict[kSegments[section].cacheKey];
    // Pages count from 1: with two pages kept, this asks for page 3. pageNumber moves only in
    // pageAnswered, so a failed page 3 is asked for again as page 3.
    const int page = entry.items ? entry.pageNumber + 1 : 1;
    const int tag = m_serviceTag;
    // Recorded before the call so that the answer or failure can be matched against it; any
    // earlier pending request is replaced.
    m_pendingSection = section;
    m_pendingTag = tag;
    std::weak_ptr<HVRewardsCatalogVC_iphone> weak = weakSelf();
    // The success handler takes the tag that the service returns in resultsTag; the page is
    // captured so that pageAnswered records the page asked for.
    auto onSuccess = [weak, section, page](const ServiceFacade::RewardCataloguePage& answer,
                                           const platform::HttpResponse& response) {
        if (auto self = weak.lock())
            self->pageAnswered(section, page, answer.resultsTag, answer.rewardResults, response);
    };
    // Failures are matched by the captured tag and handed to the main queue before any state of
    // the screen is touched.
    auto onFailure = [weak, section, tag](const std::optional<platform::NetError>&,
                                          const std::optional<platform::HttpResponse>&) {
        platform::runOnMain([weak, section, tag] {
            if (auto self = weak.lock())
                self->pageFailed(section, tag);
        });
    };
    // validSection has already limited section to 0 to 3, so default serves SWEEPS.
    switch (section) {
    case 0:
        facade->getCouponRewardsWithPageNumber(page, kPageSize, tag, onSuccess, onFailure);
        break;
    case 1:
        facade->getPhysicalRewardsWithPageNumber(page, kPageSize, tag, onSuccess, onFailure);
        break;
    case 2:
        facade->getDigitalRewardsWithPageNumber(page, kPageSize, tag, onSuccess, onFailure);
        break;
    default:
        facade->getSweepsRewardsWithPageNumber(page, kPageSize, tag, onSuccess, onFailure);
        break;
    }
}

void HVRewardsCatalogVC_iphone::pageAnswered(int section, int page, int tag,
                                             const std::vector<std::shared_ptr<RewardsItem>>& items,
                                             const platform::HttpResponse& response) {
    // An answer to an older request: the overlay stays for the newer one to remove.
    if (tag != m_serviceTag || tag != m_pendingTag || section != m_pendingSection)
        return;
    // Clears the pending mark, so pageInFlight is false and the next preformSearch may ask again.
    m_pendingSection = -1;
    CacheEntry& entry = m_rewardItemsDict[kSegments[section].cacheKey];
    // The first answer for a segment, even an empty one, turns items from none into a list, so
    // updateTable no longer asks for it.
    if (!entry.items)
        entry.items.emplace();
    // A reward already listed (the list moved on the server between pages) is not listed twice.
    std::set<std::string> keys;
    for (const auto& item : *entry.items)
        keys.insert(item->rewardKey());
    for (const auto& item : items)
        if (item && keys.insert(item->rewardKey()).second)
            entry.items->push_back(item);
    // Counted per page received, not per new item: a page of 20 rewards that were all listed
    // already still moves pageNumber on.
    entry.pageNumber = page;
    // The total comes from the X-Content-Range response header and feeds morePagesFollow when the
    // more-results row is decided.
    entry.totalNumberOfResults =
        HVUtils::getTotalCountFromHeaderStr(response.headers.get("X-Content-Range").value_or(""));
    // Follows the page as received: a page whose items were all duplicates is not empty and does
    // not end the list.
    entry.ended = items.empty();
    // An answer for a segment no longer shown is kept but not listed; it appears when that segment
    // is chosen again.
    if (section == m_currentSection)
        preloadCells();
    // Removed only after a current answer; a dropped answer returns above and leaves the overlay
    // in place.
    HVActivityIndicator::sharedInstance()->removeActivityIndicator();
}

// Matched only against the pending request, so the failure of an overtaken request changes
// nothing.
void HVRewardsCatalogVC_iphone::pageFailed(int section, int tag) {
    if (tag != m_pendingTag || section != m_pendingSection)
        return;
    m_pendingSection = -1;
    HVActivityIndicator::sharedInstance()->removeActivityIndicator();
    // A failure for a segment no longer shown clears only the pending mark and the overlay; the
    // same page is asked for the next time that segment needs it.
    if (section != m_currentSection)
        return;
    // With rows already listed, the failure shows a toast and the list stays; with none, the
    // no-data text goes on the table.
    if (categoryHasPreloadedData(kSegments[section].cacheKey)) {
        HVUtilsUI::displayToast("Unable to retrieve data.");
        // The row stays for another try: its page was not counted.
        if (m_rows.moreCell())
            m_rows.moreCell()->stopAnimation();
    } else {
        HVNoDataView::sharedInstance()->showNoDataViewWithText(m_rewardsTableView, kUnableToUpdate);
    }
}

// False for an unknown key, a segment never answered, and a segment answered with no items.
bool HVRewardsCatalogVC_iphone::categoryHasPreloadedData(const std::string& cacheKey) const {
    auto it = m_rewardItemsDict.find(cacheKey);
    return it != m_rewardItemsDict.end() && it->second.items && !it->second.items->empty();
}

// False before a segment's first answer; after that, morePagesFollow decides from the pages
// received, the page size, the header total and whether an empty page came.
bool HVRewardsCatalogVC_iphone::displayMoreCellIfNeededForCategory(const std::string& cacheKey) const {
    auto it = m_rewardItemsDict.find(cacheKey);
    if (it == m_rewardItemsDict.end() || !it->second.items)
        return false;
    return HVRewardsPagedListVC::morePagesFollow(it->second.pageNumber, kPageSize,
                                                 it->second.totalNumberOfResults, it->second.ended);
}

void HVRewardsCatalogVC_iphone::preloadCells() {
    // Takes the number of rows listed before this reload, read before the list is cleared.
    setReloadIdx(static_cast<int>(m_rewardResults.size()));
    m_rewardResults.clear();
    m_moreRowListed = false;
    if (!validSection(m_currentSection))
        return;
    const std::string key = kSegments[m_currentSection].cacheKey;
    // Copies the cached vector, so pages added to the cache later do not appear until preloadCells
    // runs again.
    if (const auto& items = m_rewardItemsDict[key].items)
        m_rewardResults = *items;
    m_moreRowListed = displayMoreCellIfNeededForCategory(key);
    // An empty segment shows the no-data view with kNoRewards instead of reloading the table.
    if (!m_rewardResults.empty()) {
        m_rewardsTableView->reloadData();
    } else {
        m_noDataView->setHidden(false);
        HVNoDataView::sharedInstance()->showNoDataViewWithText(m_noDataView, kNoRewards);
    }
}

void HVRewardsCatalogVC_iphone::moreSearchResults() {
    // Without the more row listed, there is no next page to ask for.
    if (!validSection(m_currentSection) || !m_moreRowListed)
        return;
    if (m_rows.moreCell())
        m_rows.moreCell()->startAnimation();
    // Calls made while this segment's page is pending return in preformSearch without a second
    // request.
    preformSearch();
}

// Clears only the facade's image cache; the kept pages stay.
void HVRewardsCatalogVC_iphone::willDismiss() {
    if (auto facade = ServiceFacade::existingInstance())
        facade->clearImageCache();
}

// One row per listed reward, plus the more-results row after them when it is listed.
int HVRewardsCatalogVC_iphone::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(m_rewardResults.size()) + (m_moreRowListed ? 1 : 0);
}

double HVRewardsCatalogVC_iphone::tableViewHeightForRowAtIndexPath(platform::TableView& table,
                                                                   const platform::IndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row < m_rewardResults.size())
        return m_rows.rewardRowHeight(table, indexPath);
    if (row == m_rewardResults.size() && m_moreRowListed)
        return m_rows.moreRowHeight();
    // Rows past the list and past the more row get a fixed 40 points.
    return kBeyondRowHeight;
}

std::shared_ptr<platform::TableViewCell>
HVRewardsCatalogVC_iphone::tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                          const platform::IndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row < m_rewardResults.size()) {
        if (auto cell = HVRewardsResultRows::rewardRow(table, indexPath)) {
            cell->loadRewardItemForCatalog(m_rewardResults[row]);
            return cell;
        }
    } else if (row == m_rewardResults.size() && m_moreRowListed) {
        if (auto more = m_rows.moreRow(table, indexPath, weakSelf())) {
            // Building the row asks for the next page; a page already under way is not asked twice.
            moreSearchResults();
            return more;
        }
    }
    // The fallback for a row past the list, or a row that could not be built: a plain empty cell.
    return std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default, "");
}

void HVRewardsCatalogVC_iphone::tableViewDidSelectRowAtIndexPath(platform::TableView& table,
                                                                 const platform::IndexPath& indexPath) {
    // Logged for every tap, before any check.
    TouchEventManager::trackTouchEvent("-[HVRewardsCatalogVC_iphone tableView:didSelectRowAtIndexPath:]");
    const auto row = static_cast<std::size_t>(indexPath.row);
    // Taps on the more row or past the list do nothing.
    if (row >= m_rewardResults.size() || !validSection(m_currentSection))
        return;
    const auto& item = m_rewardResults[row];
    // Only an entry of the segment's own category opens; any other stays selected.
    if (!item || item->categoryType() != kSegments[m_currentSection].category)
        return;
    if (auto delegate = m_delegate.lock())
        delegate->selectedProductKey(item->rewardKey());
    // Deselected only after a reward has been handed on.
    table.deselectRowAtIndexPath(indexPath, false);
}
