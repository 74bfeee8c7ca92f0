// The saved trades' behaviour: the load with its totals and counts, the sections, multi-select, the
// deletes with their questions, the refresh of an expired quote, and leaving with a fade. The views
// and their placement are in HVTradeCenterSavedTradesVC_iphoneViews.cpp.
#include "trade/HVTradeCenterSavedTradesVC_iphone.h"

#include "trade/HVTradeCenterSummaryVC_iphone.h"
#include "trade/HVTradeStyle.h"

#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVActivityIndicator.h"
#include "shell/widgets/HVNoDataView.h"

#include "core/model/TradeOffer.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/service/User.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayerAnimation.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewAnimator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <numbers>
#include <utility>

namespace {

// Returns null when there is no service facade, otherwise whatever the facade gives as the user;
// every caller checks the result.
std::shared_ptr<User> currentUser() {
    auto facade = ServiceFacade::sharedInstance();
    return facade ? facade->user() : nullptr;
}

} // namespace

std::shared_ptr<HVTradeCenterSavedTradesVC_iphone> HVTradeCenterSavedTradesVC_iphone::create() {
    return std::make_shared<HVTradeCenterSavedTradesVC_iphone>();
}

HVTradeCenterSavedTradesVC_iphone::HVTradeCenterSavedTradesVC_iphone() {
    // Decided before the push, which is when the navigation controller hides the tab bar.
    setHidesBottomBarWhenPushed(true);
}

HVTradeCenterSavedTradesVC_iphone::~HVTradeCenterSavedTradesVC_iphone() = default;

void HVTradeCenterSavedTradesVC_iphone::loadView() {
    buildViews();
}

// Starts the first load; later loads follow a delete or a refresh.
void HVTradeCenterSavedTradesVC_iphone::viewDidLoad() {
    HVTableViewController::viewDidLoad();
    setTitle(kTitle);
    navigationItem().setTitle(kTitle);
    loadSavedTrades();
}

// Each appearance clears the alert guard and the header delay, parks the control bar below the
// screen by its own height, and picks the zoom table animation.
void HVTradeCenterSavedTradesVC_iphone::viewWillAppear(bool animated) {
    HVTableViewController::viewWillAppear(animated);
    m_buttonSelected = false;
    m_headerDelay = 0;
    m_controlViewBottomConstraint->setConstant(-m_controlView->frame().height());
    setTableAnimationStyle(kZoom);
    view()->setNeedsLayout();
}

void HVTradeCenterSavedTradesVC_iphone::viewDidAppear(bool animated) {
    HVTableViewController::viewDidAppear(animated);
    // Deselect-all starts hidden; updateControlButtons shows it only when every trade is marked.
    m_deselectAllButton->setHidden(true);
}

void HVTradeCenterSavedTradesVC_iphone::viewDidLayoutSubviews() {
    HVTableViewController::viewDidLayoutSubviews();
    layoutScreen();
}

// ---- Loading ----

void HVTradeCenterSavedTradesVC_iphone::loadSavedTrades() {
    // The rows on screen stay until the new lists arrive and are swapped in with the reload.
    if (auto navigation = navigationController())
        HVActivityIndicator::sharedInstance()->showLargeActivityIndicator(navigation->view());
    // Without a facade the screen goes straight to the failure state, which also removes the
    // spinner just shown.
    auto facade = ServiceFacade::sharedInstance();
    if (!facade) {
        savedTradesFailed();
        return;
    }
    // Both callbacks hold the screen weakly and move to the main run loop before touching it, so a
    // response that arrives after the screen is gone does nothing.
    std::weak_ptr<platform::ViewController> weak = shared_from_this();
    facade->getTradeOffersOnSuccess(
        [weak](const std::vector<std::shared_ptr<TradeOffer>>& offers, const platform::HttpResponse&) {
            platform::RunLoop::main().post([weak, offers] {
                if (auto self = std::static_pointer_cast<HVTradeCenterSavedTradesVC_iphone>(weak.lock()))
                    self->savedTradesArrived(offers);
            });
        },
        [weak](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
            platform::RunLoop::main().post([weak] {
                if (auto self = std::static_pointer_cast<HVTradeCenterSavedTradesVC_iphone>(weak.lock()))
                    self->savedTradesFailed();
            });
        });
}

// Splits the server list into active and expired offers, skipping null entries, and totals credit
// and cash over active offers only, using pro amounts for a pro user. Active offers worth 10 and
// 15 credit plus an expired one worth 30 give a total of 25, an active count of 2 and a saved
// count of 3.
void HVTradeCenterSavedTradesVC_iphone::savedTradesArrived(
    const std::vector<std::shared_ptr<TradeOffer>>& offers) {
    m_headerDelay = 0;
    std::vector<std::shared_ptr<TradeOffer>> active;
    std::vector<std::shared_ptr<TradeOffer>> expired;
    Money credit;
    Money cash;
    auto user = currentUser();
    const bool pro = user && user->userType() == User::kPro;
    for (const auto& offer : offers) {
        if (!offer)
            continue;
        if (offer->isExpired()) {
            expired.push_back(offer);
            continue;
        }
        active.push_back(offer);
        credit = credit + (pro ? offer->proCreditAmount() : offer->creditAmount());
        cash = cash + (pro ? offer->proCashAmount() : offer->cashAmount());
    }
    m_trades = std::move(active);
    m_expiredTrades = std::move(expired);
    m_totalTradeCreditValue = credit;
    m_totalTradeCashValue = cash;
    m_loaded = true;

    // The prefix is set even when the totals are hidden.
    m_tradeTitleLabel->setText(pro ? "PRO: " : "Trade: ");
    if (!m_trades.empty()) {
        m_tradeValueLabel->setText(credit.formatted());
        m_cashValueLabel->setText(cash.formatted());
        m_activeTradeValueViewTopConstraint->setConstant(0);
    } else {
        // With no active trade, the totals view moves up by its own height, out of sight; the
        // animated relayout below carries the change.
        m_activeTradeValueViewTopConstraint->setConstant(-m_activeTradeValueViewHeightConstraint->constant());
    }
    std::weak_ptr<platform::ViewController> weak = shared_from_this();
    platform::ViewAnimator::animate(0.25, [weak] {
        if (auto self = std::static_pointer_cast<HVTradeCenterSavedTradesVC_iphone>(weak.lock()))
            self->layoutScreen();
    });

    // Counts are stored on the user before the notification is posted, so observers read the new
    // values.
    if (user) {
        user->setActiveSaveTradesCount(static_cast<int>(m_trades.size()));
        user->setSaveTradesCount(static_cast<int>(m_trades.size() + m_expiredTrades.size()));
    }
    platform::NotificationCenter::defaultCenter().post(kUpdatedNotification);

    // The reload comes after both lists are swapped, so the table reads the new lists.
    m_tableView->reloadData();
    showRightItem(true);
    // A new load starts with no quote marked: the control bar follows.
    updateControlButtons();
    // This checks the server's list, not the split lists: an empty response shows the no-trades
    // text.
    if (offers.empty())
        HVNoDataView::sharedInstance()->showNoDataViewWithText(view(), kNoTradesText);
    else
        HVNoDataView::sharedInstance()->removeNoDataView();
    HVActivityIndicator::sharedInstance()->removeActivityIndicator();
}

// Clears both lists, so the table has no sections and the right bar button goes away, then shows
// the load-failed text.
void HVTradeCenterSavedTradesVC_iphone::savedTradesFailed() {
    m_trades.clear();
    m_expiredTrades.clear();
    m_tableView->reloadData();
    showRightItem(true);
    updateControlButtons();
    HVNoDataView::sharedInstance()->showNoDataViewWithText(view(), kLoadFailedText);
    HVActivityIndicator::sharedInstance()->removeActivityIndicator();
}

// Shows no button when nothing is saved; otherwise Done while the table is editing and Edit when
// it is not.
void HVTradeCenterSavedTradesVC_iphone::showRightItem(bool animated) {
    if (m_trades.empty() && m_expiredTrades.empty()) {
        navigationItem().setRightBarButtonItem(nullptr, animated);
        return;
    }
    navigationItem().setRightBarButtonItem(m_tableView->isEditing() ? m_doneButton : m_editButton, animated);
}

// ---- The table ----

const std::vector<std::shared_ptr<TradeOffer>>*
HVTradeCenterSavedTradesVC_iphone::listOfSection(int section) const {
    // Sections hold only non-empty lists. With both lists, section 0 is active and section 1 is
    // expired; with one list, section 0 is that list; anything else gives null. If only expired
    // trades exist, section 0 is the expired list.
    if (!m_trades.empty() && !m_expiredTrades.empty())
        return section == 0 ? &m_trades : section == 1 ? &m_expiredTrades : nullptr;
    if (section != 0)
        return nullptr;
    if (!m_trades.empty())
        return &m_trades;
    if (!m_expiredTrades.empty())
        return &m_expiredTrades;
    return nullptr;
}

std::shared_ptr<TradeOffer>
HVTradeCenterSavedTradesVC_iphone::tradeAt(const platform::IndexPath& indexPath) const {
    // Returns null for a missing section or a row out of range, so callers can pass any index
    // path.
    const auto* list = listOfSection(indexPath.section);
    if (!list || indexPath.row < 0 || indexPath.row >= static_cast<int>(list->size()))
        return nullptr;
    return (*list)[static_cast<std::size_t>(indexPath.row)];
}

// Active trades come first, then expired ones; the pointers are copied, so marks set through them
// reach the shared offers.
std::vector<std::shared_ptr<TradeOffer>> HVTradeCenterSavedTradesVC_iphone::allTrades() const {
    auto all = m_trades;
    all.insert(all.end(), m_expiredTrades.begin(), m_expiredTrades.end());
    return all;
}

int HVTradeCenterSavedTradesVC_iphone::numberOfSectionsInTableView(platform::TableView&) {
    // Gives 0, 1 or 2 sections, matching listOfSection.
    return (m_trades.empty() ? 0 : 1) + (m_expiredTrades.empty() ? 0 : 1);
}

int HVTradeCenterSavedTradesVC_iphone::tableViewNumberOfRowsInSection(platform::TableView&, int section) {
    const auto* list = listOfSection(section);
    return list ? static_cast<int>(list->size()) : 0;
}

std::shared_ptr<platform::TableViewCell>
HVTradeCenterSavedTradesVC_iphone::tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                                  const platform::IndexPath& indexPath) {
    auto trade = tradeAt(indexPath);
    // A row is expired when its section resolves to the expired list itself, compared by address.
    const bool expired = listOfSection(indexPath.section) == &m_expiredTrades;
    // Each kind of row has its own reuse identifier, and a new cell is made when none is free.
    auto cell = std::dynamic_pointer_cast<HVSavedTradeCell>(table.dequeueReusableCellWithIdentifier(
        expired ? HVSavedTradeCell::kExpiredIdentifier : HVSavedTradeCell::kActiveIdentifier));
    if (!cell)
        cell = std::make_shared<HVSavedTradeCell>(expired ? HVSavedTradeCell::kExpiredIdentifier
                                                          : HVSavedTradeCell::kActiveIdentifier);
    cell->setDelegate(std::static_pointer_cast<HVTradeCenterSavedTradesVC_iphone>(shared_from_this()));
    // Multi-edit and check state are set on every dequeue, from the screen's flag and the offer's
    // mark, so a reused cell shows its new offer's state rather than its last row's.
    cell->setIsMultiEditing(m_isMultiEditing);
    cell->setIsChecked(trade && trade->selectedTrade());
    cell->updateFromTrade(trade);
    return cell;
}

std::shared_ptr<platform::View>
HVTradeCenterSavedTradesVC_iphone::tableViewViewForHeaderInSection(platform::TableView& table, int section) {
    const auto* list = listOfSection(section);
    if (!list)
        return nullptr;
    // Active headers are dark and expired headers lighter grey; the title carries the list's size,
    // for example Active (3).
    const bool active = list == &m_trades;
    auto header =
        std::make_shared<platform::View>(platform::Rect(0, 0, table.bounds().width(), kHeaderHeight));
    header->setBackgroundColor(active ? platform::Color(94 / 255.0, 85 / 255.0, 81 / 255.0, 1)
                                      : platform::Color(184 / 255.0, 179 / 255.0, 178 / 255.0, 1));
    auto label =
        tradestyle::makeLabel((active ? "Active (" : "Expired (") + std::to_string(list->size()) + ")",
                              tradestyle::kBook, 18, platform::Color::whiteColor());
    label->setFrame({{20, 0}, {table.bounds().width() - 20, kHeaderHeight}});
    label->setTag(1);
    header->addSubview(label);
    return header;
}

void HVTradeCenterSavedTradesVC_iphone::tableViewDidSelectRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
    TouchEventManager::trackTouchEvent(
        "-[HVTradeCenterSavedTradesVC_iphone tableView:didSelectRowAtIndexPath:]");
    // The row is deselected at once; in multi-edit a tap goes no further.
    table.deselectRowAtIndexPath(indexPath, false);
    if (m_isMultiEditing)
        return;
    auto trade = tradeAt(indexPath);
    if (!trade)
        return;
    if (trade->isExpired()) {
        // The row may not be laid out again yet after a reload: the quote is enough.
        auto cell = std::dynamic_pointer_cast<HVSavedTradeCell>(table.cellForRowAtIndexPath(indexPath));
        // refreshTrade accepts a null picture and then simply skips the spin.
        refreshTrade(trade, cell ? cell->refreshOfferImage() : nullptr);
        return;
    }
    // Active quotes open the summary scene; a missing scene or navigation controller ends the tap
    // with nothing shown.
    auto summary = std::dynamic_pointer_cast<HVTradeCenterSummaryVC_iphone>(
        platform::Storyboard::named(HVTradeCenterSummaryVC_iphone::kStoryboard)
            .instantiateViewControllerWithIdentifier(HVTradeCenterSummaryVC_iphone::kIdentifier));
    auto navigation = navigationController();
    if (!summary || !navigation)
        return;
    // The expiry goes over as the server wrote it (UTC).
    std::string expiry;
    if (const auto& date = trade->expirationDate()) {
        // The POSIX locale keeps the fixed pattern from being changed by the device's calendar or
        // digit settings; a trade without an expiry passes an empty string.
        platform::DateFormatter server("yyyy'-'MM'-'dd'T'HH':'mm':'ss'Z'");
        server.setLocale(platform::Locale::posix());
        server.setTimeZone(platform::TimeZone::utc());
        expiry = server.stringFromDate(*date);
    }
    // Both plain and pro amounts are passed; the summary decides which to show.
    summary->showProduct(trade->getTradeCenterProductNonDevice(), trade->productDetails(),
                         trade->creditAmount(), trade->cashAmount(), trade->proCreditAmount(),
                         trade->proCashAmount(), expiry);
    navigation->pushViewController(summary, true);
}

platform::TableViewCellEditingStyle HVTradeCenterSavedTradesVC_iphone::tableViewEditingStyleForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<HVSavedTradeCell>(table.cellForRowAtIndexPath(indexPath));
    // Swipe delete is turned off during multi-edit, checked by both the screen's flag and the
    // cell's own state.
    if (m_isMultiEditing || (cell && cell->isMultiEditing()))
        return platform::TableViewCellEditingStyle::None;
    return platform::TableViewCellEditingStyle::Delete;
}

// ---- Multi-select ----

void HVTradeCenterSavedTradesVC_iphone::startEditing() {
    // Toggles multi-edit: it starts when the table is not editing and ends when it is.
    setMultiEditing(!m_tableView->isEditing());
}

void HVTradeCenterSavedTradesVC_iphone::setMultiEditing(bool editing) {
    std::weak_ptr<platform::ViewController> weak = shared_from_this();
    const auto relayout = [weak] {
        if (auto self = std::static_pointer_cast<HVTradeCenterSavedTradesVC_iphone>(weak.lock()))
            self->layoutScreen();
    };
    m_isMultiEditing = editing;
    // Entering marks the visible cells, puts the table into editing, disables delete until
    // something is marked, and slides the control bar up by setting its bottom constant to 0 and
    // animating a relayout.
    if (editing) {
        for (const auto& cell : m_tableView->visibleCells())
            if (auto row = std::dynamic_pointer_cast<HVSavedTradeCell>(cell))
                row->setIsMultiEditing(true);
        m_tableView->setEditing(true, true);
        enableDeleteBtn(false);
        m_controlViewBottomConstraint->setConstant(0);
        platform::ViewAnimator::animate(kControlDuration, relayout);
    } else {
        // Leaving clears every offer's mark first, then the visible cells; rows off screen pick up
        // the cleared state when they are dequeued.
        for (const auto& trade : allTrades())
            trade->setSelectedTrade(false);
        for (const auto& cell : m_tableView->visibleCells())
            if (auto row = std::dynamic_pointer_cast<HVSavedTradeCell>(cell)) {
                row->setIsMultiEditing(false);
                row->setIsChecked(false);
            }
        m_controlViewBottomConstraint->setConstant(-m_controlView->frame().height());
        m_tableView->setEditing(false, true);
        // The select buttons swap only after the bar has finished sliding away.
        platform::ViewAnimator::animate(kControlDuration, relayout, [weak](bool) {
            if (auto self = std::static_pointer_cast<HVTradeCenterSavedTradesVC_iphone>(weak.lock())) {
                self->m_deselectAllButton->setHidden(true);
                self->m_selectAllButton->setHidden(false);
            }
        });
    }
    showRightItem(true);
}

// Copies the cell's checkbox onto its offer, then recomputes the bar.
void HVTradeCenterSavedTradesVC_iphone::updateCellSelectionStatus(HVSavedTradeCell& cell) {
    if (cell.trade())
        cell.trade()->setSelectedTrade(cell.isChecked());
    updateControlButtons();
}

// Delete is enabled when any offer is marked; deselect-all replaces select-all only when all
// offers are marked. With no trades, every is false, so select-all shows and delete stays
// disabled.
void HVTradeCenterSavedTradesVC_iphone::updateControlButtons() {
    const auto all = allTrades();
    const bool any =
        std::any_of(all.begin(), all.end(), [](const auto& trade) { return trade->selectedTrade(); });
    const bool every = !all.empty() && std::all_of(all.begin(), all.end(),
                                                   [](const auto& trade) { return trade->selectedTrade(); });
    enableDeleteBtn(any);
    m_deselectAllButton->setHidden(!every);
    m_selectAllButton->setHidden(every);
}

void HVTradeCenterSavedTradesVC_iphone::onSelectAll() {
    TouchEventManager::trackTouchEvent("-[HVTradeCenterSavedTradesVC_iphone onSelectAll:]");
    for (const auto& trade : allTrades())
        trade->setSelectedTrade(true);
    for (const auto& cell : m_tableView->visibleCells())
        if (auto row = std::dynamic_pointer_cast<HVSavedTradeCell>(cell))
            row->setIsChecked(true);
    updateControlButtons();
}

void HVTradeCenterSavedTradesVC_iphone::onDeselectAllAction() {
    TouchEventManager::trackTouchEvent("-[HVTradeCenterSavedTradesVC_iphone onDeselectAllAction:]");
    for (const auto& trade : allTrades())
        trade->setSelectedTrade(false);
    for (const auto& cell : m_tableView->visibleCells())
        if (auto row = std::dynamic_pointer_cast<HVSavedTradeCell>(cell))
            row->setIsChecked(false);
    updateControlButtons();
}

// The disabled look is a grey title on light grey at 75 percent opacity; the enabled look is white
// on red, fully opaque.
void HVTradeCenterSavedTradesVC_iphone::enableDeleteBtn(bool enabled) {
    m_deleteButton->setEnabled(enabled);
    m_deleteButton->setTitleColor(enabled ? platform::Color::whiteColor() : tradestyle::grey(),
                                  platform::ControlState::Normal);
    m_deleteButton->setBackgroundColor(enabled ? tradestyle::red() : tradestyle::lightGrey());
    m_deleteButton->setAlpha(enabled ? 1.0 : 0.75);
}

// ---- Deleting and refreshing ----

void HVTradeCenterSavedTradesVC_iphone::onDelete() {
    TouchEventManager::trackTouchEvent("-[HVTradeCenterSavedTradesVC_iphone onDelete:]");
    // m_buttonSelected stays set until the alert is dismissed, so a second tap cannot stack
    // another question.
    if (m_buttonSelected)
        return;
    m_buttonSelected = true;
    auto alert = platform::AlertView::create(
        "Delete Estimated Trades", "Continue?",
        std::weak_ptr<platform::AlertViewDelegate>(
            std::static_pointer_cast<HVTradeCenterSavedTradesVC_iphone>(shared_from_this())),
        "No", {"Yes"});
    alert->show();
}

// A swipe delete asks first; the quote id is held and the alert tagged so that the dismissal knows
// which delete it answers.
void HVTradeCenterSavedTradesVC_iphone::tableViewCommitEditingStyle(platform::TableView&,
                                                                    platform::TableViewCellEditingStyle style,
                                                                    const platform::IndexPath& indexPath) {
    if (style != platform::TableViewCellEditingStyle::Delete || m_buttonSelected)
        return;
    auto trade = tradeAt(indexPath);
    if (!trade)
        return;
    m_buttonSelected = true;
    m_swipedQuoteId = trade->tradeQuoteID();
    auto alert = platform::AlertView::create(
        "Delete Estimated Trade", "Continue?",
        std::weak_ptr<platform::AlertViewDelegate>(
            std::static_pointer_cast<HVTradeCenterSavedTradesVC_iphone>(shared_from_this())),
        "No", {"Yes"});
    alert->setTag(kSwipeAlertTag);
    alert->show();
}

void HVTradeCenterSavedTradesVC_iphone::alertViewDidDismissWithButtonIndex(platform::AlertView& alert,
                                                                           int buttonIndex) {
    m_buttonSelected = false;
    // Any button other than cancel counts as yes.
    const bool yes = buttonIndex != alert.cancelButtonIndex();
    if (alert.tag() == kSwipeAlertTag) {
        // The held id is cleared whatever the answer, and the swipe's delete button is closed.
        const std::string id = std::exchange(m_swipedQuoteId, {});
        m_tableView->hideDeleteConfirmation();
        if (yes && !id.empty())
            sendDelete({id});
        return;
    }
    if (!yes)
        return;
    // The ids are gathered before setMultiEditing(false), which clears every mark; in the other
    // order nothing would be sent.
    std::vector<std::string> ids;
    for (const auto& trade : allTrades())
        if (trade->selectedTrade())
            ids.push_back(trade->tradeQuoteID());
    setMultiEditing(false);
    if (!ids.empty())
        sendDelete(ids);
}

void HVTradeCenterSavedTradesVC_iphone::sendDelete(const std::vector<std::string>& ids) {
    if (auto navigation = navigationController())
        HVActivityIndicator::sharedInstance()->showLargeActivityIndicator(navigation->view());
    // The server takes one comma-separated string: ids a, b and c go as a,b,c.
    std::string joined;
    for (const auto& id : ids)
        joined += (joined.empty() ? "" : ",") + id;
    auto facade = ServiceFacade::sharedInstance();
    if (!facade)
        return;
    std::weak_ptr<platform::ViewController> weak = shared_from_this();
    facade->deleteTradeOffer(
        joined,
        [weak](const platform::Json&, const platform::HttpResponse&) {
            platform::RunLoop::main().post([weak] {
                // A live screen reloads; once the screen is released, updateCountsFromServer still
                // refreshes the user's counts without it.
                if (auto self = std::static_pointer_cast<HVTradeCenterSavedTradesVC_iphone>(weak.lock())) {
                    self->afterDelete(true);
                    return;
                }
                // The screen has gone: the counts still follow the server.
                updateCountsFromServer();
            });
        },
        [weak](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
            platform::RunLoop::main().post([weak] {
                if (auto self = std::static_pointer_cast<HVTradeCenterSavedTradesVC_iphone>(weak.lock()))
                    self->afterDelete(false);
            });
        });
}

// Fetches the list again only to recount it. Null entries are skipped, every other offer counts
// toward the saved total, and unexpired ones count toward the active total; then observers are
// notified. The user is checked both before the request and when the answer arrives.
void HVTradeCenterSavedTradesVC_iphone::updateCountsFromServer() {
    auto facade = ServiceFacade::sharedInstance();
    if (!facade || !currentUser())
        return;
    facade->getTradeOffersOnSuccess(
        [](const std::vector<std::shared_ptr<TradeOffer>>& offers, const platform::HttpResponse&) {
            platform::RunLoop::main().post([offers] {
                auto user = currentUser();
                if (!user)
                    return;
                int active = 0;
                int all = 0;
                for (const auto& offer : offers) {
                    if (!offer)
                        continue;
                    ++all;
                    active += offer->isExpired() ? 0 : 1;
                }
                user->setActiveSaveTradesCount(active);
                user->setSaveTradesCount(all);
                platform::NotificationCenter::defaultCenter().post(kUpdatedNotification);
            });
        },
        // As after a failed load, the counts stay as they were.
        [](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {});
}

// The list reloads whether the delete worked or not, so the table matches the server; a failure
// also shows a toast.
void HVTradeCenterSavedTradesVC_iphone::afterDelete(bool succeeded) {
    if (!succeeded)
        HVUtilsUI::displayToast(kDeleteFailedToast);
    loadSavedTrades();
}

// The cell's refresh button takes the same path as tapping an expired row, with the cell's picture
// as the spinner.
void HVTradeCenterSavedTradesVC_iphone::onRefreshOffer(HVSavedTradeCell& cell) {
    refreshTrade(cell.trade(), cell.refreshOfferImage());
}

void HVTradeCenterSavedTradesVC_iphone::refreshTrade(const std::shared_ptr<TradeOffer>& trade,
                                                     const std::shared_ptr<platform::ImageView>& spinner) {
    if (!trade)
        return;
    if (auto navigation = navigationController())
        HVActivityIndicator::sharedInstance()->showLargeActivityIndicator(navigation->view());
    auto facade = ServiceFacade::sharedInstance();
    if (!facade)
        return;
    // The refresh picture turns whole turns, once a second, until the list reloads.
    if (spinner) {
        // One turn, from 0 to 2π, per kRefreshTurnDuration, repeated forever; the key matches the
        // one removed when the row leaves the screen.
        auto spin = platform::BasicAnimation::withKeyPath("transform.rotation.z");
        spin->setFromValue(0.0);
        spin->setToValue(2 * std::numbers::pi);
        spin->setDuration(kRefreshTurnDuration);
        spin->setRepeatCount(platform::LayerAnimation::kRepeatForever);
        spinner->layer().addAnimation(spin, "rotationAnimation");
    }
    std::weak_ptr<platform::ViewController> weak = shared_from_this();
    // Success and failure both reload the list, which replaces the spinning cells; failure also
    // shows a toast.
    facade->refreashTradeOffer(
        trade->tradeQuoteID(),
        [weak](const platform::Json&, const platform::HttpResponse&) {
            platform::RunLoop::main().post([weak] {
                if (auto self = std::static_pointer_cast<HVTradeCenterSavedTradesVC_iphone>(weak.lock()))
                    self->loadSavedTrades();
            });
        },
        [weak](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
            platform::RunLoop::main().post([weak] {
                if (auto self = std::static_pointer_cast<HVTradeCenterSavedTradesVC_iphone>(weak.lock())) {
                    HVUtilsUI::displayToast(kRefreshFailedToast);
                    self->loadSavedTrades();
                }
            });
        });
}

void HVTradeCenterSavedTradesVC_iphone::tableViewDidEndDisplayingCell(platform::TableView&,
                                                                      platform::TableViewCell& cell,
                                                                      const platform::IndexPath&) {
    // Kept for reuse, an endless spin would keep the window drawing until the row is shown again.
    if (auto row = dynamic_cast<HVSavedTradeCell*>(&cell); row && row->refreshOfferImage())
        row->refreshOfferImage()->layer().removeAnimationForKey("rotationAnimation");
}

// ---- Section headers ----

void HVTradeCenterSavedTradesVC_iphone::tableViewWillDisplayHeaderView(platform::TableView& table,
                                                                       platform::View& header, int section) {
    // While the customer scrolls the headers simply appear; so does a header held at the top over
    // its section's rows (after a reload while scrolled), which a fade would let them show through.
    const double top = table.contentOffset().y + table.contentInset().top;
    // A floating header sits below its section's natural top and at or above the visible top; that
    // is the pinned case.
    const bool pinnedOverRows =
        header.frame().y() > table.rectForHeaderInSection(section).y() && header.frame().y() <= top;
    if (table.isDragging() || table.isDecelerating() || pinnedOverRows) {
        m_headerDelay = 0;
        return;
    }
    // The header starts shrunk and transparent, then animates back to the identity transform and
    // full opacity.
    header.setTransform(platform::AffineTransform::makeScale(kHeaderEntranceScale, kHeaderEntranceScale));
    header.setAlpha(0);
    // A header at the top starts a new run; each one further down waits a tenth of a second longer.
    if (header.frame().y() <= table.contentOffset().y)
        m_headerDelay = 0;
    else
        ++m_headerDelay;
    // The delay grows by 0.1 s per header: the fourth header after one at the top waits 0.4 s, and
    // from the tenth on the delay is capped at 0.99 s.
    const double delay = m_headerDelay < 10 ? m_headerDelay / 10.0 : 0.99;
    // The animation holds the header weakly, so a header discarded before it runs is skipped.
    std::weak_ptr<platform::View> weak = header.shared_from_this();
    platform::ViewAnimator::animate(kHeaderEntranceDuration, delay, platform::AnimationOptions::None, [weak] {
        if (auto view = weak.lock()) {
            view->setTransform(platform::AffineTransform());
            view->setAlpha(1);
        }
    });
}

// ---- Leaving ----

void HVTradeCenterSavedTradesVC_iphone::handleNavBarBack() {
    // Leaving during an edit ends the table's editing and multi-edit first, so the marks are
    // cleared and the bar hidden before the pop.
    if (m_tableView->isEditing()) {
        m_tableView->endEditing(true);
        setMultiEditing(false);
    }
    willDismiss();
}

void HVTradeCenterSavedTradesVC_iphone::willDismiss() {
    HVUtilsUI::popWithFade(*this);
}
