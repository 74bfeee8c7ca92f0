/*
 * Runs the game library screen: three paged lists (have, want and had), a segmented control that
 * picks which one the table shows, swipe buttons that move or delete a game, and an alerts badge
 * that leads to the alerts screen. Each LibraryList holds its items, a server total, loading and
 * exhausted flags and a generation counter. loadList sends a page request, listPageArrived merges
 * the answer into the list by key, and the table is reloaded only for the list on screen. A
 * file-wide stale flag, set on leaving the screen or through listsShouldUpdate, makes the next
 * appearance reload the alerts and all three lists.
 */
#include "collection/HVGameLibrary_iphoneViewController.h"

#include "collection/HVGameLibraryCellTableViewCell.h"
#include "collection/HVGameLibraryDetailVC_iphone.h"

#include "core/model/GameLibraryItem.h"
#include "core/model/Product.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/util/HVUtils.h"
#include "shell/HVNavigationController.h"
#include "shell/HVTutorialVC_iphone.h"
#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVActivityIndicator.h"
#include "shell/widgets/HVMoreRow.h"
#include "shell/widgets/HVNoDataView.h"
#include "shell/widgets/HVSegmentedControl.h"
#include "shop/HVProductDetailVC_iphone.h"
#include "shop/HVSearchVC_iphone.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Segue.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewAnimator.h"

#include <algorithm>

namespace {

// This flag is shared by every instance of the screen. listsShouldUpdate and viewWillDisappear set
// it; viewDidLoad and viewWillAppear clear it.
bool s_listsStale = false;

// The key every library request names a game by.
std::string keyOf(const GameLibraryItem& item) {
    // The web key is preferred; the product key is used only when the web key is empty.
    // Deduplication and row removal rely on this same key.
    return item.webProductKey().empty() ? item.productKey() : item.webProductKey();
}

// listItems returns this by reference for a list type outside 0 to 2, so it has to outlive every
// caller.
const HVGameLibrary_iphoneViewController::Items kNoItems;

} // namespace

std::shared_ptr<HVGameLibrary_iphoneViewController> HVGameLibrary_iphoneViewController::create() {
    return std::make_shared<HVGameLibrary_iphoneViewController>();
}

HVGameLibrary_iphoneViewController::HVGameLibrary_iphoneViewController()
    : m_alerts(std::make_shared<Items>()) {}

HVGameLibrary_iphoneViewController::~HVGameLibrary_iphoneViewController() = default;

void HVGameLibrary_iphoneViewController::listsShouldUpdate() {
    s_listsStale = true;
}

bool HVGameLibrary_iphoneViewController::listsAreStale() {
    return s_listsStale;
}

void HVGameLibrary_iphoneViewController::loadView() {
    buildViews();
}

void HVGameLibrary_iphoneViewController::viewDidLoad() {
    HVTableViewController::viewDidLoad();
    setTitle(kTitle);
    navigationItem().setTitle(kTitle);
    // Every list is reset before the first load, so generation, totals and flags start fresh for
    // this instance.
    for (auto& list : m_lists)
        list = LibraryList{};
    m_currListType = kHave;
    // A screen that loads everything now has nothing stale to reload at its first appearance.
    s_listsStale = false;
    // Only the have list loads now. The want and had lists wait until their segment is first
    // chosen, when their total is still -1.
    updateHaveListSetToCurrList(true, true);
    fetchAlerts();
}

void HVGameLibrary_iphoneViewController::viewWillAppear(bool animated) {
    HVTableViewController::viewWillAppear(animated);
    setTableAnimationStyle(kSlideFromRight);
    // A stale flag brings back the alerts and all three lists from page 1, and it is cleared
    // afterward so the next appearance does not repeat the reload.
    if (s_listsStale) {
        fetchAlerts();
        updateHaveListSetToCurrList(false, true);
        updateHadListSetToCurrList(false, true);
        updateWantListSetToCurrList(false, true);
        s_listsStale = false;
    }
}

void HVGameLibrary_iphoneViewController::viewDidAppear(bool animated) {
    HVTableViewController::viewDidAppear(animated);
    HVTutorialVC_iphone::displayGameLibraryTutorial();
}

void HVGameLibrary_iphoneViewController::viewWillDisappear(bool animated) {
    HVTableViewController::viewWillDisappear(animated);
    // Leaving the screen marks the lists stale, so coming back from a product page or the alerts
    // screen reloads everything.
    s_listsStale = true;
}

void HVGameLibrary_iphoneViewController::viewDidLayoutSubviews() {
    HVTableViewController::viewDidLayoutSubviews();
    layoutScreen();
}

void HVGameLibrary_iphoneViewController::willDismiss() {
    // The image cache is cleared only when a facade instance already exists.
    if (auto facade = ServiceFacade::existingInstance())
        facade->clearImageCache();
    HVUtilsUI::popWithFade(*this);
}

const HVGameLibrary_iphoneViewController::Items&
HVGameLibrary_iphoneViewController::listItems(int listType) const {
    // Any list type outside 0 to 2 gets the shared empty list instead of an out-of-range index.
    return listType >= 0 && listType < 3 ? m_lists[listType].items : kNoItems;
}

std::int64_t HVGameLibrary_iphoneViewController::totalCount(int listType) const {
    // A list type outside 0 to 2 reports a total of -1.
    return listType >= 0 && listType < 3 ? m_lists[listType].total : -1;
}

bool HVGameLibrary_iphoneViewController::gettingMoreResults() const {
    return m_currListType >= 0 && m_currListType < 3 && m_lists[m_currListType].loading;
}

// The more row is shown while the total is unknown (negative) or the list holds fewer items than
// the total, and never after the list is exhausted. For example, a total of 45 with 40 items shows
// it, and 45 items hides it.
bool HVGameLibrary_iphoneViewController::showsMoreRow() const {
    if (m_currListType < 0 || m_currListType > 2)
        return false;
    const LibraryList& list = m_lists[m_currListType];
    if (list.exhausted)
        return false;
    return list.total < 0 || static_cast<std::int64_t>(list.items.size()) < list.total;
}

// The first flag is unused; the second picks a reload from page 1 rather than the next page.
void HVGameLibrary_iphoneViewController::updateHaveListSetToCurrList(bool, bool clearCache) {
    loadList(kHave, clearCache);
}

void HVGameLibrary_iphoneViewController::updateWantListSetToCurrList(bool, bool clearCache) {
    loadList(kWant, clearCache);
}

void HVGameLibrary_iphoneViewController::updateHadListSetToCurrList(bool, bool clearCache) {
    loadList(kHad, clearCache);
}

// A next-page request is dropped while one is loading or once the list is exhausted. A page-1
// request always goes out and bumps the generation, so any answer still in flight for the old
// generation is ignored when it arrives.
void HVGameLibrary_iphoneViewController::loadList(int listType, bool fromFirstPage) {
    LibraryList& list = m_lists[listType];
    if (!fromFirstPage && (list.loading || list.exhausted))
        return;
    if (fromFirstPage)
        ++list.generation;
    // The page number comes from the item count: two full pages listed give 2 * kPageSize /
    // kPageSize + 1 = 3. A count that is not a multiple rounds down and asks for the partial page
    // again; key deduplication drops the repeats.
    const int page = fromFirstPage ? 1 : static_cast<int>(list.items.size()) / kPageSize + 1;
    list.loading = true;
    const int generation = list.generation;
    std::weak_ptr<platform::ViewController> weak = shared_from_this();
    // The total is read from the X-Content-Range response header, and an empty string is parsed
    // when the header is missing.
    auto onSuccess = [weak, listType, generation, fromFirstPage](const Items& items,
                                                                 const platform::HttpResponse& response) {
        if (auto self = std::static_pointer_cast<HVGameLibrary_iphoneViewController>(weak.lock()))
            self->listPageArrived(
                listType, generation, fromFirstPage, items,
                HVUtils::getTotalCountFromHeaderStr(response.headers.get("X-Content-Range").value_or("")));
    };
    auto onFailure = [weak, listType, generation](const std::optional<platform::NetError>&,
                                                  const std::optional<platform::HttpResponse>&) {
        // The failure is handled on the main run loop, where listPageFailed resets the loading
        // flag.
        platform::RunLoop::main().post([weak, listType, generation] {
            if (auto self = std::static_pointer_cast<HVGameLibrary_iphoneViewController>(weak.lock()))
                self->listPageFailed(listType, generation);
        });
    };
    auto facade = ServiceFacade::sharedInstance();
    // kHave and kWant pick their own requests; every other list type asks for the had list.
    if (listType == kHave)
        facade->getGameLibraryHaveListWithPageNumber(page, kPageSize, onSuccess, onFailure);
    else if (listType == kWant)
        facade->getGameLibaryWantListWithPageNumber(page, kPageSize, onSuccess, onFailure);
    else
        facade->getGameLibaryHadListWithPageNumber(page, kPageSize, onSuccess, onFailure);
}

void HVGameLibrary_iphoneViewController::listPageArrived(int listType, int generation, bool fromFirstPage,
                                                         const Items& items, std::int64_t total) {
    LibraryList& list = m_lists[listType];
    // An answer from an older generation is dropped whole and leaves loading alone, because that
    // flag now belongs to the newer request.
    if (generation != list.generation)
        return;
    list.loading = false;
    list.total = total;
    // A page-1 answer replaces the list and allows further pages again.
    if (fromFirstPage) {
        list.items.clear();
        list.exhausted = false;
    }
    if (listType == m_currListType)
        setReloadIdx(static_cast<int>(list.items.size()));
    std::size_t added = 0;
    // Null items and games whose key is already listed are skipped, so a shifted page boundary
    // cannot put a game in twice.
    for (const auto& item : items) {
        if (!item)
            continue;
        const std::string key = keyOf(*item);
        const bool listed = std::any_of(list.items.begin(), list.items.end(),
                                        [&key](const auto& known) { return keyOf(*known) == key; });
        if (listed)
            continue;
        list.items.push_back(item);
        ++added;
    }
    // A short page is the last; a full page of games already listed would only be asked for again.
    if (items.size() < static_cast<std::size_t>(kPageSize) || added == 0)
        list.exhausted = true;
    if (listType != m_currListType)
        return;
    std::weak_ptr<platform::ViewController> weak = shared_from_this();
    // The reload is posted to the main run loop, and the current list is checked again when it
    // runs because the user may have switched segments in the meantime.
    platform::RunLoop::main().post([weak, listType] {
        auto self = std::static_pointer_cast<HVGameLibrary_iphoneViewController>(weak.lock());
        if (!self || listType != self->m_currListType)
            return;
        self->showNoDataViewIfNeeded(listType);
        self->m_tableView->reloadData();
    });
}

void HVGameLibrary_iphoneViewController::listPageFailed(int listType, int generation) {
    LibraryList& list = m_lists[listType];
    if (generation != list.generation)
        return;
    // Clearing loading lets the more row ask for the same page again.
    list.loading = false;
    // Only the list on screen speaks for the table.
    if (listType == m_currListType)
        HVNoDataView::sharedInstance()->showNoDataViewWithText(m_tableView, kFailureText);
}

void HVGameLibrary_iphoneViewController::showNoDataViewIfNeeded(int listType) {
    // The no-data overlay is one shared view, so it has to be removed explicitly when the list
    // shown has items.
    if (listItems(listType).empty())
        HVNoDataView::sharedInstance()->showNoDataViewWithText(m_tableView, kEmptyListText);
    else
        HVNoDataView::sharedInstance()->removeNoDataView();
}

void HVGameLibrary_iphoneViewController::reloadCurrentListDataForType(int listType, bool scrollToTop) {
    // The current type has to be set before reloadData, because the data source methods read rows
    // through currListData.
    m_currListType = listType;
    m_tableView->reloadData();
    showNoDataViewIfNeeded(listType);
    if (scrollToTop)
        m_tableView->setContentOffset({0, 0}, false);
}

void HVGameLibrary_iphoneViewController::moreSearchResults() {
    // A second request is not sent while the current list is still loading a page.
    if (gettingMoreResults())
        return;
    loadList(m_currListType, false);
}

void HVGameLibrary_iphoneViewController::valueChanged() {
    // Segments 0, 1 and 2 choose have, want and had; any other index does nothing.
    switch (m_segControl->selectedSegmentIndex()) {
    case 0:
        haveBtnAction();
        break;
    case 1:
        wantBtnAction();
        break;
    case 2:
        hadBtnAction();
        break;
    default:
        break;
    }
}

void HVGameLibrary_iphoneViewController::haveBtnAction() {
    TouchEventManager::trackTouchEvent("-[HVGameLibrary_iphoneViewController haveBtnAction:]");
    // Only a list whose total is still -1 and that is not loading is fetched from page 1. The
    // switch then shows what is already held, possibly empty until the answer's reload arrives.
    if (m_lists[kHave].total == -1 && !m_lists[kHave].loading)
        updateHaveListSetToCurrList(true, true);
    reloadCurrentListDataForType(kHave, true);
}

void HVGameLibrary_iphoneViewController::wantBtnAction() {
    TouchEventManager::trackTouchEvent("-[HVGameLibrary_iphoneViewController wantBtnAction:]");
    if (m_lists[kWant].total == -1 && !m_lists[kWant].loading)
        updateWantListSetToCurrList(true, true);
    reloadCurrentListDataForType(kWant, true);
}

void HVGameLibrary_iphoneViewController::hadBtnAction() {
    TouchEventManager::trackTouchEvent("-[HVGameLibrary_iphoneViewController hadBtnAction:]");
    if (m_lists[kHad].total == -1 && !m_lists[kHad].loading)
        updateHadListSetToCurrList(true, true);
    reloadCurrentListDataForType(kHad, true);
}

void HVGameLibrary_iphoneViewController::addItemBtnAction() {
    TouchEventManager::trackTouchEvent("-[HVGameLibrary_iphoneViewController addItemBtnAction:]");
    auto navigation = std::dynamic_pointer_cast<HVNavigationController>(navigationController());
    // Search can only be presented from an HVNavigationController; under any other controller the
    // tap does nothing.
    if (!navigation)
        return;
    navigation->presentSearch();
    // Leaving the search comes back here rather than to the tab's first screen.
    if (auto search =
            std::dynamic_pointer_cast<HVSearchVC_iphone>(navigation->getCurrentSearchViewController()))
        search->setShouldPopToPreviousViewController(true);
}

void HVGameLibrary_iphoneViewController::alertBtnAction() {
    TouchEventManager::trackTouchEvent("-[HVGameLibrary_iphoneViewController alertBtnAction:]");
    performSegueWithIdentifier(kDetailSegue, this);
}

void HVGameLibrary_iphoneViewController::prepareForSegue(platform::Segue& segue, const void*) {
    if (segue.identifier() != kDetailSegue)
        return;
    if (auto detail =
            std::dynamic_pointer_cast<HVGameLibraryDetailVC_iphone>(segue.destinationViewController()))
        detail->setAlerts(m_alerts);
}

void HVGameLibrary_iphoneViewController::swipeableCellDidTapRightButtonAtIndex(platform::SwipeableCell& cell,
                                                                               int index) {
    // Only library rows carry a list type and an item; other swipeable cells are ignored.
    auto row = dynamic_cast<HVGameLibraryCellTableViewCell*>(&cell);
    if (!row)
        return;
    swipeButtonTapped(row->currListType(), row->item(),
                      HVGameLibraryCellTableViewCell::buttonForSwipeIndex(index));
    // The cell is closed after any button, whether or not a request was sent.
    cell.close(true);
}

void HVGameLibrary_iphoneViewController::swipeButtonTapped(int listType,
                                                           const std::shared_ptr<GameLibraryItem>& item,
                                                           int button) {
    if (!item)
        return;
    if (button == HVGameLibraryCellTableViewCell::kDeleteButton) {
        deleteItemFromList(item, listType);
        return;
    }
    // A negative target means the button moves the game to no list, so nothing is sent.
    const int target = HVGameLibraryCellTableViewCell::targetListForButton(listType, button);
    if (target >= 0)
        moveItemToList(item, listType, target);
}

bool HVGameLibrary_iphoneViewController::moveItemToList(const std::shared_ptr<GameLibraryItem>& item,
                                                        int fromList, int toList) {
    // Only one move can be in flight at a time; a busy screen or a null item returns false without
    // sending anything.
    if (m_performingBtnAction || !item)
        return false;
    m_performingBtnAction = true;
    if (auto navigation = navigationController())
        HVActivityIndicator::sharedInstance()->showLargeActivityIndicator(navigation->view());
    const std::string key = keyOf(*item);
    std::weak_ptr<platform::ViewController> weak = shared_from_this();
    // Adding the game to the target list is the whole move. On success the game is removed locally
    // from the source list.
    ServiceFacade::sharedInstance()->gameLibraryAddItem(
        key, GameLibraryItem::getListTypeString(static_cast<GameLibraryListType>(toList)),
        [weak, key, fromList, toList](const platform::Json&, const platform::HttpResponse&) {
            HVActivityIndicator::sharedInstance()->removeActivityIndicator();
            platform::RunLoop::main().post([weak, key, fromList, toList] {
                auto self = std::static_pointer_cast<HVGameLibrary_iphoneViewController>(weak.lock());
                if (!self)
                    return;
                self->removeItem(fromList, key);
                // The source, target and current lists are reloaded from page 1 so their totals
                // and pages match the server again.
                self->refreshModifiedLists(fromList, toList);
                self->m_performingBtnAction = false;
            });
        },
        [weak](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
            platform::RunLoop::main().post([weak] {
                HVUtilsUI::displayToast("Unable to move item to list.");
                HVActivityIndicator::sharedInstance()->removeActivityIndicator();
                // The busy flag is cleared only if the screen still exists, so a later move is
                // allowed after a failure.
                if (auto self = std::static_pointer_cast<HVGameLibrary_iphoneViewController>(weak.lock()))
                    self->m_performingBtnAction = false;
            });
        });
    return true;
}

bool HVGameLibrary_iphoneViewController::deleteItemFromList(const std::shared_ptr<GameLibraryItem>& item,
                                                            int fromList) {
    if (!item)
        return false;
    const std::string key = keyOf(*item);
    // Deletes are tracked per key, so different games can be deleted at once, but a second delete
    // of the same game returns false until the first one finishes.
    if (!m_deleting.insert(key).second)
        return false;
    if (auto navigation = navigationController())
        HVActivityIndicator::sharedInstance()->showLargeActivityIndicator(navigation->view());
    std::weak_ptr<platform::ViewController> weak = shared_from_this();
    ServiceFacade::sharedInstance()->gameLibraryDeleteItem(
        key, GameLibraryItem::getListTypeString(static_cast<GameLibraryListType>(fromList)),
        [weak, key, fromList](const platform::Json&, const platform::HttpResponse&) {
            HVActivityIndicator::sharedInstance()->removeActivityIndicator();
            platform::RunLoop::main().post([weak, key, fromList] {
                auto self = std::static_pointer_cast<HVGameLibrary_iphoneViewController>(weak.lock());
                if (!self)
                    return;
                // The key is released on both success and failure; after a failure the same game
                // can be deleted again.
                self->m_deleting.erase(key);
                self->removeItem(fromList, key);
            });
        },
        [weak, key](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
            platform::RunLoop::main().post([weak, key] {
                HVUtilsUI::displayToast("Unable to delete item from list");
                HVActivityIndicator::sharedInstance()->removeActivityIndicator();
                if (auto self = std::static_pointer_cast<HVGameLibrary_iphoneViewController>(weak.lock()))
                    self->m_deleting.erase(key);
            });
        });
    return true;
}

// The game leaves the list it was in, found by its key: whatever happened to the rows meanwhile.
void HVGameLibrary_iphoneViewController::removeItem(int listType, const std::string& key) {
    LibraryList& list = m_lists[listType];
    const auto found = std::find_if(list.items.begin(), list.items.end(),
                                    [&key](const auto& item) { return keyOf(*item) == key; });
    if (found == list.items.end())
        return;
    const int row = static_cast<int>(found - list.items.begin());
    if (listType == m_currListType) {
        m_tableView->beginUpdates();
        list.items.erase(found);
        // The total drops with the row, so showsMoreRow stays correct. For example, 10 of 10
        // becomes 9 of 9 with no more row, whereas an unchanged total would make 9 < 10 show it
        // again.
        if (list.total > 0)
            --list.total;
        // Erasing inside the update block keeps the table's row count in step with the single row
        // it deletes.
        m_tableView->deleteRowsAtIndexPaths({{0, row}}, platform::TableViewRowAnimation::Middle);
        m_tableView->endUpdates();
        showNoDataViewIfNeeded(listType);
    } else {
        // A list that is not on screen is only edited; its rows are drawn when it is next shown.
        list.items.erase(found);
        if (list.total > 0)
            --list.total;
    }
}

void HVGameLibrary_iphoneViewController::refreshModifiedLists(int fromList, int toList) {
    // Each list reloads at most once even when it is both source and current. For example, moving
    // from have to want while have is shown reloads have and want but not had.
    for (int list : {kHave, kHad, kWant})
        if (list == fromList || list == toList || list == m_currListType)
            loadList(list, true);
}

void HVGameLibrary_iphoneViewController::fetchAlerts() {
    // The badge stays hidden until a fetch returns at least one alert.
    m_iconNotificationCircle->setHidden(true);
    std::weak_ptr<platform::ViewController> weak = shared_from_this();
    ServiceFacade::sharedInstance()->getGameLibarySuggestionsOnSuccess(
        [weak](const Items& items, const platform::HttpResponse&) {
            auto self = std::static_pointer_cast<HVGameLibrary_iphoneViewController>(weak.lock());
            // An empty answer keeps the previous vector, and the badge stays hidden.
            if (!self || items.empty())
                return;
            auto alerts = std::make_shared<Items>();
            for (const auto& item : items)
                if (item)
                    alerts->push_back(item);
            // The vector is replaced rather than edited, so a screen still holding the old vector
            // weakly no longer sees this one.
            self->m_alerts = alerts;
            // The badge and layout change are made on the main run loop.
            platform::RunLoop::main().post([weak] {
                if (auto screen = std::static_pointer_cast<HVGameLibrary_iphoneViewController>(weak.lock()))
                    screen->setupAlertView();
            });
        },
        [](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
            HVUtilsUI::displayToast("Unable to update Alerts.");
        });
}

void HVGameLibrary_iphoneViewController::setupAlertView() {
    drawAlertsNofitication();
    m_iconNotificationCircle->setHidden(false);
    m_alertsControl->setHidden(false);
    // The layout is settled before the animation, so only the new trailing constant is animated.
    m_footerView->layoutIfNeeded();
    auto trailing = m_addItemControlTrailingSpace;
    auto footer = m_footerView;
    auto root = view();
    platform::ViewAnimator::animate(0.5, [trailing, footer, root] {
        // The add-item control's trailing space grows to half the footer width, which makes room
        // for the alerts control over 0.5 seconds.
        trailing->setConstant(footer->bounds().width() / 2);
        root->setNeedsLayout();
        root->layoutIfNeeded();
    });
}

void HVGameLibrary_iphoneViewController::drawAlertsNofitication() {
    // The badge label is created once and found again by its tag on later calls.
    auto label =
        std::dynamic_pointer_cast<platform::Label>(m_iconNotificationCircle->viewWithTag(kBadgeLabelTag));
    if (!label) {
        label = std::make_shared<platform::Label>(m_iconNotificationCircle->bounds());
        label->setTag(kBadgeLabelTag);
        label->setBackgroundColor(platform::Color::clearColor());
        label->setFont(platform::Font::fontWithName("SolidoHV-Book", 12));
        label->setTextColor(platform::Color::whiteColor());
        label->setTextAlignment(platform::TextAlignment::Center);
        m_iconNotificationCircle->addSubview(label);
    }
    const std::size_t count = m_alerts ? m_alerts->size() : 0;
    // The count is capped for display: 120 alerts show "99" and 7 show "7".
    label->setText(std::to_string(count >= 100 ? 99 : count));
}

std::string HVGameLibrary_iphoneViewController::badgeText() const {
    auto label =
        std::dynamic_pointer_cast<platform::Label>(m_iconNotificationCircle->viewWithTag(kBadgeLabelTag));
    // Before the badge has been drawn there is no label, and the text is empty.
    return label ? label->text() : std::string();
}

int HVGameLibrary_iphoneViewController::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    // One extra row is added for the more row whenever showsMoreRow allows it.
    return static_cast<int>(currListData().size()) + (showsMoreRow() ? 1 : 0);
}

std::shared_ptr<platform::TableViewCell>
HVGameLibrary_iphoneViewController::tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                                   const platform::IndexPath& path) {
    const Items& items = currListData();
    // Any row past the items is the more row.
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= items.size()) {
        auto more = std::dynamic_pointer_cast<HVMoreSearchButtonCell>(
            table.dequeueReusableCellWithIdentifier(HVMoreSearchButtonCell::kReuseIdentifier));
        if (!more)
            more = HVMoreSearchButtonCell::create();
        more->setDelegate(std::weak_ptr<HVMoreSearchButtonCellDelegate>(
            std::static_pointer_cast<HVGameLibrary_iphoneViewController>(shared_from_this())));
        more->setFrame({0, 0, table.bounds().width(), kMoreRowHeight});
        // The more row is hidden over an empty list and asks for no page then.
        more->setHidden(items.empty());
        if (!items.empty())
            morerow::spinAndAskNextPage(
                *more, std::static_pointer_cast<HVGameLibrary_iphoneViewController>(shared_from_this()),
                &HVGameLibrary_iphoneViewController::moreSearchResults);
        return more;
    }
    auto cell = std::dynamic_pointer_cast<HVGameLibraryCellTableViewCell>(
        table.dequeueReusableCellWithIdentifier(HVGameLibraryCellTableViewCell::kReuseIdentifier));
    if (!cell)
        cell = std::make_shared<HVGameLibraryCellTableViewCell>();
    cell->setFrame({0, 0, table.bounds().width(), HVGameLibraryCellTableViewCell::kHeight});
    // The list type is set before the item, so the row is set up for the current list when it
    // loads the game.
    cell->setupForListType(m_currListType);
    cell->loadItem(items[static_cast<std::size_t>(path.row)]);
    cell->setDelegate(std::weak_ptr<platform::SwipeableCellDelegate>(
        std::static_pointer_cast<HVGameLibrary_iphoneViewController>(shared_from_this())));
    return cell;
}

double HVGameLibrary_iphoneViewController::tableViewHeightForRowAtIndexPath(platform::TableView&,
                                                                            const platform::IndexPath& path) {
    // This uses the same row test as the data source, so the more row gets kMoreRowHeight and
    // every game row gets the library row height.
    const bool more = path.row < 0 || static_cast<std::size_t>(path.row) >= currListData().size();
    return more ? kMoreRowHeight : HVGameLibraryCellTableViewCell::kHeight;
}

void HVGameLibrary_iphoneViewController::tableViewDidSelectRowAtIndexPath(platform::TableView& table,
                                                                          const platform::IndexPath& path) {
    HVTableViewController::tableViewDidSelectRowAtIndexPath(table, path);
    const Items& items = currListData();
    // Taps on the more row open nothing.
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= items.size())
        return;
    TouchEventManager::trackTouchEvent(
        "-[HVGameLibrary_iphoneViewController tableView:didSelectRowAtIndexPath:]");
    openProduct(items[static_cast<std::size_t>(path.row)]);
}

void HVGameLibrary_iphoneViewController::openProduct(const std::shared_ptr<GameLibraryItem>& item) {
    // An item with no product key opens nothing, and only one product fetch runs at a time.
    if (!item || item->productKey().empty() || m_fetchingProduct)
        return;
    m_fetchingProduct = true;
    if (auto navigation = navigationController())
        HVActivityIndicator::sharedInstance()->showLargeActivityIndicator(navigation->view());
    std::weak_ptr<platform::ViewController> weak = shared_from_this();
    ServiceFacade::sharedInstance()->getProduct(
        item->webProductKey(),
        [weak](const std::shared_ptr<Product>& product, const platform::HttpResponse&) {
            // The spinner is removed even if the screen is gone, because the indicator is shared.
            HVActivityIndicator::sharedInstance()->removeActivityIndicator();
            auto self = std::static_pointer_cast<HVGameLibrary_iphoneViewController>(weak.lock());
            if (!self)
                return;
            self->m_fetchingProduct = false;
            auto page = HVUtilsUI::getMainStoryboard().instantiateViewControllerWithIdentifier(
                HVProductDetailVC_iphone::kIdentifier);
            if (auto productPage = std::dynamic_pointer_cast<HVProductDetailVC_iphone>(page))
                productPage->setProduct(product);
            // The product page is pushed only when both it and a navigation controller exist; the
            // busy flag is already cleared either way.
            if (auto navigation = self->navigationController(); navigation && page)
                navigation->pushViewController(page, true);
        },
        [weak](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
            platform::RunLoop::main().post([weak] {
                HVUtilsUI::displayToast("Unable to load product.");
                HVActivityIndicator::sharedInstance()->removeActivityIndicator();
                // Clearing the flag after a failure lets the user tap the row again.
                if (auto self = std::static_pointer_cast<HVGameLibrary_iphoneViewController>(weak.lock()))
                    self->m_fetchingProduct = false;
            });
        });
}
