#pragma once
// The rows of a list of rewards with a more-results row after them, as the rewards catalogue and the
// keyword results both show them: reward rows of `HVRewardsItemCell` from the table's reuse queue,
// sized by one prototype row, and the list's one more-results row, made on first use and kept so that
// its spinner can be started and stopped while a page is under way.
#include "shell/widgets/HVMoreSearchButtonCell.h"

#include <memory>

namespace platform {
class TableView;
struct IndexPath;
} // namespace platform
class HVRewardsItemCell;

class HVRewardsResultRows {
public:
    // A reward row from the table's reuse queue; null when the table cannot make one.
    static std::shared_ptr<HVRewardsItemCell> rewardRow(platform::TableView& table,
                                                        const platform::IndexPath& indexPath);
    // The height of a reward row: the prototype's, or the nib's when the table cannot make one.
    double rewardRowHeight(platform::TableView& table, const platform::IndexPath& indexPath);

    // The more-results row, set up to report to `delegate`; null when the table cannot make one.
    std::shared_ptr<HVMoreSearchButtonCell> moreRow(platform::TableView& table,
                                                    const platform::IndexPath& indexPath,
                                                    std::weak_ptr<HVMoreSearchButtonCellDelegate> delegate);
    double moreRowHeight() const;
    // Null until the more-results row was first shown.
    const std::shared_ptr<HVMoreSearchButtonCell>& moreCell() const { return m_moreCell; }

private:
    std::shared_ptr<HVMoreSearchButtonCell> m_moreCell;
    std::shared_ptr<HVRewardsItemCell> m_prototypeCell;
};
