#pragma once
// One row of the member's points history (prototype "TransactionsCell"): the entry's title and date on
// the left, its points on the right (earned as "1,250 points", spent as "-500 points"), and a thin line
// under the row that the day-grouped lists hide on a day's last row.
#include "platform/foundation/NumberFormatter.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

namespace platform {
class Label;
} // namespace platform
class OrderItem;
class RewardsEvent;

class HVTransactionsCell : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "TransactionsCell";
    static constexpr double kHeight = 64;

    HVTransactionsCell();
    std::string className() const override { return "HVTransactionsCell"; }

    // Points earned.
    void loadEvent(const RewardsEvent& event);
    // Points spent on a redemption, shown as they come (not multiplied by the quantity).
    void loadItem(const OrderItem& item);

    // `points` grouped in the current locale and signed: "-2,000 points" for -2000.
    std::string pointsText(double points) const;

    const std::shared_ptr<platform::Label>& activityTitleLabel() const { return m_activityTitleLabel; }
    const std::shared_ptr<platform::Label>& activityPointsValueLabel() const {
        return m_activityPointsValueLabel;
    }
    const std::shared_ptr<platform::Label>& dateLabel() const { return m_dateLabel; }
    const std::shared_ptr<platform::View>& dividerView() const { return m_dividerView; }
    const platform::NumberFormatter& numberFormater() const { return m_numberFormater; }

    void layoutSubviews() override;

private:
    std::shared_ptr<platform::Label> m_activityTitleLabel;
    std::shared_ptr<platform::Label> m_activityPointsValueLabel;
    std::shared_ptr<platform::Label> m_dateLabel;
    std::shared_ptr<platform::View> m_dividerView;
    platform::NumberFormatter m_numberFormater{platform::NumberFormatter::Style::Decimal};
};
