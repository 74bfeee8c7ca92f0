/*
 * The saved-search list screen. Each time it appears it reads the stored saved searches from the
 * user defaults into m_watchlistItems and shows one row per item. From there the customer can open
 * a saved search in the search screen, drag rows to reorder, tick rows and delete them, or open
 * the editor either empty (the add button) or on a row (its swipe Edit). Ticks live in each item's
 * cellSelected flag and are copied into the visible rows; rows that scroll in pick them up in
 * cellForRow. Every change to the list goes through store(), which writes the whole vector back.
 */
#include "collection/HVEditWatchlistVC_iphone.h"

#include "collection/HVCreateWatchlistItemVC_iphone.h"

#include "shop/HVSearchVC_iphone.h"

#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVScreenAction.h"

#include "core/model/WatchListItem.h"
#include "core/service/AnalyticsEventFactory.h"
#include "core/service/TouchEventManager.h"
#include "core/util/HVUtils.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Segue.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewAnimator.h"

#include <nlohmann/json.hpp>

#include <algorithm>

using platform::Rect;

namespace {

// Room under the list for the add button.
constexpr double kAddButtonRoom = 58;

// Builds the analytics payload for one saved search; the status is "launch" when the row is opened
// and "delete" for each item removed in handleDelete.
platform::Json savedSearchEvent(const WatchListItem& item, const char* status) {
    return {{"search_title", item.title()},
            {"search_term", item.searchTerm()},
            {"search_filter", item.getFilterNamesString()},
            {"status", status}};
}

// Red, right-aligned text button 40 high at the given width, wrapped by viewDidLoad into the EDIT
// and DONE bar items.
std::shared_ptr<platform::Button> textButton(const char* title, double width) {
    auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
    button->setFrame(Rect(0, 0, width, 40));
    button->setTitle(std::string(title), platform::ControlState::Normal);
    button->setTitleColor(HVUtilsUI::uiColor(HVUtils::RedColor()), platform::ControlState::Normal);
    button->setContentHorizontalAlignment(platform::ContentHorizontalAlignment::Right);
    button->titleLabel()->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, 18));
    return button;
}

} // namespace

std::shared_ptr<HVEditWatchlistVC_iphone> HVEditWatchlistVC_iphone::create() {
    return std::make_shared<HVEditWatchlistVC_iphone>();
}

// Builds the screen in code. The table stops kAddButtonRoom short of the bottom so the add button
// fits under it. For example, on a 667-high screen the table is 609 high and the button spans 617
// to 659. The control bar starts just below the screen, hidden, and only layoutControlBar slides
// it up.
void HVEditWatchlistVC_iphone::loadView() {
    const Rect screen = platform::Screen::main().bounds();
    auto root = std::make_shared<platform::View>(screen);
    root->setBackgroundColor(HVUtilsUI::uiColor(HVUtils::NavBarOffWhiteColor()));
    m_tableView =
        std::make_shared<platform::TableView>(Rect(0, 0, screen.width(), screen.height() - kAddButtonRoom));
    m_tableView->setBackgroundColor(platform::Color::whiteColor());
    m_tableView->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    m_tableView->registerCellFactory(HVWatchlistItemCell::kIdentifier, [](const std::string&) {
        return std::static_pointer_cast<platform::TableViewCell>(HVWatchlistItemCell::create());
    });
    root->addSubview(m_tableView);

    // Laid over the top of the table; refreshChrome shows it only while the list is empty.
    m_emptyWatchListView = std::make_shared<platform::View>(Rect(0, 0, screen.width(), 160));
    auto heading = std::make_shared<platform::Label>(Rect(20, 40, screen.width() - 40, 26));
    heading->setText("NO SAVED SEARCHES YET");
    heading->setFont(HVBrandFont::fontWithName(HVBrandFont::kCondensedBold, 20));
    heading->setTextColor(HVUtilsUI::uiColor(HVUtils::DarkGrayColor()));
    heading->setTextAlignment(platform::TextAlignment::Center);
    m_emptyWatchListView->addSubview(heading);
    auto hint = std::make_shared<platform::Label>(Rect(30, 72, screen.width() - 60, 48));
    hint->setText("Save a search with the button below, or from the filters of any search.");
    hint->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, 14));
    hint->setTextColor(HVUtilsUI::uiColor(HVUtils::GrayColor()));
    hint->setTextAlignment(platform::TextAlignment::Center);
    hint->setNumberOfLines(2);
    m_emptyWatchListView->addSubview(hint);
    root->addSubview(m_emptyWatchListView);

    m_addBtn = platform::Button::buttonWithType(platform::ButtonType::Custom);
    m_addBtn->setFrame(Rect(15, screen.height() - 50, screen.width() - 30, 42));
    m_addBtn->setTitle(std::string("ADD A SAVED SEARCH"), platform::ControlState::Normal);
    m_addBtn->setTitleColor(platform::Color::whiteColor(), platform::ControlState::Normal);
    m_addBtn->setBackgroundColor(HVUtilsUI::uiColor(HVUtils::RedColor()));
    m_addBtn->layer().setCornerRadius(4);
    m_addBtn->titleLabel()->setFont(HVBrandFont::fontWithName(HVBrandFont::kCondensedBold, 18));
    root->addSubview(m_addBtn);

    m_controlView =
        std::make_shared<platform::View>(Rect(0, screen.height(), screen.width(), kControlBarHeight));
    m_controlView->setBackgroundColor(HVUtilsUI::uiColor(HVUtils::OffWhiteColor()));
    m_selectBtn = platform::Button::buttonWithType(platform::ButtonType::Custom);
    m_selectBtn->setFrame(Rect(10, 6, screen.width() / 2 - 15, 38));
    m_selectBtn->setTitleColor(HVUtilsUI::uiColor(HVUtils::DarkGrayColor()), platform::ControlState::Normal);
    m_selectBtn->titleLabel()->setFont(HVBrandFont::fontWithName(HVBrandFont::kCondensedBold, 17));
    m_controlView->addSubview(m_selectBtn);
    m_deleteBtn = platform::Button::buttonWithType(platform::ButtonType::Custom);
    m_deleteBtn->setFrame(Rect(screen.width() / 2 + 5, 6, screen.width() / 2 - 15, 38));
    m_deleteBtn->setTitle(std::string("DELETE"), platform::ControlState::Normal);
    m_deleteBtn->layer().setCornerRadius(4);
    m_deleteBtn->titleLabel()->setFont(HVBrandFont::fontWithName(HVBrandFont::kCondensedBold, 17));
    m_controlView->addSubview(m_deleteBtn);
    m_controlView->setHidden(true);
    root->addSubview(m_controlView);
    setView(root);
}

void HVEditWatchlistVC_iphone::viewDidLoad() {
    HVTableViewController::viewDidLoad();
    navigationItem().setTitle(kTitle);
    setTableDelegates(*m_tableView);
    std::weak_ptr<HVEditWatchlistVC_iphone> weak =
        std::static_pointer_cast<HVEditWatchlistVC_iphone>(shared_from_this());
    auto edit = textButton("EDIT", 50);
    auto done = textButton("DONE", 60);
    // Both buttons call startEditing, which toggles on the table's current editing state, so one
    // action serves EDIT and DONE alike.
    for (const auto& button : {edit, done})
        button->addTarget(this, HVScreenAction::calling(weak.lock(), &HVEditWatchlistVC_iphone::startEditing),
                          platform::ControlEvents::TouchUpInside);
    m_editButton = platform::BarButtonItem::withCustomView(edit);
    m_doneButton = platform::BarButtonItem::withCustomView(done);
    m_selectBtn->addTarget(this, HVScreenAction::calling(weak.lock(), &HVEditWatchlistVC_iphone::onSelectAll),
                           platform::ControlEvents::TouchUpInside);
    m_deleteBtn->addTarget(this, HVScreenAction::calling(weak.lock(), &HVEditWatchlistVC_iphone::onDelete),
                           platform::ControlEvents::TouchUpInside);
    m_addBtn->addTarget(
        this, HVScreenAction::calling(weak.lock(), &HVEditWatchlistVC_iphone::addNewItemToWatchList),
        platform::ControlEvents::TouchUpInside);
}

void HVEditWatchlistVC_iphone::viewWillAppear(bool animated) {
    HVTableViewController::viewWillAppear(animated);
    // Re-read on every appearance so that a saved search the editor stored while it was open is in
    // the list before the reload.
    m_watchlistItems = WatchListItem::loadWatchList(platform::UserDefaults::standard());
    m_tableView->reloadData();
    refreshChrome(true);
    setTableAnimationStyle(kFade);
}

// An empty list gets no bar button and shows the empty view. Otherwise the bar shows DONE while
// the table is editing and EDIT when it is not.
void HVEditWatchlistVC_iphone::refreshChrome(bool animated) {
    m_emptyWatchListView->setHidden(!m_watchlistItems.empty());
    std::shared_ptr<platform::BarButtonItem> item;
    if (!m_watchlistItems.empty())
        item = m_tableView->isEditing() ? m_doneButton : m_editButton;
    navigationItem().setRightBarButtonItem(item, animated);
}

// Writes the whole list and synchronizes. The move and delete paths call this right after changing
// m_watchlistItems, so the stored order always matches the rows.
void HVEditWatchlistVC_iphone::store() {
    auto& defaults = platform::UserDefaults::standard();
    WatchListItem::saveWatchList(m_watchlistItems, defaults);
    defaults.synchronize();
}

// MARK: Rows

int HVEditWatchlistVC_iphone::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(m_watchlistItems.size());
}

std::shared_ptr<platform::TableViewCell>
HVEditWatchlistVC_iphone::tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                         const platform::IndexPath& indexPath) {
    // An index outside the list gets a blank plain cell rather than reading past the vector.
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(m_watchlistItems.size()))
        return std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default, "");
    auto cell = std::dynamic_pointer_cast<HVWatchlistItemCell>(
        table.dequeueReusableCellWithIdentifier(HVWatchlistItemCell::kIdentifier));
    if (!cell)
        cell = HVWatchlistItemCell::create();
    // The screen is passed as both the row's delegate and its swipe delegate. Passing the current
    // multi-edit state means a row scrolled in during multi-select still shows its checkbox.
    auto self = std::static_pointer_cast<HVEditWatchlistVC_iphone>(shared_from_this());
    cell->loadWatchlistItem(m_watchlistItems[static_cast<std::size_t>(indexPath.row)]);
    cell->setCellDelegate(std::weak_ptr<HVWatchlistItemCellDelegate>(self));
    cell->setDelegate(std::weak_ptr<platform::SwipeableCellDelegate>(self));
    cell->setIsMultiEditing(m_isMultiEditing);
    return cell;
}

// Only rows on screen are returned; rows off screen take their state from cellForRow when they
// appear.
std::vector<std::shared_ptr<HVWatchlistItemCell>> HVEditWatchlistVC_iphone::visibleRows() const {
    std::vector<std::shared_ptr<HVWatchlistItemCell>> rows;
    for (const auto& cell : m_tableView->visibleCells())
        if (auto row = std::dynamic_pointer_cast<HVWatchlistItemCell>(cell))
            rows.push_back(row);
    return rows;
}

void HVEditWatchlistVC_iphone::tableViewDidSelectRowAtIndexPath(platform::TableView& table,
                                                                const platform::IndexPath& indexPath) {
    HVTableViewController::tableViewDidSelectRowAtIndexPath(table, indexPath);
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(m_watchlistItems.size()))
        return;
    // A second tap while the search screen is on its way in opens nothing more.
    if (auto navigation = navigationController();
        !navigation || navigation->topViewController().get() != this)
        return;
    const auto item = m_watchlistItems[static_cast<std::size_t>(indexPath.row)];
    AnalyticsEventFactory::shopSavedSearchSelected(savedSearchEvent(*item, "launch"));
    auto search = std::dynamic_pointer_cast<HVSearchVC_iphone>(
        HVUtilsUI::getPopUpStoryboard().instantiateViewControllerWithIdentifier(
            HVSearchVC_iphone::kIdentifier));
    if (!search)
        return;
    // Loads the search screen's view before it is configured, pushed and given the saved search to
    // run.
    search->view();
    search->setShouldPopToPreviousViewController(true);
    navigationController()->pushViewController(search, true);
    search->performSearchWithWatchListItem(item);
}

void HVEditWatchlistVC_iphone::tableViewMoveRowAtIndexPath(platform::TableView&,
                                                           const platform::IndexPath& from,
                                                           const platform::IndexPath& to) {
    const auto size = static_cast<int>(m_watchlistItems.size());
    // Moving a row onto its own place, or to or from an index outside the list, changes nothing
    // and stores nothing.
    if (from.row < 0 || from.row >= size || to.row < 0 || to.row >= size || from.row == to.row)
        return;
    auto moved = m_watchlistItems[static_cast<std::size_t>(from.row)];
    // Erasing first and then inserting at to.row lands the item at the table's destination index.
    // For example, moving row 0 to row 2 in [A,B,C,D] gives [B,C,D] after the erase and [B,C,A,D]
    // after the insert.
    m_watchlistItems.erase(m_watchlistItems.begin() + from.row);
    m_watchlistItems.insert(m_watchlistItems.begin() + to.row, moved);
    store();
}

// MARK: Multi-select

void HVEditWatchlistVC_iphone::startEditing() {
    setEditing(!m_tableView->isEditing(), true);
}

void HVEditWatchlistVC_iphone::viewWillLayoutSubviews() {
    HVTableViewController::viewWillLayoutSubviews();
    const Rect b = view()->bounds();
    // While multi-selecting, the list leaves room for the control bar; otherwise it leaves room
    // for the add button. The bar's frame is left alone while m_controlBarMoving is set, so a
    // layout pass during the slide does not snap it to its end position.
    const double listHeight = b.height() - (m_isMultiEditing ? kControlBarHeight : kAddButtonRoom);
    m_tableView->setFrame(Rect(0, 0, b.width(), listHeight));
    m_emptyWatchListView->setFrame(Rect(0, 0, b.width(), 160));
    m_addBtn->setFrame(Rect(15, b.height() - 50, b.width() - 30, 42));
    if (!m_controlBarMoving)
        m_controlView->setFrame(Rect(0, m_isMultiEditing ? b.height() - kControlBarHeight : b.height(),
                                     b.width(), kControlBarHeight));
}

void HVEditWatchlistVC_iphone::layoutControlBar(bool shown) {
    // The bar is unhidden before the slide so it stays visible while moving down, and it is hidden
    // again only in the completion. The add button switches at once: hidden when the bar comes up,
    // shown when it goes.
    auto bar = m_controlView;
    bar->setHidden(false);
    m_addBtn->setHidden(shown);
    const Rect b = view()->bounds();
    m_tableView->setFrame(Rect(0, 0, b.width(), b.height() - (shown ? kControlBarHeight : kAddButtonRoom)));
    m_controlBarMoving = true;
    std::weak_ptr<HVEditWatchlistVC_iphone> weak =
        std::static_pointer_cast<HVEditWatchlistVC_iphone>(shared_from_this());
    platform::ViewAnimator::animate(
        0.5,
        [bar, b, shown] {
            bar->setFrame(
                Rect(0, shown ? b.height() - kControlBarHeight : b.height(), b.width(), kControlBarHeight));
        },
        [weak, bar, shown](bool) {
            // The completion holds the bar itself, so it can still hide it after the screen is
            // gone. It clears the moving flag only if the screen still exists.
            if (auto self = weak.lock())
                self->m_controlBarMoving = false;
            if (!shown)
                bar->setHidden(true);
        });
}

void HVEditWatchlistVC_iphone::setEditing(bool editing, bool animated) {
    // Entering multi-select gives the visible rows checkboxes and starts with the delete button
    // disabled and the select button offering SELECT ALL. The bar then slides up and DONE replaces
    // EDIT.
    if (editing) {
        m_isMultiEditing = true;
        for (const auto& row : visibleRows())
            row->setIsMultiEditing(true);
        m_tableView->setEditing(true, animated);
        enableDeleteBtn(false);
        setSelectAll(true);
        layoutControlBar(true);
        navigationItem().setRightBarButtonItem(m_doneButton, true);
        return;
    }
    m_isMultiEditing = false;
    for (const auto& row : visibleRows()) {
        row->setIsMultiEditing(false);
        row->setIsChecked(false);
    }
    // Leaving multi-select clears the tick on every item, not just the visible ones, so the next
    // multi-select starts with nothing ticked. The reload then redraws rows without checkboxes,
    // and refreshChrome picks the bar button, or none for an empty list.
    for (const auto& item : m_watchlistItems)
        item->setCellSelected(false);
    m_tableView->reloadData();
    m_tableView->setEditing(false, animated);
    layoutControlBar(false);
    refreshChrome(true);
}

void HVEditWatchlistVC_iphone::setSelectAll(bool selectAll) {
    m_selectBtn->setTitle(std::string(selectAll ? "SELECT ALL" : "DESELECT ALL"),
                          platform::ControlState::Normal);
    // The tag records what the next press will do; onSelectAll reads it rather than the title.
    m_selectBtn->setTag(selectAll ? kSelectAllTag : kDeselectAllTag);
}

void HVEditWatchlistVC_iphone::enableDeleteBtn(bool enabled) {
    m_deleteBtn->setEnabled(enabled);
    // The same colours are set for the Normal and Disabled states, so the look is driven by these
    // calls together with the 0.75 alpha.
    m_deleteBtn->setTitleColor(enabled ? platform::Color::whiteColor()
                                       : HVUtilsUI::uiColor(HVUtils::GrayColor()),
                               platform::ControlState::Normal);
    m_deleteBtn->setTitleColor(enabled ? platform::Color::whiteColor()
                                       : HVUtilsUI::uiColor(HVUtils::GrayColor()),
                               platform::ControlState::Disabled);
    m_deleteBtn->setBackgroundColor(
        HVUtilsUI::uiColor(enabled ? HVUtils::RedColor() : HVUtils::LightGrayColor()));
    m_deleteBtn->setAlpha(enabled ? 1.0 : 0.75);
}

void HVEditWatchlistVC_iphone::updateCellSelectionStatus(HVWatchlistItemCell& cell) {
    // Copies the row's tick into its item, then counts ticks over the whole list, not only the
    // visible rows. With 3 items: 0 ticked disables delete and offers SELECT ALL, 2 ticked enables
    // delete and still offers SELECT ALL, 3 ticked offers DESELECT ALL.
    if (cell.watchlistItem())
        cell.watchlistItem()->setCellSelected(cell.isChecked());
    const auto marked = std::count_if(m_watchlistItems.begin(), m_watchlistItems.end(),
                                      [](const auto& item) { return item->cellSelected(); });
    enableDeleteBtn(marked > 0);
    setSelectAll(marked != static_cast<long>(m_watchlistItems.size()));
}

void HVEditWatchlistVC_iphone::onSelectAll() {
    TouchEventManager::trackTouchEvent("-[HVEditWatchlistVC_iphone onSelectAll:]");
    // Sets every item to the same state, ticks or unticks the visible rows to match, enables
    // delete only when selecting, and flips the button to the opposite action.
    const bool selecting = m_selectBtn->tag() == kSelectAllTag;
    for (const auto& item : m_watchlistItems)
        item->setCellSelected(selecting);
    for (const auto& row : visibleRows())
        row->setIsChecked(selecting);
    enableDeleteBtn(selecting);
    setSelectAll(!selecting);
}

// MARK: Deleting

void HVEditWatchlistVC_iphone::showDeleteAlert(int tag) {
    // "No" is the cancel button and "Yes" the other button, so a button index above 0 in
    // alertViewDidDismissWithButtonIndex means Yes. The tag tells a swipe delete from a
    // control-bar delete.
    auto alert = platform::AlertView::create(
        "Delete saved search", "Continue?",
        std::weak_ptr<platform::AlertViewDelegate>(
            std::static_pointer_cast<HVEditWatchlistVC_iphone>(shared_from_this())),
        std::string("No"), {"Yes"});
    alert->setTag(tag);
    alert->show();
}

void HVEditWatchlistVC_iphone::onDelete() {
    TouchEventManager::trackTouchEvent("-[HVEditWatchlistVC_iphone onDelete:]");
    // While an alert is open, a second press opens nothing. Any dismissal clears this flag,
    // whichever button was chosen.
    if (m_buttonSelected)
        return;
    m_buttonSelected = true;
    showDeleteAlert(0);
}

void HVEditWatchlistVC_iphone::alertViewDidDismissWithButtonIndex(platform::AlertView& alert,
                                                                  int buttonIndex) {
    m_buttonSelected = false;
    // Yes deletes whatever is ticked and then leaves multi-select. No after a control-bar delete
    // keeps the ticks as they are; No after a swipe delete unticks only the swiped item. In every
    // case the swiped item is forgotten.
    if (buttonIndex > 0) {
        // A row's own Delete deletes that row alone, whatever else is ticked.
        if (alert.tag() == kSwipeDeleteAlertTag && m_swipedItem)
            for (const auto& item : m_watchlistItems)
                item->setCellSelected(item == m_swipedItem);
        handleDelete();
        setEditing(false, true);
    } else if (alert.tag() == kSwipeDeleteAlertTag && m_swipedItem) {
        m_swipedItem->setCellSelected(false);
    }
    m_swipedItem.reset();
}

void HVEditWatchlistVC_iphone::handleDelete() {
    // Keeps the unticked items in their order and logs each ticked one as a delete before it is
    // dropped. It then stores the list, reloads the table and updates the chrome, which shows the
    // empty view if nothing is left.
    std::vector<std::shared_ptr<WatchListItem>> kept;
    for (const auto& item : m_watchlistItems) {
        if (item->cellSelected())
            AnalyticsEventFactory::shopSavedSearchSelected(savedSearchEvent(*item, "delete"));
        else
            kept.push_back(item);
    }
    m_watchlistItems = std::move(kept);
    store();
    m_tableView->reloadData();
    refreshChrome(true);
}

void HVEditWatchlistVC_iphone::swipeableCellDidTapRightButtonAtIndex(platform::SwipeableCell& swiped,
                                                                     int index) {
    auto* cell = dynamic_cast<HVWatchlistItemCell*>(&swiped);
    // The swipe closes before the checks, so the row closes even when it holds no saved search.
    swiped.close(true);
    if (!cell || !cell->watchlistItem())
        return;
    const int button = HVWatchlistItemCell::buttonForSwipeIndex(index);
    if (button == HVWatchlistItemCell::kDeleteButton) {
        if (m_buttonSelected)
            return;
        m_buttonSelected = true;
        // The swiped item is ticked and remembered so that, on Yes, the dismiss handler narrows
        // the ticks down to it alone.
        m_swipedItem = cell->watchlistItem();
        m_swipedItem->setCellSelected(true);
        showDeleteAlert(kSwipeDeleteAlertTag);
    } else if (button == HVWatchlistItemCell::kEditButton) {
        // The saved search stays stored until the editor stores its new form in its place.
        m_itemToEdit = cell->watchlistItem();
        // Tells prepareForSegue to load m_itemToEdit into the editor.
        m_isEditingWatchlistItem = true;
        performSegueWithIdentifier(kCreateSegue, this);
    }
}

// MARK: The editor

void HVEditWatchlistVC_iphone::addNewItemToWatchList() {
    // With the flag cleared, prepareForSegue leaves the editor as created, so it opens as a new
    // saved search.
    m_isEditingWatchlistItem = false;
    performSegueWithIdentifier(kCreateSegue, this);
}

void HVEditWatchlistVC_iphone::prepareForSegue(platform::Segue& segue, const void*) {
    // This only acts on the editor segue when a row's Edit opened it. The flag stays set after the
    // segue until the add button clears it.
    if (segue.identifier() != kCreateSegue || !m_isEditingWatchlistItem)
        return;
    if (auto editor =
            std::dynamic_pointer_cast<HVCreateWatchlistItemVC_iphone>(segue.destinationViewController())) {
        // The editor's view has to be loaded before loadItemToEdit fills its rows.
        editor->view();
        editor->loadItemToEdit(m_itemToEdit);
    }
}
