/*
 * The iPhone store list screen: a ZIP search bar sits above a table of store cards, followed by a
 * trailing more row while pages remain. The product page hands over the first page and the
 * selection before the view loads, and viewDidLoad clears the selection unless setSelectedStore
 * matched. Each tap on a card comes back through setCellSelected. When m_type is 1, a tap toggles
 * which single card is expanded and animates the row heights. For any other type, a tap goes to
 * productCondition, which pushes the hold-in-store screen.
 */
#include "stores/HVStoreListVC_iphone.h"

#include "stores/StoreListCell.h"

#include "shell/HVHoldInStoreLinking.h"
#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVActivityIndicator.h"
#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVKeyboardToolbar.h"
#include "shell/widgets/HVMoreRow.h"
#include "shell/widgets/HVNoDataView.h"
#include "shell/widgets/HVSceneLayout.h"
#include "shell/widgets/HVWidgetColor.h"

#include "core/model/ProductVariant.h"
#include "core/model/Store.h"
#include "core/util/HVUtils.h"
#include "core/util/ZipCode.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/CharacterRange.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Toolbar.h"

#include <algorithm>

using platform::Rect;

namespace {

// Sizes of the keyboard accessory toolbar and of the ZIP field; the field is centred in the
// 50-point search bar, so with a height of 34 its top is at (50 - 34) / 2 = 8.
constexpr double kToolbarWidth = 320;
constexpr double kToolbarHeight = 70;
constexpr double kFieldInset = 10;
constexpr double kFieldHeight = 34;

// True only when the availability map has a non-null entry for this condition that is in stock and
// has variantHopsEnabled set; a missing key or a null entry gives false.
bool canHold(const Store& store, const char* condition) {
    const auto& availability = store.availability();
    const auto found = availability.find(condition);
    return found != availability.end() && found->second && found->second->isInStock() &&
           found->second->variantHopsEnabled();
}

} // namespace

// self() is built on shared_from_this, so an instance must be owned by a shared_ptr; create gives
// it one.
std::shared_ptr<HVStoreListVC_iphone> HVStoreListVC_iphone::create() {
    return std::make_shared<HVStoreListVC_iphone>();
}

HVStoreListVC_iphone::HVStoreListVC_iphone() = default;

// The overlay is shared, so it is removed only when this screen recorded that its ZIP search
// overlay is up.
HVStoreListVC_iphone::~HVStoreListVC_iphone() {
    if (m_overlayShown)
        HVActivityIndicator::sharedInstance()->removeActivityIndicator();
}

// Gives the weak pointers handed to the text field, the toolbar, the cards and the more row.
std::shared_ptr<HVStoreListVC_iphone> HVStoreListVC_iphone::self() {
    return std::static_pointer_cast<HVStoreListVC_iphone>(shared_from_this());
}

// Most views start with empty frames; layoutScene gives them their real frames.
void HVStoreListVC_iphone::loadView() {
    // The scene's root: the ZIP bar on top, the list's container below it.
    auto root = HVSceneLayout::rootViewFor(self(), platform::Screen::main().bounds(),
                                           &HVStoreListVC_iphone::layoutScene);
    root->setBackgroundColor(platform::Color::whiteColor());

    m_searchBar = std::make_shared<platform::View>(Rect(0, 0, root->bounds().width(), kSearchBarHeight));
    m_searchBar->setBackgroundColor(HVWidgetColor::ui(HVUtils::OffWhiteColor()));
    m_searchTextField = std::make_shared<platform::TextField>(Rect());
    m_searchTextField->setBackgroundColor(platform::Color::whiteColor());
    m_searchTextField->setBorderStyle(platform::TextBorderStyle::RoundedRect);
    m_searchTextField->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, 15));
    m_searchTextField->setTextColor(HVWidgetColor::ui(HVUtils::DarkGrayColor()));
    m_searchTextField->setPlaceholder("Search by ZIP code");
    m_searchTextField->setKeyboardType(platform::KeyboardType::NumberPad);
    m_searchTextField->setReturnKeyType(platform::ReturnKeyType::Search);
    m_searchBar->addSubview(m_searchTextField);
    root->addSubview(m_searchBar);

    m_tableViewContainer = std::make_shared<platform::View>(Rect());
    m_tableViewContainer->setBackgroundColor(platform::Color::whiteColor());
    m_tableView = std::make_shared<platform::TableView>(Rect());
    m_tableView->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    m_tableViewContainer->addSubview(m_tableView);
    root->addSubview(m_tableViewContainer);
    setView(root);
}

// For 320x568 bounds, the field is at (10, 8, 300, 34) and the container at (0, 50, 320, 518); max
// keeps the container height at zero or more when the view is shorter than the bar.
void HVStoreListVC_iphone::layoutScene() {
    const Rect bounds = view()->bounds();
    m_searchBar->setFrame(Rect(0, 0, bounds.width(), kSearchBarHeight));
    m_searchTextField->setFrame(Rect(kFieldInset, (kSearchBarHeight - kFieldHeight) / 2,
                                     bounds.width() - 2 * kFieldInset, kFieldHeight));
    m_tableViewContainer->setFrame(
        Rect(0, kSearchBarHeight, bounds.width(), std::max(0.0, bounds.height() - kSearchBarHeight)));
    m_tableView->setFrame(m_tableViewContainer->bounds());
}

void HVStoreListVC_iphone::viewDidLoad() {
    HVTableViewController::viewDidLoad();
    // 1.
    navigationItem().setTitle(kTitle);
    setTableAnimationStyle(kFade);
    setTableDelegates(*m_tableView);
    morerow::registerRow(*m_tableView);
    m_tableView->setScrollsToTop(true);
    // Lays the views out before the no-data view may be added to the container below.
    view()->layoutIfNeeded();
    // 2.
    if (m_stores.empty())
        HVNoDataView::sharedInstance()->showNoDataViewWithText(m_tableViewContainer,
                                                               m_type == 1 ? kNoLocationText : kNoStoresText);
    // 3.
    if (!m_shouldPreSelectCell)
        m_selectedIdx = -1;
    // 4.
    std::weak_ptr<HVStoreListVC_iphone> weak = self();
    m_searchTextField->setDelegate(std::weak_ptr<platform::TextFieldDelegate>(self()));
    m_keyboardToolbar =
        HVKeyboardToolbar::make(Rect(0, 0, kToolbarWidth, kToolbarHeight),
                                HVKeyboardToolbar::calling(weak, &HVStoreListVC_iphone::hideKeyboard),
                                "Search", HVKeyboardToolbar::calling(weak, &HVStoreListVC_iphone::onSearch));
    m_searchTextField->setInputAccessoryView(m_keyboardToolbar);
    m_tableView->reloadData();
}

void HVStoreListVC_iphone::viewWillDisappear(bool animated) {
    HVTableViewController::viewWillDisappear(animated);
    hideKeyboard();
}

// Handing over and selection.

void HVStoreListVC_iphone::setStores(std::vector<std::shared_ptr<Store>> stores, std::int64_t totalCount,
                                     std::optional<GeoCoordinate> coord) {
    // For example, 20 stores of 45 give next page 2 with paging open; 15 stores give 15 / 20 + 1 =
    // 1 and end the list because the page is short; 40 of 40 give next page 3 and end it because
    // all have arrived.
    setTotalNumResults(totalCount);
    // Null entries are dropped first, so the count and every cell see real stores only.
    std::erase(stores, nullptr);
    const auto count = static_cast<std::int64_t>(stores.size());
    // The first page came from the product page: the list goes on from the page after it, unless it
    // was short (then it was the last).
    m_nextPage = static_cast<int>(count / kPageSize) + 1;
    m_pagingEnded = count == 0 || count % kPageSize != 0 || count >= totalCount;
    // An empty listed ZIP means the stores came from the coordinate search.
    m_listedZip.clear();
    setStores(std::move(stores));
    m_coord = coord;
}

// An empty list returns early: the stores are replaced, but the old heights stay and the table is
// not reloaded.
void HVStoreListVC_iphone::setStores(std::vector<std::shared_ptr<Store>> stores) {
    m_stores = std::move(stores);
    if (m_stores.empty())
        return;
    calculateCellHeights();
    if (m_tableView)
        m_tableView->reloadData();
}

// The store must match on both store number and store id; the first match wins, and no match (or a
// null store) leaves the selection unchanged.
void HVStoreListVC_iphone::setSelectedStore(const std::shared_ptr<Store>& store) {
    if (!store)
        return;
    for (std::size_t row = 0; row < m_stores.size(); ++row)
        if (m_stores[row]->storeNumber() == store->storeNumber() &&
            m_stores[row]->storeId() == store->storeId()) {
            m_selectedIdx = static_cast<int>(row);
            m_shouldPreSelectCell = true;
            return;
        }
}

// If calculateCellHeights has not run, every store gets the closed height.
const std::vector<double>& HVStoreListVC_iphone::cellHeights() {
    if (!m_cellHeights)
        m_cellHeights = std::vector<double>(m_stores.size(), kClosedHeight);
    return *m_cellHeights;
}

// Each store gets the expanded height with buttons when it can hold as New or as Pre-Owned, and
// the shorter expanded height otherwise; only the selected row uses it.
void HVStoreListVC_iphone::calculateCellHeights() {
    std::vector<double> heights;
    heights.reserve(m_stores.size());
    for (const auto& store : m_stores) {
        const bool holdable = canHold(*store, "New") || canHold(*store, "Pre-Owned");
        heights.push_back(holdable ? kExpandedWithButtons : kExpandedWithoutButtons);
    }
    m_cellHeights = std::move(heights);
}

// For example, 20 stores listed of 45 with paging still open gives true.
bool HVStoreListVC_iphone::hasMoreRow() const {
    return !m_pagingEnded && static_cast<std::int64_t>(m_stores.size()) < totalNumResults();
}

void HVStoreListVC_iphone::handleNoDataView() {
    if (m_stores.empty())
        HVNoDataView::sharedInstance()->showNoDataViewWithText(m_tableViewContainer, kNoStoresText);
    else
        HVNoDataView::sharedInstance()->removeNoDataView();
}

// Table.

int HVStoreListVC_iphone::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    // The extra row is the more row.
    return static_cast<int>(m_stores.size()) + (hasMoreRow() ? 1 : 0);
}

// Any type other than 1 uses the plain height for every row, including the more row. For type 1,
// rows past the stores are the more row, and only the selected row uses its computed height,
// falling back to closed when the heights list is shorter than the stores.
double HVStoreListVC_iphone::tableViewHeightForRowAtIndexPath(platform::TableView&,
                                                              const platform::IndexPath& path) {
    if (m_type != 1)
        return kPlainHeight;
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= m_stores.size())
        return kMoreRowHeight;
    if (path.row == m_selectedIdx) {
        const auto& heights = cellHeights();
        return static_cast<std::size_t>(path.row) < heights.size()
                   ? heights[static_cast<std::size_t>(path.row)]
                   : kClosedHeight;
    }
    return kClosedHeight;
}

std::shared_ptr<platform::TableViewCell>
HVStoreListVC_iphone::tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                     const platform::IndexPath& path) {
    // Any row past the stores is the more row.
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= m_stores.size()) {
        auto more = morerow::spinningRow(table, path, std::weak_ptr<HVMoreSearchButtonCellDelegate>(self()));
        // The row asks for the next page the moment it is built (at most one request runs).
        callWebservices();
        return more;
    }
    const auto& store = m_stores[static_cast<std::size_t>(path.row)];
    // A new cell builds its card once, in a mode chosen by m_type and at the table's card width. A
    // reused cell keeps that card and only gets the new store, cell and delegate.
    auto cell = std::dynamic_pointer_cast<StoreListCell>(
        table.dequeueReusableCellWithIdentifier(StoreListCell::kReuseIdentifier));
    if (!cell) {
        cell = std::make_shared<StoreListCell>();
        auto card = StoreListCell::makeCard(store, StoreListCell::cardWidth(table));
        if (m_type == 1)
            card->productAvailability();
        else
            card->basicStoreViewWithDisclosureArrow();
        cell->setStoreView(card);
        cell->setFrame(Rect(0, 0, card->frame().width(), card->frame().height()));
        auto selected = std::make_shared<platform::View>(Rect());
        selected->setBackgroundColor(HVWidgetColor::ui(HVUtils::OffWhiteColor()));
        cell->setSelectedBackgroundView(selected);
    }
    auto card = cell->storeView();
    card->setStore(store);
    card->setCell(cell);
    card->setDelegate(std::weak_ptr<HVStoreViewDelegate>(self()));
    cell->setClipsToBounds(true);
    // A card is expanded only on the selected row; setSelected is called only when the state
    // changes.
    const bool expanded = path.row == m_selectedIdx;
    if (card->isSelected() != expanded)
        card->setSelected(expanded);
    return cell;
}

// Cells that are not in the table, and the more row, are ignored.
void HVStoreListVC_iphone::setCellSelected(const std::shared_ptr<platform::TableViewCell>& cell) {
    if (!cell || !m_tableView)
        return;
    const auto path = m_tableView->indexPathForCell(cell.get());
    if (!path || path->row < 0 || static_cast<std::size_t>(path->row) >= m_stores.size())
        return;
    // Outside type 1, a tap opens the hold screen at the condition handed over by the product
    // page.
    if (m_type != 1) {
        productCondition(m_conditionStatus, m_stores[static_cast<std::size_t>(path->row)]);
        return;
    }
    // Tapping the expanded row collapses it (-1); tapping any other row expands that row instead.
    m_selectedIdx = path->row == m_selectedIdx ? -1 : path->row;
    for (const auto& visible : m_tableView->visibleCells()) {
        auto row = std::dynamic_pointer_cast<StoreListCell>(visible);
        // A visible cell without a store card (the more row) is plainly deselected.
        if (!row || !row->storeView()) {
            visible->setSelected(false, false);
            continue;
        }
        const auto at = m_tableView->indexPathForCell(row.get());
        const bool expanded = at && at->row == m_selectedIdx;
        if (row->storeView()->isSelected() != expanded)
            row->storeView()->setSelected(expanded);
    }
    // The empty update pair makes the table ask for the heights again and animate the change
    // without reloading cells.
    m_tableView->beginUpdates();
    m_tableView->endUpdates();
}

// Returns quietly without a navigation controller or a store, or when the registry's scene is not
// an HVHoldInStoreLinking; the product passed on may be null once it is gone.
void HVStoreListVC_iphone::productCondition(int condition, const std::shared_ptr<Store>& store) {
    auto nav = navigationController();
    if (!nav || !store)
        return;
    // The hold in store is the shop's screen: made by the scene registry and handed its store here.
    auto hold = platform::SceneRegistry::shared().instantiate(HVHoldInStoreLinking::kStoryboard,
                                                              HVHoldInStoreLinking::kIdentifier);
    auto linking = std::dynamic_pointer_cast<HVHoldInStoreLinking>(hold);
    if (!linking)
        return;
    linking->setHold(store, m_product.lock(), condition);
    nav->pushViewController(hold, true);
}

// The ZIP field.

bool HVStoreListVC_iphone::textFieldShouldChangeCharactersInRange(platform::TextField& field,
                                                                  platform::CharacterRange range,
                                                                  const std::string& replacement) {
    // ZipCode::editAllowed judges the edit from the current text, the range and the replacement.
    return ZipCode::editAllowed(field.text(), range.location, range.length, replacement);
}

// Return only hides the keyboard and returns false; the search runs from the toolbar's Search
// button.
bool HVStoreListVC_iphone::textFieldShouldReturn(platform::TextField&) {
    hideKeyboard();
    return false;
}

// Resigns only when the field holds the keyboard, so it can be called from viewWillDisappear at
// any time.
void HVStoreListVC_iphone::hideKeyboard() {
    if (m_searchTextField && m_searchTextField->isFirstResponder())
        m_searchTextField->resignFirstResponder();
}
