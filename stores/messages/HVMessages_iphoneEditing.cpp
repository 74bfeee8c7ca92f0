// The inbox's edit mode and deleting: ticking messages, select all, the control bar's delete button,
// swipe delete, the confirming alerts and the list's refresh once the service has answered.
#include "stores/messages/HVMessages_iphone.h"

#include "core/service/TouchEventManager.h"
#include "core/util/HVUtils.h"
#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVWidgetColor.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ViewAnimator.h"

#include <algorithm>

// MARK: Edit mode

void HVMessages_iphone::startEditing() {
    // Flips whatever edit state the table is in now, always with animation.
    setEditing(!m_tableView->isEditing(), true);
}

// Only cells on screen are updated here; rows dequeued later get the mode and their tick from
// tableViewCellForRowAtIndexPath, which reads m_isMultiEditing and m_selectedMessageIDs. That is
// why the flag is set first.
void HVMessages_iphone::setEditing(bool editing, bool animated) {
    m_isMultiEditing = editing;
    for (const auto& cell : m_tableView->visibleCells())
        if (auto row = std::dynamic_pointer_cast<HVMessageCell>(cell)) {
            row->setIsMultiEditing(editing);
            if (!editing)
                row->setIsChecked(false);
        }
    // Entering slides the control bar up by putting its bottom constraint at 0. The delete button
    // starts disabled and the select button starts as SELECT ALL.
    if (editing) {
        m_tableView->setEditing(true, animated);
        m_controlViewBottomConstraint->setConstant(0);
        enableDeleteBtn(false);
        m_selectBtn->setTitle("SELECT ALL", platform::ControlState::Normal);
        m_selectBtn->setTag(kSelectAllTag);
    } else {
        // Leaving reloads every row before the table leaves editing, so no row stays ticked or
        // multi-editing. It then moves the bar down by its own height and empties the selection.
        m_tableView->reloadData();
        m_tableView->setEditing(false, animated);
        m_controlViewBottomConstraint->setConstant(-kControlBarHeight);
        m_selectedMessageIDs = {};
    }
    // The constraint changes show only once layout runs inside the animation block. A duration of
    // 0 applies them at once. The block holds the view weakly, so a closed screen is not kept
    // alive.
    std::weak_ptr<platform::View> root = view();
    platform::ViewAnimator::animate(animated ? 0.5 : 0, [root] {
        if (auto v = root.lock()) {
            v->setNeedsLayout();
            v->layoutIfNeeded();
        }
    });
    // Bar items are rebuilt last, after the editing state they depend on has been set.
    setRightBarItem();
    showEditButton();
}

// Enabled is a white title on red at full opacity. Disabled is a gray title, set for both the
// Normal and Disabled states, on light gray at 0.75 alpha.
void HVMessages_iphone::enableDeleteBtn(bool enabled) {
    m_deleteBtn->setEnabled(enabled);
    if (enabled) {
        m_deleteBtn->setTitleColor(platform::Color::whiteColor(), platform::ControlState::Normal);
        m_deleteBtn->setBackgroundColor(HVWidgetColor::ui(HVUtils::RedColor()));
        m_deleteBtn->setAlpha(1);
    } else {
        m_deleteBtn->setTitleColor(HVWidgetColor::ui(HVUtils::GrayColor()), platform::ControlState::Normal);
        m_deleteBtn->setTitleColor(HVWidgetColor::ui(HVUtils::GrayColor()), platform::ControlState::Disabled);
        m_deleteBtn->setBackgroundColor(HVWidgetColor::ui(HVUtils::LightGrayColor()));
        m_deleteBtn->setAlpha(0.75);
    }
}

// Whether all are selected is judged by counts, not by comparing IDs. With 3 listed messages and 3
// selected IDs the button reads DESELECT ALL. An empty list always gives SELECT ALL.
void HVMessages_iphone::updateSelectButton() {
    enableDeleteBtn(!m_selectedMessageIDs.empty());
    const auto listed = listedMessages();
    const bool all = !listed.empty() && m_selectedMessageIDs.size() == listed.size();
    m_selectBtn->setTitle(all ? "DESELECT ALL" : "SELECT ALL", platform::ControlState::Normal);
    m_selectBtn->setTag(all ? kDeselectAllTag : kSelectAllTag);
}

// Mirrors a cell's tick into the selection, keyed by the cell's ID, after the cell's checked state
// has changed. It then recomputes the delete and select buttons from the whole selection.
void HVMessages_iphone::updateCellSelectionStatus(HVMessageCell& cell) {
    if (cell.isChecked())
        m_selectedMessageIDs.insert(cell.cellID());
    else
        m_selectedMessageIDs.erase(cell.cellID());
    TouchEventManager::trackTouchEvent("-[HVMessages_iphone updateCellSelectionStatus:]");
    updateSelectButton();
}

// The direction comes from the button's tag, not from the counts. On an empty list it returns
// before touching the selection or the buttons.
void HVMessages_iphone::onSelectAll() {
    TouchEventManager::trackTouchEvent("-[HVMessages_iphone onSelectAll:]");
    const auto listed = listedMessages();
    if (listed.empty())
        return;
    // Only IDs of listed messages are added or removed. Visible cells are ticked directly, and the
    // rest pick up their state when dequeued.
    const bool selecting = m_selectBtn->tag() == kSelectAllTag;
    for (const auto& message : listed) {
        if (selecting)
            m_selectedMessageIDs.insert(message->messageID);
        else
            m_selectedMessageIDs.erase(message->messageID);
    }
    for (const auto& cell : m_tableView->visibleCells())
        if (auto row = std::dynamic_pointer_cast<HVMessageCell>(cell))
            row->setIsChecked(selecting);
    enableDeleteBtn(selecting);
    m_selectBtn->setTitle(selecting ? "DESELECT ALL" : "SELECT ALL", platform::ControlState::Normal);
    m_selectBtn->setTag(selecting ? kDeselectAllTag : kSelectAllTag);
}

// MARK: Deleting

void HVMessages_iphone::onDelete() {
    // m_buttonSelected stops a second confirmation while one is showing;
    // alertViewDidDismissWithButtonIndex clears it. This alert gets no tag, which is how the
    // dismissal tells it from the swipe alert.
    TouchEventManager::trackTouchEvent("-[HVMessages_iphone onDelete:]");
    if (m_buttonSelected)
        return;
    m_buttonSelected = true;
    auto alert = platform::AlertView::create(
        "Delete Messages", "Continue?", std::weak_ptr<platform::AlertViewDelegate>(self()), "No", {"Yes"});
    alert->show();
}

// Delete style is offered only outside multi-editing (see tableViewEditingStyleForRowAtIndexPath).
// Nothing is removed yet: the message's ID is kept for the alert's answer, since the alert carries
// only its tag.
void HVMessages_iphone::tableViewCommitEditingStyle(platform::TableView&,
                                                    platform::TableViewCellEditingStyle style,
                                                    const platform::IndexPath& path) {
    if (style != platform::TableViewCellEditingStyle::Delete)
        return;
    auto message = messageAt(path);
    if (!message)
        return;
    m_swipedMessageID = message->messageID;
    auto alert = platform::AlertView::create(
        "Delete Message", "Continue?", std::weak_ptr<platform::AlertViewDelegate>(self()), "No", {"Yes"});
    alert->setTag(kSingleDeleteAlertTag);
    alert->show();
}

// Every dismissal clears the guard. Any button other than the cancel button ("No") counts as yes.
void HVMessages_iphone::alertViewDidDismissWithButtonIndex(platform::AlertView& alert, int buttonIndex) {
    m_buttonSelected = false;
    const bool yes = buttonIndex != alert.cancelButtonIndex();
    if (alert.tag() == kSingleDeleteAlertTag) {
        if (yes)
            handleSingleDelete();
        // The swiped ID is dropped whether the user confirmed or not, so a later alert cannot act
        // on it.
        m_swipedMessageID.clear();
        return;
    }
    if (yes)
        handleDelete();
}

// Selected IDs the list no longer knows are skipped.
void HVMessages_iphone::handleDelete() {
    std::vector<MessagePointer> chosen;
    for (const auto& id : m_selectedMessageIDs)
        if (auto message = m_list->messageForID(id))
            chosen.push_back(message);
    // While the list is in a batch update, or when nothing is left to delete, it only leaves edit
    // mode and never calls the service.
    if (m_list->isBatchUpdating() || chosen.empty()) {
        setEditing(false, true);
        return;
    }
    std::weak_ptr<HVMessages_iphone> weakSelf = self();
    // The callback keeps its own copy of chosen, because the selection is emptied before it runs.
    // The toast is shown before the screen is checked, so it appears even if the screen is gone.
    m_list->markMessagesDeleted(chosen, [weakSelf, chosen](bool succeeded) {
        if (!succeeded)
            HVUtilsUI::displayToast(kDeleteMessagesFailedText);
        auto screen = weakSelf.lock();
        if (!screen)
            return;
        if (!succeeded) {
            // The service kept them: they are back in the list as they were.
            screen->m_didUpdateMessageList = true;
            // On failure the table is rebuilt from the list before editing ends, and then the list
            // is fetched again.
            screen->m_selectedMessageIDs = {};
            screen->updateMessages();
            screen->setEditing(false, true);
            screen->refreshAndPost();
            return;
        }
        // On success the table's own day data loses the deleted rows through
        // cleanUpAfterSuccessfulDeletion, and edit mode ends after that.
        screen->refreshAndPost();
        screen->cleanUpAfterSuccessfulDeletion(chosen);
        screen->setEditing(false, true);
    });
}

void HVMessages_iphone::cleanUpAfterSuccessfulDeletion(const std::vector<MessagePointer>& deleted) {
    // Where the deleted messages are listed, highest row first, then highest section.
    std::vector<platform::IndexPath> positions;
    for (std::size_t s = 0; s < m_tableDateData.size(); ++s)
        for (std::size_t r = 0; r < m_tableDateData[s].size(); ++r)
            if (std::find(deleted.begin(), deleted.end(), m_tableDateData[s][r]) != deleted.end())
                positions.emplace_back(static_cast<int>(s), static_cast<int>(r));
    // Sorted by row descending (row ties by section descending), each day's rows come out highest
    // first. Erasing them then never shifts a position still waiting. Example: rows 3 and 1 of day
    // 0 come as (0,3), then (0,1), and row 1 is still valid after row 3 goes.
    std::sort(positions.begin(), positions.end(), [](const auto& a, const auto& b) {
        return a.row != b.row ? a.row > b.row : a.section > b.section;
    });
    std::vector<platform::IndexPath> rows;
    std::vector<int> sections;
    for (const auto& position : positions) {
        // Example: day 1 holds two messages, both deleted. (1,1) leaves the day non-empty and goes
        // into rows. (1,0) empties it and puts 1 into sections. The erase_if below then drops
        // (1,1).
        auto& day = m_tableDateData[static_cast<std::size_t>(position.section)];
        day.erase(day.begin() + position.row);
        if (day.empty())
            sections.push_back(position.section);
        else
            rows.push_back(position);
    }
    // A day that went as a whole goes as a section, not row by row.
    std::erase_if(rows, [&](const auto& row) {
        return std::find(sections.begin(), sections.end(), row.section) != sections.end();
    });
    // A day empties only once, so each section appears once. Erasing from the highest index down
    // keeps lower indexes valid.
    std::sort(sections.rbegin(), sections.rend());
    for (int section : sections)
        m_tableDateData.erase(m_tableDateData.begin() + section);
    // Rows first: each change applies at once, and these keep the sections' numbers.
    m_tableView->beginUpdates();
    m_tableView->deleteRowsAtIndexPaths(rows, platform::TableViewRowAnimation::Right);
    m_tableView->deleteSections(sections, platform::TableViewRowAnimation::Right);
    m_tableView->endUpdates();
    m_selectedMessageIDs = {};
    // When the inbox is empty, the bar is hidden under animation. Once that finishes, editing
    // ends, the right bar button is removed and the empty inbox is shown.
    if (m_tableDateData.empty()) {
        m_controlViewBottomConstraint->setConstant(-kControlBarHeight);
        std::weak_ptr<HVMessages_iphone> weakSelf = self();
        platform::ViewAnimator::animate(
            0.5,
            [weakSelf] {
                if (auto screen = weakSelf.lock()) {
                    screen->view()->setNeedsLayout();
                    screen->view()->layoutIfNeeded();
                }
            },
            [weakSelf](bool) {
                auto screen = weakSelf.lock();
                if (!screen)
                    return;
                screen->setEditing(false, true);
                screen->navigationItem().setRightBarButtonItem(nullptr, true);
                screen->showEmptyInbox();
            });
    }
    // Marks that the message list has changed.
    m_didUpdateMessageList = true;
}

void HVMessages_iphone::handleSingleDelete() {
    // With no swiped ID there is nothing to delete.
    if (m_swipedMessageID.empty())
        return;
    auto message = m_list->messageForID(m_swipedMessageID);
    // The swiped ID leaves the selection even when its message is no longer in the list.
    m_selectedMessageIDs.erase(m_swipedMessageID);
    if (!message)
        return;
    std::weak_ptr<HVMessages_iphone> weakSelf = self();
    m_list->markMessagesDeleted({message}, [weakSelf, message](bool succeeded) {
        if (!succeeded)
            HVUtilsUI::displayToast(kDeleteMessageFailedText);
        auto screen = weakSelf.lock();
        if (!screen)
            return;
        // The row slides out only on success. Either way the table is rebuilt from the list and
        // edit mode ends, here without animation.
        if (succeeded)
            screen->slideOutRowOf(message);
        screen->updateMessages();
        screen->setEditing(false, false);
        screen->refreshAndPost();
    });
}

// Messages are matched by pointer. The first day holding the message loses its row, or the whole
// section if it empties. If no day holds it, nothing changes.
void HVMessages_iphone::slideOutRowOf(const MessagePointer& message) {
    for (std::size_t s = 0; s < m_tableDateData.size(); ++s) {
        auto& day = m_tableDateData[s];
        const auto found = std::find(day.begin(), day.end(), message);
        if (found == day.end())
            continue;
        // The path is taken before the erase, which invalidates found.
        const platform::IndexPath path(static_cast<int>(s), static_cast<int>(found - day.begin()));
        day.erase(found);
        // A day left without messages goes as a whole.
        if (day.empty()) {
            m_tableDateData.erase(m_tableDateData.begin() + path.section);
            m_tableView->deleteSections({path.section}, platform::TableViewRowAnimation::Right);
        } else {
            m_tableView->deleteRowsAtIndexPaths({path}, platform::TableViewRowAnimation::Right);
        }
        return;
    }
}

// The same callback serves success and failure, so kMessagesUpdated is posted either way, even
// when the screen is gone. Only the table rebuild needs the screen.
void HVMessages_iphone::refreshAndPost() {
    std::weak_ptr<HVMessages_iphone> weakSelf = self();
    auto done = [weakSelf] {
        if (auto screen = weakSelf.lock())
            screen->updateMessages();
        platform::NotificationCenter::defaultCenter().post(kMessagesUpdated);
    };
    m_list->retrieveMessageList(done, done);
}
