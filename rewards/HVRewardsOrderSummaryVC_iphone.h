/*
 * Declares the summary controller's interface. A reward and shipping details are handed in before
 * the screen appears, and the three button actions are public so they can be invoked directly. The
 * static payload builder works without any view. Accessors expose the order state and the views,
 * which are null until viewDidLoad. Privately it keeps the view tree built once and the height
 * constraints whose constants, set at each appearance, drive the hand-written layout.
 */
#pragma once
// The order summary ("REWARDS"): the reward with its chosen variant and cost, the shipping details
// the order will carry (the address only for a reward that is shipped), the terms line with a button
// to the reward's legal text, an edit action back to the shipping form, and the place-order button.
// Placing the order sends "PlaceOrderRewardsItem"; an answer with an order number updates the
// member's points from it and opens the confirmation; anything else shows the "Error" alert and
// leaves the member here.
#include "platform/foundation/Json.h"
#include "platform/ui/ViewController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace platform {
class Button;
class ImageView;
class Label;
class LayoutConstraint;
class ScrollView;
class View;
} // namespace platform
class RewardProduct;

class HVRewardsOrderSummaryVC_iphone : public platform::ViewController {
public:
    static constexpr const char* kSceneName = "HVRewardsOrderSummaryVC_iphone";
    // Matched in prepareForSegue and fired by the actions, so each must equal the identifier its
    // segue carries.
    static constexpr const char* kDetailsSegue = "Order To Details Segue";
    static constexpr const char* kTermsSegue = "Order To T&C Segue";
    static constexpr const char* kConfirmationSegue = "Order To Confirmation Segue";
    // Shown for every failed order, whatever the error.
    static constexpr const char* kOrderFailedMessage =
        "Unable to submit your order. Please confirm that all your information is correct and try again.";
    // The name opens the second line, and the blanks before the last full stop are the run the
    // link is drawn over; editing this text moves or breaks where the link lands.
    static constexpr const char* kTermsWarning =
        "By placing you order, you agree to the\nVantorra                                           .";
    // Height of the terms line when the reward has legal text; it is 0 otherwise.
    static constexpr double kTermsDefaultHeight = 64;

    // Use this rather than the constructor alone, as the controller calls shared_from_this.
    static std::shared_ptr<HVRewardsOrderSummaryVC_iphone> create();
    HVRewardsOrderSummaryVC_iphone();
    ~HVRewardsOrderSummaryVC_iphone() override;
    std::string className() const override { return "HVRewardsOrderSummaryVC_iphone"; }

    // Copied; shown at the next appearance.
    void loadUserDetails(const platform::Json& details);
    // Shared with the caller; while it is null the appearance fills nothing and placing an order
    // does nothing.
    void loadProduct(const std::shared_ptr<RewardProduct>& product) { m_rewardProd = product; }
    void onTAndCAction();
    void onEditShippingAction();
    void onPlaceYourOrderAction();
    // The order request's values for these details and this reward.
    static platform::Json orderPayload(const platform::Json& details, const RewardProduct& product);

    // Null until details are handed over.
    const platform::Json* shippingDetails() const { return m_shippingDetails.get(); }
    const std::shared_ptr<RewardProduct>& rewardProd() const { return m_rewardProd; }
    // Empty until an order succeeds, and also when the answer carries no usable number.
    const std::string& confirmationNumber() const { return m_confirmationNumber; }
    // True from sending an order until its answer or failure.
    bool placingOrder() const { return m_placingOrder; }
    // Its constant is 0 or kTermsDefaultHeight.
    const std::shared_ptr<platform::LayoutConstraint>& tandcViewHeightConstraint() const {
        return m_tandcViewHeightConstraint;
    }
    const std::shared_ptr<platform::Label>& tandCWarningLabel() const { return m_tandCWarningLabel; }
    const std::shared_ptr<platform::Label>& productTitleLabel() const { return m_productTitleLabel; }
    const std::shared_ptr<platform::Label>& productPointsPriceLabel() const {
        return m_productPointsPriceLabel;
    }
    const std::shared_ptr<platform::Label>& shippingNameLabel() const { return m_shippingNameLabel; }
    const std::shared_ptr<platform::Label>& shippingAddressLabel() const { return m_shippingAddressLabel; }
    const std::shared_ptr<platform::Label>& shippingCityLabel() const { return m_shippingCityLabel; }
    // 0 for a reward that is not shipped, otherwise the fitted height.
    const std::shared_ptr<platform::LayoutConstraint>& shippingAddressLabelHeightConstraint() const {
        return m_shippingAddressLabelHeightConstraint;
    }
    const std::shared_ptr<platform::LayoutConstraint>& shippingCityLabelHeightConstraint() const {
        return m_shippingCityLabelHeightConstraint;
    }
    const std::shared_ptr<platform::Label>& shippingEmailLabel() const { return m_shippingEmailLabel; }
    const std::shared_ptr<platform::Button>& placeOrderButton() const { return m_placeOrderButton; }
    const std::shared_ptr<platform::Button>& termsButton() const { return m_termsButton; }
    const std::shared_ptr<platform::Button>& editButton() const { return m_editButton; }

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // Hands data to the shipping form, the terms screen or the confirmation, chosen by identifier.
    void prepareForSegue(platform::Segue& segue, const void* sender) override;

private:
    void buildViews();
    // Registered in loadView as the root view's layout callback.
    void layoutScene();
    void orderPlaced(const platform::Json& answer);
    void orderFailed();
    // Empty string when there are no details.
    std::string detail(const char* key) const;

    // Immutable once set; loadUserDetails replaces the whole value.
    std::shared_ptr<const platform::Json> m_shippingDetails;
    std::shared_ptr<RewardProduct> m_rewardProd;
    std::string m_confirmationNumber;
    // Blocks a second order while one is under way.
    bool m_placingOrder = false;
    // Set when a tap navigates away; cleared in viewWillAppear.
    bool m_leaving = false;

    // Null until buildViews; layoutScene checks it before placing anything.
    std::shared_ptr<platform::ScrollView> m_scrollView;
    std::shared_ptr<platform::View> m_contentView;
    std::shared_ptr<platform::View> m_productView;
    std::shared_ptr<platform::ImageView> m_productImageView;
    std::shared_ptr<platform::Label> m_productTitleLabel;
    // Each height constraint's constant is what layoutScene reads as that label's height.
    std::shared_ptr<platform::LayoutConstraint> m_productTitleLabelHeightConstraint;
    std::shared_ptr<platform::Label> m_productSubLabel;
    std::shared_ptr<platform::LayoutConstraint> m_productSubLabelHeightConstraint;
    std::shared_ptr<platform::Label> m_productPointsPriceLabel;
    std::shared_ptr<platform::View> m_shippingView;
    std::shared_ptr<platform::Label> m_shippingTitleLabel;
    std::shared_ptr<platform::Button> m_editButton;
    std::shared_ptr<platform::Label> m_shippingNameLabel;
    std::shared_ptr<platform::LayoutConstraint> m_shippingNameLabelHeightConstraint;
    std::shared_ptr<platform::Label> m_shippingSubTitleLabel;
    std::shared_ptr<platform::LayoutConstraint> m_shippingSubTitleHeightConstraint;
    // The gap under the name: 8 with an address, 0 without.
    std::shared_ptr<platform::LayoutConstraint> m_shippingSubTitleTopConstraint;
    std::shared_ptr<platform::Label> m_shippingAddressLabel;
    std::shared_ptr<platform::LayoutConstraint> m_shippingAddressLabelHeightConstraint;
    std::shared_ptr<platform::Label> m_shippingCityLabel;
    std::shared_ptr<platform::LayoutConstraint> m_shippingCityLabelHeightConstraint;
    std::shared_ptr<platform::Label> m_shippingEmailLabel;
    std::shared_ptr<platform::LayoutConstraint> m_shippingEmailLabelHeightConstraint;
    std::shared_ptr<platform::View> m_tandcView;
    std::shared_ptr<platform::LayoutConstraint> m_tandcViewHeightConstraint;
    std::shared_ptr<platform::Label> m_tandCWarningLabel;
    std::shared_ptr<platform::Button> m_termsButton;
    std::shared_ptr<platform::Button> m_placeOrderButton;
};
