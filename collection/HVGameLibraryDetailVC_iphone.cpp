/*
 * Lists the alerts that another screen hands over as a shared vector, which this screen holds only
 * weakly, and lets the user accept or dismiss each one. A row's button reaches handle through the
 * delegate calls. handle allows one request at a time through m_performingAction, shows a spinner
 * on that row and sends either an add to the suggested list or a delete. On success, removeAlert
 * finds the alert again by pointer and deletes its row from both the vector and the table. A
 * failure only clears the busy flag.
 */
#include "collection/HVGameLibraryDetailVC_iphone.h"

#include "collection/HVCollectionStyle.h"

#include "core/model/GameLibraryItem.h"
#include "core/service/ServiceFacade.h"
#include "shell/widgets/HVActivityIndicator.h"
#include "shell/widgets/HVNoDataView.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

#include <algorithm>

// The screen must be owned by a shared_ptr, because the cell delegates and the request callbacks
// all come from shared_from_this().
std::shared_ptr<HVGameLibraryDetailVC_iphone> HVGameLibraryDetailVC_iphone::create() {
    return std::make_shared<HVGameLibraryDetailVC_iphone>();
}

HVGameLibraryDetailVC_iphone::HVGameLibraryDetailVC_iphone() = default;

void HVGameLibraryDetailVC_iphone::loadView() {
    auto root = std::make_shared<platform::View>(platform::Screen::main().bounds());
    root->setBackgroundColor(collectionstyle::offWhite());
    m_tableView = std::make_shared<platform::TableView>(root->bounds());
    m_tableView->setBackgroundColor(collectionstyle::offWhite());
    m_tableView->setSeparatorColor(collectionstyle::lightGrey());
    m_tableView->setTableFooterView(std::make_shared<platform::View>());
    // Rows that are dequeued but not yet built are created by this factory under the same reuse
    // identifier that the data source asks for.
    m_tableView->registerCellFactory(HVGameLibraryDetailCell::kReuseIdentifier, [](const std::string&) {
        return std::make_shared<HVGameLibraryDetailCell>();
    });
    // Each of the four edges of the table is pinned with a zero constant, so the table fills the
    // root view.
    for (auto attribute : {platform::LayoutAttribute::Leading, platform::LayoutAttribute::Trailing,
                           platform::LayoutAttribute::Top, platform::LayoutAttribute::Bottom})
        platform::LayoutConstraint::make(m_tableView, attribute, 0);
    root->addSubview(m_tableView);
    setView(root);
    // The table's delegates are attached only after the root view is set, so the table is already
    // in the view tree.
    setTableDelegates(*m_tableView);
}

void HVGameLibraryDetailVC_iphone::viewDidLoad() {
    HVTableViewController::viewDidLoad();
    setTitle(kTitle);
    navigationItem().setTitle(kTitle);
}

int HVGameLibraryDetailVC_iphone::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    // If whoever owns the alerts vector has released it, the lock yields null and the table shows
    // no rows.
    auto list = alerts();
    return list ? static_cast<int>(list->size()) : 0;
}

std::shared_ptr<platform::TableViewCell>
HVGameLibraryDetailVC_iphone::tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                             const platform::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<HVGameLibraryDetailCell>(
        table.dequeueReusableCellWithIdentifier(HVGameLibraryDetailCell::kReuseIdentifier));
    if (!cell)
        cell = std::make_shared<HVGameLibraryDetailCell>();
    cell->setFrame({0, 0, table.bounds().width(), HVGameLibraryDetailCell::kHeight});
    auto list = alerts();
    // The bounds check keeps a reused row from indexing past a vector that shrank after the table
    // counted its rows; in that case the row keeps its previous alert.
    if (list && path.row >= 0 && static_cast<std::size_t>(path.row) < list->size())
        cell->loadAlert((*list)[static_cast<std::size_t>(path.row)]);
    // Each reused row gets the delegate again. It is held weakly, so a row never keeps this screen
    // alive.
    cell->setDelegate(std::weak_ptr<HVGameLibraryDetailCellDelegate>(
        std::static_pointer_cast<HVGameLibraryDetailVC_iphone>(shared_from_this())));
    return cell;
}

double HVGameLibraryDetailVC_iphone::tableViewHeightForRowAtIndexPath(platform::TableView&,
                                                                      const platform::IndexPath&) {
    return HVGameLibraryDetailCell::kHeight;
}

// This is a test-and-set: the first caller gets true and marks the screen busy, and every later
// caller gets false until a callback or an early return clears the flag.
bool HVGameLibraryDetailVC_iphone::shouldPerformAction() {
    if (m_performingAction)
        return false;
    m_performingAction = true;
    return true;
}

void HVGameLibraryDetailVC_iphone::onCellActionButton(HVGameLibraryDetailCell& cell) {
    handle(cell, true);
}

void HVGameLibraryDetailVC_iphone::onCellClose(HVGameLibraryDetailCell& cell) {
    handle(cell, false);
}

void HVGameLibraryDetailVC_iphone::handle(HVGameLibraryDetailCell& cell, bool accept) {
    if (!shouldPerformAction())
        return;
    auto list = alerts();
    const auto alert = cell.alert();
    // The row's alert must still be in the vector, compared by pointer. If it is not, or if the
    // vector or alert is gone, the busy flag is released at once so later taps still work.
    if (!list || !alert || std::find(list->begin(), list->end(), alert) == list->end()) {
        m_performingAction = false;
        return;
    }
    HVActivityIndicator::sharedInstance()->showLargeActivityIndicator(cell.contentView());
    // The callbacks hold the screen weakly, so an answer that comes after the screen is released
    // does nothing beyond removing the spinner.
    std::weak_ptr<platform::ViewController> weak = shared_from_this();
    auto onSuccess = [weak, alert](const platform::Json&, const platform::HttpResponse&) {
        HVActivityIndicator::sharedInstance()->removeActivityIndicator();
        if (auto self = std::static_pointer_cast<HVGameLibraryDetailVC_iphone>(weak.lock())) {
            self->removeAlert(alert);
            self->m_performingAction = false;
        }
    };
    // On failure the spinner removal and flag reset are posted to the main run loop, and the alert
    // stays in the list so the user can try again.
    auto onFailure = [weak](const std::optional<platform::NetError>&,
                            const std::optional<platform::HttpResponse>&) {
        platform::RunLoop::main().post([weak] {
            HVActivityIndicator::sharedInstance()->removeActivityIndicator();
            if (auto self = std::static_pointer_cast<HVGameLibraryDetailVC_iphone>(weak.lock()))
                self->m_performingAction = false;
        });
    };
    auto facade = ServiceFacade::sharedInstance();
    // The suggested list's own text: a code without one sends nothing (the facade refuses an empty
    // list), so the game goes to no list the customer did not see on the button.
    if (accept)
        facade->gameLibraryAddItem(alert->webProductKey(),
                                   GameLibraryItem::getListTypeString(alert->suggestedListType()), onSuccess,
                                   onFailure);
    else
        facade->gameLibraryDeleteItem(alert->webProductKey(), kDismissList, onSuccess, onFailure);
}

// The alert is looked up by pointer rather than by the row that was tapped, because rows may have
// shifted while the request was in flight.
void HVGameLibraryDetailVC_iphone::removeAlert(const std::shared_ptr<GameLibraryItem>& alert) {
    auto list = alerts();
    if (!list)
        return;
    const auto found = std::find(list->begin(), list->end(), alert);
    if (found == list->end())
        return;
    // The row index is the alert's position in the vector; for example, removing B from [A, B, C]
    // deletes row 1.
    const int row = static_cast<int>(found - list->begin());
    // The vector is erased inside the update block, so the row count that the table reads back
    // matches its one deleted row.
    m_tableView->beginUpdates();
    list->erase(found);
    m_tableView->deleteRowsAtIndexPaths({{0, row}}, platform::TableViewRowAnimation::Middle);
    m_tableView->endUpdates();
    // When the last alert leaves, the shared no-data overlay covers the empty table with
    // kNoAlertsText.
    if (list->empty())
        HVNoDataView::sharedInstance()->showNoDataViewWithText(m_tableView, kNoAlertsText);
}
