/*
 * Supplies the rows of a rewards result list from the table's reuse queue and keeps two cells
 * between calls. One reward cell is used only to read the row height. The other is the single
 * more-results cell, which later calls return again after re-pointing it at the given delegate.
 */
#include "rewards/HVRewardsResultRows.h"

#include "rewards/HVRewardsItemCell.h"
#include "rewards/HVRewardsStyle.h"

#include "platform/ui/TableView.h"

namespace style = rewardsstyle;

std::shared_ptr<HVRewardsItemCell> HVRewardsResultRows::rewardRow(platform::TableView& table,
                                                                  const platform::IndexPath& indexPath) {
    // dynamic_pointer_cast gives null when the queue returns a cell of another type.
    return std::dynamic_pointer_cast<HVRewardsItemCell>(
        table.dequeueReusableCellWithIdentifier(HVRewardsItemCell::kReuseIdentifier, indexPath));
}

double HVRewardsResultRows::rewardRowHeight(platform::TableView& table,
                                            const platform::IndexPath& indexPath) {
    // The prototype is dequeued once, and its frame height serves every row after. If dequeuing
    // fails, the next call tries again, and the nib height is used meanwhile.
    if (!m_prototypeCell)
        m_prototypeCell = rewardRow(table, indexPath);
    return m_prototypeCell ? m_prototypeCell->frame().height() : HVRewardsItemCell::kNibHeight;
}

std::shared_ptr<HVMoreSearchButtonCell>
HVRewardsResultRows::moreRow(platform::TableView& table, const platform::IndexPath& indexPath,
                             std::weak_ptr<HVMoreSearchButtonCellDelegate> delegate) {
    if (!m_moreCell)
        m_moreCell = std::dynamic_pointer_cast<HVMoreSearchButtonCell>(
            table.dequeueReusableCellWithIdentifier(HVMoreSearchButtonCell::kReuseIdentifier, indexPath));
    if (m_moreCell) {
        // Every call replaces the delegate and the selected background, even when the cell was
        // kept from an earlier call.
        m_moreCell->setDelegate(std::move(delegate));
        auto selected = std::make_shared<platform::View>();
        selected->setBackgroundColor(style::offWhite());
        m_moreCell->setSelectedBackgroundView(selected);
    }
    return m_moreCell;
}

double HVRewardsResultRows::moreRowHeight() const {
    // Until the more cell exists, the shared cell height is used.
    return m_moreCell ? m_moreCell->frame().height() : HVMoreSearchButtonCell::getCellHeight();
}
