/*
 * loadUserDetails must be called before the screen appears, since every appearance fills the texts
 * from what it stored. The layout is recomputed from the label texts, and m_leaving is set by
 * continue shopping and read when the screen disappears.
 */
#pragma once
// The order confirmation ("REWARDS"): the completion text naming the member's own e-mail address
// (the receipt's), the order number, the reward and the shipping details. No back button: continue shopping
// returns to the rewards catalogue, and leaving by another tab takes the Rewards tab back to its
// first screen.
#include "platform/foundation/Json.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>

namespace platform {
class Button;
class ImageView;
class Label;
class ScrollView;
class View;
} // namespace platform
class RewardProduct;

class HVRewardsOrderConfirmationVC_iphone : public platform::ViewController {
public:
    static constexpr const char* kSceneName = "HVRewardsOrderConfirmationVC_iphone";
    // The single "%@" is replaced by the member's e-mail address in viewWillAppear.
    static constexpr const char* kCompleteFormat =
        "Your order is complete, A copy of the receipt has been sent to %@.";

    static std::shared_ptr<HVRewardsOrderConfirmationVC_iphone> create();
    HVRewardsOrderConfirmationVC_iphone();
    ~HVRewardsOrderConfirmationVC_iphone() override;
    std::string className() const override { return "HVRewardsOrderConfirmationVC_iphone"; }

    // Details that are not a JSON object are treated as empty. A null product leaves the product
    // block unfilled and the address lines empty.
    void loadUserDetails(const platform::Json& details, const std::shared_ptr<RewardProduct>& product,
                         const std::string& confirmationNumber);
    void onContinueShoppingAction();

    const std::string& confirmationNumber() const { return m_confirmationNumber; }
    const std::shared_ptr<platform::Label>& orderCompleteLabel() const { return m_orderCompleteLabel; }
    const std::shared_ptr<platform::Label>& confirmationNumberLabel() const {
        return m_confirmationNumberLabel;
    }
    const std::shared_ptr<platform::Label>& shippingAddressLabel() const { return m_shippingAddressLabel; }
    const std::shared_ptr<platform::Label>& shippingEmailLabel() const { return m_shippingEmailLabel; }
    const std::shared_ptr<platform::Button>& continueShoppingButton() const { return m_continueButton; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    void hideBackAndShowTabs();
    // The shipping value under key as a string; empty before loadUserDetails.
    std::string detail(const char* key) const;

    // Shared and read-only; it is always an object once loadUserDetails has run.
    std::shared_ptr<const platform::Json> m_shippingDetails;
    std::shared_ptr<RewardProduct> m_rewardProd;
    std::string m_confirmationNumber;
    // Set by the first continue-shopping tap and never cleared. Later taps then do nothing, and
    // viewDidDisappear skips its pop to the root.
    bool m_leaving = false;

    std::shared_ptr<platform::ScrollView> m_scrollView;
    std::shared_ptr<platform::Label> m_orderCompleteLabel;
    std::shared_ptr<platform::Label> m_numberCaption;
    std::shared_ptr<platform::Label> m_confirmationNumberLabel;
    std::shared_ptr<platform::ImageView> m_productImageView;
    std::shared_ptr<platform::Label> m_productTitleLabel;
    std::shared_ptr<platform::Label> m_productSubLabel;
    std::shared_ptr<platform::Label> m_productPointsPriceLabel;
    std::shared_ptr<platform::Label> m_shippingNameLabel;
    std::shared_ptr<platform::Label> m_shippingAddressLabel;
    std::shared_ptr<platform::Label> m_shippingCityLabel;
    std::shared_ptr<platform::Label> m_shippingEmailLabel;
    std::shared_ptr<platform::Button> m_continueButton;
};
