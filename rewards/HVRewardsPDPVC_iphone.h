#pragma once
// The reward product page ("REWARDS"): the member's available points, the reward's picture (a tap
// opens the image pager), title, subtitle and point cost, its in-stock variants as radio options in
// two columns, one of three purchase panels (out of stock, points still needed, get it now) and the
// details with the legal text. Everything is filled anew at each appearance. Get it now picks the
// chosen variant and goes to the order summary when the member's profile holds all the order needs,
// else to the shipping form first.
#include "shell/widgets/HVRadioOpitionView.h"

#include "platform/foundation/Json.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Button;
class ImageView;
class Label;
class LayoutConstraint;
class NumberFormatter;
class ScrollView;
class View;
} // namespace platform
class RewardProduct;

class HVRewardsPDPVC_iphone : public platform::ViewController, public HVRadioOpitionViewDelegate {
public:
    static constexpr const char* kSceneName = "HVRewardsPDPVC_iphone";
    static constexpr const char* kOrderSegue = "PDP To Order Segue";
    static constexpr const char* kDetailsSegue = "PDP To Details Segue";
    static constexpr double kOptionGap = 5;

    static std::shared_ptr<HVRewardsPDPVC_iphone> create();
    HVRewardsPDPVC_iphone();
    ~HVRewardsPDPVC_iphone() override;
    std::string className() const override { return "HVRewardsPDPVC_iphone"; }

    void loadProduct(const std::shared_ptr<RewardProduct>& product) { m_rewardProd = product; }
    bool InStock() const;
    void optionSelected(const std::string& optionName) override;
    void getItNowAction();
    void imageSelectAction();
    // The shipping details from the member's profile: the eight keys, the address ones only when the
    // reward is shipped; a missing value is "".
    platform::Json createUserDict() const;
    // Whether the member's profile holds every value the order needs.
    bool profileComplete() const;

    const std::shared_ptr<RewardProduct>& rewardProd() const { return m_rewardProd; }
    const std::vector<std::shared_ptr<HVRadioOpitionView>>& optionViews() const { return m_optionViews; }
    const std::optional<std::string>& selectedOptionName() const { return m_selectedOptionName; }
    const std::vector<std::string>& imageArray() const { return m_imageArray; }
    const std::shared_ptr<platform::Label>& availablePointsAmountLabel() const {
        return m_availablePointsAmountLabel;
    }
    const std::shared_ptr<platform::ImageView>& productImageView() const { return m_productImageView; }
    const std::shared_ptr<platform::Label>& productTitleLabel() const { return m_productTitleLabel; }
    const std::shared_ptr<platform::Label>& productSubTitleLabel() const { return m_productSubTitleLabel; }
    const std::shared_ptr<platform::Label>& productCostLabel() const { return m_productCostLabel; }
    const std::shared_ptr<platform::View>& selectOptionsView() const { return m_selectOptionsView; }
    const std::shared_ptr<platform::LayoutConstraint>& selectOptionsViewHeightConstraint() const {
        return m_selectOptionsViewHeightConstraint;
    }
    const std::shared_ptr<platform::View>& outOfStockView() const { return m_outOfStockView; }
    const std::shared_ptr<platform::View>& requirePointsView() const { return m_requirePointsView; }
    const std::shared_ptr<platform::Label>& requirePointsLabel() const { return m_requirePointsLabel; }
    const std::shared_ptr<platform::View>& getItNowView() const { return m_getItNowView; }
    const std::shared_ptr<platform::Button>& getItNowButton() const { return m_getItNowButton; }
    const std::shared_ptr<platform::LayoutConstraint>& detailsViewHeightConstraint() const {
        return m_detailsViewHeightConstraint;
    }
    const std::shared_ptr<platform::Label>& detailsLabel() const { return m_detailsLabel; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void loadView() override;
    void prepareForSegue(platform::Segue& segue, const void* sender) override;

private:
    void layoutScene();
    void buildViews();
    void fillPage();
    void buildOptions();
    void updatePurchasePanel();
    std::int64_t memberPoints() const;
    std::string formatted(std::int64_t number) const;

    std::shared_ptr<RewardProduct> m_rewardProd;
    std::vector<std::shared_ptr<HVRadioOpitionView>> m_optionViews;
    std::optional<std::string> m_selectedOptionName;
    std::vector<std::string> m_imageArray;
    std::shared_ptr<platform::NumberFormatter> m_numberFormatter;
    bool m_leaving = false;

    std::shared_ptr<platform::ScrollView> m_scrollView;
    std::shared_ptr<platform::View> m_contentView;
    std::shared_ptr<platform::View> m_availablePointsView;
    std::shared_ptr<platform::Label> m_availablePointsTitleLabel;
    std::shared_ptr<platform::LayoutConstraint> m_availablePointsTitleLabelWidthConstraint;
    std::shared_ptr<platform::Label> m_availablePointsAmountLabel;
    std::shared_ptr<platform::LayoutConstraint> m_availablePointsAmountLabelWidthConstraint;
    std::shared_ptr<platform::ImageView> m_productImageView;
    std::shared_ptr<platform::Label> m_productTitleLabel;
    std::shared_ptr<platform::LayoutConstraint> m_productTitleLabelHeightConstraint;
    std::shared_ptr<platform::Label> m_productSubTitleLabel;
    std::shared_ptr<platform::LayoutConstraint> m_productSubTitleLabelHeightConstraint;
    std::shared_ptr<platform::Label> m_productCostLabel;
    std::shared_ptr<platform::Label> m_costCaption;
    std::shared_ptr<platform::View> m_selectOptionsView;
    std::shared_ptr<platform::LayoutConstraint> m_selectOptionsViewHeightConstraint;
    std::shared_ptr<platform::View> m_outOfStockView;
    std::shared_ptr<platform::View> m_requirePointsView;
    std::shared_ptr<platform::Label> m_requirePointsLabel;
    std::shared_ptr<platform::View> m_getItNowView;
    std::shared_ptr<platform::Button> m_getItNowButton;
    std::shared_ptr<platform::View> m_detailsView;
    std::shared_ptr<platform::LayoutConstraint> m_detailsViewHeightConstraint;
    std::shared_ptr<platform::View> m_detailsTitleView;
    std::shared_ptr<platform::Label> m_detailsLabel;
    std::shared_ptr<platform::LayoutConstraint> m_detailsLabelHeightConstraint;
};
