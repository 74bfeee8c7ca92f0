#pragma once
// One reward of the rewards catalogue and of its keyword results (the nib "HVRewardsItemCell", reuse
// identifier "RewardItemCell"): the small picture, the title in as many lines as it needs, the
// category word (collapsed in the catalogue, where the segment already says it) and the point cost.
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

namespace platform {
class ImageView;
class Label;
class LayoutConstraint;
class View;
} // namespace platform
class RewardsItem;

class HVRewardsItemCell : public platform::TableViewCell {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr const char* kNibName = "HVRewardsItemCell";
    static constexpr const char* kReuseIdentifier = "RewardItemCell";
    static constexpr double kNibHeight = 96;
    static constexpr double kTypeLineHeight = 16;

    static std::shared_ptr<HVRewardsItemCell> create(const std::string& reuseIdentifier = kReuseIdentifier);
    HVRewardsItemCell(Private, const std::string& reuseIdentifier);
    std::string className() const override { return "HVRewardsItemCell"; }
    static void registerNib();

    void loadRewardItemForCatalog(const std::shared_ptr<RewardsItem>& item);
    void loadRewardItemForSearch(const std::shared_ptr<RewardsItem>& item);

    const std::shared_ptr<RewardsItem>& rewardItem() const { return m_rewardItem; }
    const std::shared_ptr<platform::ImageView>& rewardImage() const { return m_rewardImage; }
    const std::shared_ptr<platform::Label>& rewardTitleLabel() const { return m_rewardTitleLabel; }
    const std::shared_ptr<platform::LayoutConstraint>& rewardTitleHeightConstraint() const {
        return m_rewardTitleHeightConstraint;
    }
    const std::shared_ptr<platform::Label>& rewardTypeLabel() const { return m_rewardTypeLabel; }
    const std::shared_ptr<platform::LayoutConstraint>& rewardTypeHeightConstraint() const {
        return m_rewardTypeHeightConstraint;
    }
    const std::shared_ptr<platform::Label>& rewardPriceLabel() const { return m_rewardPriceLabel; }

    void layoutSubviews() override;

private:
    void build();
    void fill(const RewardsItem& item);

    std::shared_ptr<RewardsItem> m_rewardItem;
    std::shared_ptr<platform::ImageView> m_rewardImage;
    std::shared_ptr<platform::Label> m_rewardTitleLabel;
    std::shared_ptr<platform::LayoutConstraint> m_rewardTitleHeightConstraint;
    std::shared_ptr<platform::Label> m_rewardTypeLabel;
    std::shared_ptr<platform::LayoutConstraint> m_rewardTypeHeightConstraint;
    std::shared_ptr<platform::Label> m_rewardPriceLabel;
    std::shared_ptr<platform::Label> m_pointsCaption;
    std::shared_ptr<platform::View> m_separator;
};
