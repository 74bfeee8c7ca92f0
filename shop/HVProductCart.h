#pragma once
// The add-to-cart overlay the product page slides up from its bottom edge: for a physical New or
// Pre-Owned copy first the choice between picking up at a store and paying online, then the two
// buttons, add to cart and check out now. Pre-orders and downloads show only the buttons. The nib
// "HVProductCart".
#include "shop/HVCheckoutButton.h"

#include "platform/ui/View.h"

#include <memory>
#include <vector>

namespace platform {
class Button;
class ImageView;
} // namespace platform

class HVProductCartDelegate {
public:
    virtual ~HVProductCartDelegate() = default;
    virtual void addProductToCartWithPickUpSelected(bool pickUpSelected) = 0;
    virtual void purchaseProductWithPickUpSelected(bool pickUpSelected) = 0;
    // The store list for a pick-up; the product page's availability part answers it.
    virtual void selectPickUpAtStore() {}
};

class HVProductCart : public platform::View {
public:
    static constexpr const char* kNibName = "HVProductCart";
    static constexpr double kRadioRowHeight = 44;
    static constexpr double kButtonsHeight = 64;
    static constexpr double kSlideSeconds = 0.5;

    // As loaded from its nib: as wide as the application's first window.
    static std::shared_ptr<HVProductCart> loadFromNib();
    explicit HVProductCart(const platform::Rect& frame);
    std::string className() const override { return "HVProductCart"; }

    void setDelegate(std::weak_ptr<HVProductCartDelegate> delegate) { m_delegate = std::move(delegate); }
    // Radio strip with the buttons under it; answers the radio strip's height.
    double setupForProduct();
    // The buttons alone; answers their height.
    double disablePickupAndPayOnlineButtons();
    void disablePickUpAtStore();
    void disableOnlinePurchase();

    void radioSelected(platform::Button& sender);
    void addToCartAction();
    void checkOutNowAction();
    // While a check-out waits for its hand-off, check out now shows it and takes no taps.
    void setCheckingOut(bool waiting);

    void setFrame(const platform::Rect& frame) override;

    bool isExpanded() const { return m_isExpanded; }
    bool hasSelected() const { return m_hasSelected; }
    const std::shared_ptr<platform::Button>& pickUpBtn() const { return m_pickUpBtn; }
    const std::shared_ptr<platform::Button>& payOnlineBtn() const { return m_payOnlineBtn; }
    const std::shared_ptr<platform::ImageView>& pickUpImageView() const { return m_pickUpImageView; }
    const std::shared_ptr<platform::ImageView>& payOnlineImageView() const { return m_payOnlineImageView; }
    const std::shared_ptr<platform::View>& pickUpViewContainer() const { return m_pickUpViewContainer; }
    const std::shared_ptr<platform::View>& payOnlineContainer() const { return m_payOnlineContainer; }
    const std::shared_ptr<platform::View>& radioButtonsContainer() const { return m_radioButtonsContainer; }
    const std::shared_ptr<platform::View>& buttonsContainer() const { return m_buttonsContainer; }
    const std::shared_ptr<platform::Button>& addToCartBtn() const { return m_addToCartBtn; }
    const std::shared_ptr<HVCheckoutButton>& checkOutNowBtn() const { return m_checkOutNowBtn; }

private:
    void awakeFromNib();
    void slideTo(double y);

    std::weak_ptr<HVProductCartDelegate> m_delegate;
    std::shared_ptr<platform::Button> m_pickUpBtn;
    std::shared_ptr<platform::Button> m_payOnlineBtn;
    std::shared_ptr<platform::ImageView> m_pickUpImageView;
    std::shared_ptr<platform::ImageView> m_payOnlineImageView;
    std::shared_ptr<platform::View> m_pickUpViewContainer;
    std::shared_ptr<platform::View> m_payOnlineContainer;
    std::shared_ptr<platform::View> m_radioButtonsContainer;
    std::shared_ptr<platform::View> m_buttonsContainer;
    std::shared_ptr<platform::Button> m_addToCartBtn;
    std::shared_ptr<HVCheckoutButton> m_checkOutNowBtn;
    std::vector<std::shared_ptr<platform::Button>> m_radioBtns;
    bool m_isExpanded = false;
    bool m_hasSelected = false;
};
