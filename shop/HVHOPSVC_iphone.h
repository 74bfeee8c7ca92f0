#pragma once
// Hold in store: one store is asked to put one product aside for the customer. Three panes slide
// sideways on one screen: YOUR DETAILS (first and last name, e-mail, phone; prefilled for a
// signed-in member), HOLD SUMMARY (the details read back with the store's card and the send
// button) and REQUEST SUBMITTED (the confirmation, with the store's phone number and directions).
// The request is "SetHoldProduct" for a quantity of 1; nothing is paid and nothing enters the cart.
// Made in code with initWithStore and pushed by the product page; the pick-up store list has the
// scene registry make it and hands it the store through HVHoldInStoreLinking. The views of its
// interface file "HVHOPSVC~iphone" are built by the screen itself.
#include "shell/HVHoldInStoreLinking.h"
#include "shell/HVNavigationHooks.h"
#include "shell/widgets/HVTapGuard.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Button;
class ImageView;
class Label;
class LayoutConstraint;
class ScrollView;
class Toolbar;
class View;
} // namespace platform
class HVStoreView;
class Product;
class ProductVariant;
class Store;

class HVHOPSVC_iphone : public platform::ViewController,
                        public platform::TextFieldDelegate,
                        public platform::AlertViewDelegate,
                        public HVNavBarBackHandling,
                        public HVHoldInStoreLinking {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr const char* kStoryboard = HVHoldInStoreLinking::kStoryboard;
    static constexpr const char* kIdentifier = HVHoldInStoreLinking::kIdentifier;
    static constexpr const char* kNibName = "HVHOPSVC~iphone";

    static constexpr const char* kDetailsTitle = "YOUR DETAILS";
    static constexpr const char* kSummaryTitle = "HOLD SUMMARY";
    static constexpr const char* kSubmittedTitle = "REQUEST SUBMITTED";
    static constexpr const char* kPleaseHoldText = "Please hold this product for:";
    static constexpr const char* kErrorTitle = "Error";
    static constexpr const char* kAllFieldsRequired = "All fields are required.";
    static constexpr const char* kInvalidPhone = "Invalid phone number.";
    static constexpr const char* kInvalidEmail = "Invalid email.";
    static constexpr const char* kHoldFailed = "Unable to hold product";
    static constexpr const char* kCallTitle = "Call Store?";
    static constexpr const char* kDirectionsTitle = "Get Directions";
    static constexpr const char* kDirectionsMessage = "Launch Maps for directions?";
    static constexpr const char* kDirectionsText = "GET DIRECTIONS";
    static constexpr int kCallTag = 100;
    static constexpr int kDirectionsTag = 101;
    static constexpr std::size_t kShopTabIndex = 1;

    // The scroll area's distance from the bottom while the keyboard is up: for the phone field
    // (whose keyboard carries a bar), and for the others.
    static constexpr double kPhoneKeyboardInset = 260;
    static constexpr double kKeyboardInset = 216;
    static constexpr double kSlideDuration = 0.25;
    static constexpr double kContinueDuration = 0.5;

    // init: the screen for the signed-in member's home store, when there is one.
    static std::shared_ptr<HVHOPSVC_iphone> create();
    // init, then the store (replacing the home store, also when null), the product and the
    // variant of that condition (1 New, 2 Pre-Owned), and the product summary.
    static std::shared_ptr<HVHOPSVC_iphone> initWithStore(const std::shared_ptr<Store>& store,
                                                          const std::shared_ptr<Product>& product,
                                                          int condition);
    // HVHoldInStoreLinking: what initWithStore sets after init.
    void setHold(const std::shared_ptr<Store>& store, const std::shared_ptr<Product>& product,
                 int condition) override;
    explicit HVHOPSVC_iphone(Private);
    ~HVHOPSVC_iphone() override;
    std::string className() const override { return "HVHOPSVC_iphone"; }

    // The checks of the form, in their order; the first failing one's message, or "" when all pass.
    static std::string validationMessage(const std::string& firstName, const std::string& lastName,
                                         const std::string& email, const std::string& phone);
    // "(541)555-0142": the confirmation's form, without a blank after the bracket.
    static std::string compactPhoneNumber(const std::string& phone);
    // The platforms line of the product summary: "", "for PX5" or "for PX5, Orbit".
    static std::string consoleLine(const std::vector<std::string>& platforms);

    // Actions (each but onStoreTapGesture writes its breadcrumb first).
    void onContinueAction();
    void onFinishedAction();
    void onCancelAction();
    void onContinueShoppingAction();
    void hideKeyboard();
    void onTextFieldEditing();
    void onStoreTapGesture(int tag);
    // HVNavBarBackHandling.
    void handleNavBarBack() override;

    // Steps.
    void checkTextFieldState();
    void setContinueButtonActive();
    void setContinueButtonInActive();
    void loadConfirmInformationView();
    void holdProduct();
    void loadRequestSentView();
    void animateAction();
    void keyboardDidShow();
    void keyboardDidHide();

    // State.
    const std::shared_ptr<Store>& store() const { return m_store; }
    const std::shared_ptr<Product>& product() const { return m_product; }
    const std::shared_ptr<ProductVariant>& productVariant() const { return m_productVariant; }
    bool userInformationOpen() const { return m_userInformationOpen; }
    bool confirmInformationOpen() const { return m_confirmInformationOpen; }
    bool requestSentOpen() const { return m_requestSentOpen; }
    bool buttonPressed() const { return m_tapGuard.pressed(); }

    // Views of the interface file.
    const std::shared_ptr<platform::ScrollView>& hopsScrollView() const { return m_hopsScrollView; }
    const std::shared_ptr<platform::LayoutConstraint>& hopsScrollViewBottomConstraint() const {
        return m_hopsScrollViewBottomConstraint;
    }
    const std::shared_ptr<platform::View>& contentView() const { return m_contentView; }
    const std::shared_ptr<platform::ImageView>& productImage() const { return m_productImage; }
    const std::shared_ptr<platform::Label>& productTitle() const { return m_productTitle; }
    const std::shared_ptr<platform::Label>& productConsole() const { return m_productConsole; }
    const std::shared_ptr<platform::Label>& productType() const { return m_productType; }
    const std::shared_ptr<platform::Label>& productPrice() const { return m_productPrice; }
    const std::shared_ptr<platform::View>& userInputView() const { return m_userInputView; }
    const std::shared_ptr<platform::LayoutConstraint>& userInputLeftConstraint() const {
        return m_userInputLeftConstraint;
    }
    const std::shared_ptr<platform::Label>& pleaseHoldLabel() const { return m_pleaseHoldLabel; }
    const std::shared_ptr<platform::TextField>& firstNameTextField() const { return m_firstNameTextField; }
    const std::shared_ptr<platform::TextField>& lastNameTextField() const { return m_lastNameTextField; }
    const std::shared_ptr<platform::TextField>& emailTextField() const { return m_emailTextField; }
    const std::shared_ptr<platform::TextField>& phoneNumberTextField() const {
        return m_phoneNumberTextField;
    }
    const std::shared_ptr<platform::Button>& continueBtn() const { return m_continueBtn; }
    const std::shared_ptr<platform::Button>& cancelBtn() const { return m_cancelBtn; }
    const std::shared_ptr<platform::View>& confirmInformationView() const { return m_confirmInformationView; }
    const std::shared_ptr<platform::LayoutConstraint>& confirmInformationLeftConstraint() const {
        return m_confirmInformationLeftConstraint;
    }
    const std::shared_ptr<platform::View>& selectedStoreView() const { return m_selectedStoreView; }
    const std::shared_ptr<platform::Label>& usersNameLabel() const { return m_usersNameLabel; }
    const std::shared_ptr<platform::Label>& userEmailLabel() const { return m_userEmailLabel; }
    const std::shared_ptr<platform::Label>& userPhoneNumberLabel() const { return m_userPhoneNumberLabel; }
    const std::shared_ptr<platform::Button>& finishedBtn() const { return m_finishedBtn; }
    const std::shared_ptr<platform::View>& requstSentView() const { return m_requstSentView; }
    const std::shared_ptr<platform::LayoutConstraint>& requestSentViewleftConstraint() const {
        return m_requestSentViewleftConstraint;
    }
    const std::shared_ptr<platform::View>& requestSelectedStoreView() const {
        return m_requestSelectedStoreView;
    }
    const std::shared_ptr<platform::Label>& requestUserNameLabel() const { return m_requestUserNameLabel; }
    const std::shared_ptr<platform::Label>& requestUserEmailLabel() const { return m_requestUserEmailLabel; }
    const std::shared_ptr<platform::Label>& requestUserPhoneNumberLabel() const {
        return m_requestUserPhoneNumberLabel;
    }
    const std::shared_ptr<platform::Button>& continueShoppingBtn() const { return m_continueShoppingBtn; }
    const std::shared_ptr<platform::Toolbar>& keyboardToolbar() const { return m_keyboardToolbar; }

protected:
    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    // TextFieldDelegate
    void textFieldDidBeginEditing(platform::TextField& field) override;
    void textFieldDidEndEditing(platform::TextField& field) override;
    bool textFieldShouldReturn(platform::TextField& field) override;
    bool textFieldShouldChangeCharactersInRange(platform::TextField& field, platform::CharacterRange range,
                                                const std::string& replacement) override;
    // AlertViewDelegate: the call and directions questions.
    void alertViewDidDismissWithButtonIndex(platform::AlertView& alert, int buttonIndex) override;

    void init();
    void fillProductSummary(int condition);
    std::shared_ptr<HVHOPSVC_iphone> self();
    void buildViews();
    void buildProductSummary();
    void buildDetailsPane();
    void buildSummaryPane();
    void buildSubmittedPane();
    void wireActions();
    void layoutScreen();
    // Pane positions for the pane that shows.
    void placePanes();
    // A store card of the screen's width in `host` (replacing one put there before); null without a store.
    std::shared_ptr<HVStoreView> addStoreCard(const std::shared_ptr<platform::View>& host);
    void scrollToEditingField();
    void showError(const std::string& message);
    std::vector<std::shared_ptr<platform::TextField>> fields() const;

    std::shared_ptr<Store> m_store;
    std::shared_ptr<Product> m_product;
    std::shared_ptr<ProductVariant> m_productVariant;
    bool m_userInformationOpen = true;
    bool m_confirmInformationOpen = false;
    bool m_requestSentOpen = false;
    HVTapGuard m_tapGuard;
    std::vector<platform::ObserverToken> m_observers;

    std::shared_ptr<platform::ScrollView> m_hopsScrollView;
    std::shared_ptr<platform::LayoutConstraint> m_hopsScrollViewBottomConstraint;
    std::shared_ptr<platform::View> m_contentView;
    std::shared_ptr<platform::LayoutConstraint> m_contentViewHeightConstraint;
    std::shared_ptr<platform::View> m_selectedProductView;
    std::shared_ptr<platform::ImageView> m_productImage;
    std::shared_ptr<platform::Label> m_productTitle;
    std::shared_ptr<platform::Label> m_productConsole;
    std::shared_ptr<platform::Label> m_productType;
    std::shared_ptr<platform::Label> m_productPrice;

    std::shared_ptr<platform::View> m_userInputView;
    std::shared_ptr<platform::LayoutConstraint> m_userInputLeftConstraint;
    std::shared_ptr<platform::Label> m_pleaseHoldLabel;
    std::shared_ptr<platform::TextField> m_firstNameTextField;
    std::shared_ptr<platform::TextField> m_lastNameTextField;
    std::shared_ptr<platform::TextField> m_emailTextField;
    std::shared_ptr<platform::TextField> m_phoneNumberTextField;
    std::shared_ptr<platform::Button> m_continueBtn;
    std::shared_ptr<platform::Button> m_cancelBtn;
    std::shared_ptr<platform::Toolbar> m_keyboardToolbar;

    std::shared_ptr<platform::View> m_confirmInformationView;
    std::shared_ptr<platform::LayoutConstraint> m_confirmInformationLeftConstraint;
    std::shared_ptr<platform::Label> m_summaryHeading;
    std::shared_ptr<platform::View> m_selectedStoreView;
    std::shared_ptr<platform::View> m_userDetailsView;
    std::shared_ptr<platform::Label> m_usersNameLabel;
    std::shared_ptr<platform::Label> m_userEmailLabel;
    std::shared_ptr<platform::Label> m_userPhoneNumberLabel;
    std::shared_ptr<platform::Button> m_finishedBtn;
    std::shared_ptr<platform::Button> m_summaryCancelBtn;

    std::shared_ptr<platform::View> m_requstSentView;
    std::shared_ptr<platform::LayoutConstraint> m_requestSentViewleftConstraint;
    std::shared_ptr<platform::Label> m_submittedHeading;
    std::shared_ptr<platform::Label> m_submittedText;
    std::shared_ptr<platform::View> m_requestSelectedStoreView;
    std::shared_ptr<platform::View> m_requestUsersInformationView;
    std::shared_ptr<platform::Label> m_requestUserNameLabel;
    std::shared_ptr<platform::Label> m_requestUserEmailLabel;
    std::shared_ptr<platform::Label> m_requestUserPhoneNumberLabel;
    std::shared_ptr<platform::Button> m_continueShoppingBtn;
};
