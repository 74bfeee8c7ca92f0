/*
 * Declares the condition page cell, made through initWithFrame or its public constructor with a
 * frame. Its title label and description text view are reached through accessors that lock weak
 * references, so either may come back null. loadConditionTitleAndDescription fills both, and
 * layoutSubviews places them.
 */
#pragma once
// One page of the trade estimate's condition explainer (reuse identifier "ConditionPage"): a grade's
// name over its description.
#include "platform/ui/CollectionViewCell.h"

#include <memory>
#include <string>

namespace platform {
class Label;
class TextView;
} // namespace platform

class HVTCConditionCell : public platform::CollectionViewCell {
public:
    static constexpr const char* kReuseIdentifier = "ConditionPage";

    static std::shared_ptr<HVTCConditionCell> initWithFrame(const platform::Rect& frame);
    explicit HVTCConditionCell(const platform::Rect& frame);
    std::string className() const override { return "HVTCConditionCell"; }

    void loadConditionTitleAndDescription(const std::string& title, const std::string& description);

    std::shared_ptr<platform::Label> conditionTitleLabel() const { return m_conditionTitleLabel.lock(); }
    std::shared_ptr<platform::TextView> conditionDescriptionTextView() const {
        return m_conditionDescriptionTextView.lock();
    }

    void layoutSubviews() override;

private:
    // Weak, so the accessors return null once a view is gone.
    std::weak_ptr<platform::Label> m_conditionTitleLabel;
    std::weak_ptr<platform::TextView> m_conditionDescriptionTextView;
};
