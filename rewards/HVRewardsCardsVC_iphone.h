#pragma once
// The membership card ("MEMBERSHIP CARD") of a Basic or Pro member: the tier's card with the number
// in groups and its Code 128 barcode, and below it either the invitation to unlock the trade-credit
// card or, once a PIN is stored for the member, the trade-credit panel (the PIN masked, the balance,
// the trade-credit number and its barcode). Unlocking turns the card over, slides in four one-character
// PIN fields and sends the PIN with "GetLoyaltyCard". The PIN and the trade-credit number live only in
// the secret store (through User); they leave the labels and fields whenever the panel is hidden or
// the screen is left.
#include "shell/HVNavigationHooks.h"
#include "shell/widgets/SolidoBoldTextField.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
struct HttpResponse;
class Button;
class ImageView;
class Label;
class LayoutConstraint;
class ScrollView;
class Toolbar;
class View;
} // namespace platform

class HVRewardsCardsVC_iphone : public platform::ViewController,
                                public platform::TextFieldDelegate,
                                public platform::AlertViewDelegate,
                                public SolidoBoldTextFieldDelegate,
                                public HVNavBarBackHandling {
public:
    static constexpr const char* kSceneName = "HVRewardsCardsVC_iphone";
    static constexpr const char* kNoPINSegue = "Card To Don't Have PIN Segue";
    static constexpr const char* kIncorrectPINTitle = "Sorry, your PIN is incorrect";
    // Shown when a failed check carries no "x-error-message" of its own.
    static constexpr const char* kUnverifiedPINMessage = "Unable to verify your PIN.";
    static constexpr int kHidePINAlertTag = 1000;
    static constexpr double kKeyboardScrollY = 138;
    static constexpr double kLayoutDuration = 0.25;
    static constexpr double kFadeDuration = 0.4;
    static constexpr double kFlipDuration = 0.5;
    static constexpr const char* kMaskedPIN = "\u2022\u2022\u2022\u2022";

    static std::shared_ptr<HVRewardsCardsVC_iphone> create();
    HVRewardsCardsVC_iphone();
    ~HVRewardsCardsVC_iphone() override;
    std::string className() const override { return "HVRewardsCardsVC_iphone"; }

    // The card number as the card shows it: blanks after the third, sixth and ninth character when it
    // has 12 characters or more; shorter numbers as they are.
    static std::string groupedCardNumber(const std::string& number);

    // Actions.
    void handleNavBarBack() override;
    void onEnterPINAction();
    void onPINEntry();
    void hideKeyboard();
    void animateAction();
    void onDeleteStoredPIN();
    void onNoPINAction();
    void keyboardDidShow(const platform::Notification& notification);
    void keyboardDidHide() {}
    void onMembershipCard() {}
    void pickNext();
    void pickPrevious();
    // The trade-credit PIN shows in clear only while the member holds the reveal button down.
    void revealPIN(bool revealed);

    // Text fields.
    bool textFieldShouldBeginEditing(platform::TextField& textField) override;
    bool textFieldShouldChangeCharactersInRange(platform::TextField& textField,
                                                platform::CharacterRange range,
                                                const std::string& replacement) override;
    bool textFieldShouldReturn(platform::TextField&) override { return true; }
    void textFieldDidDelete() override;
    void alertViewDidDismissWithButtonIndex(platform::AlertView& alertView, int buttonIndex) override;

    // State, for tests.
    bool enteringPIN() const { return m_enteringPIN; }
    bool comingBackFromSubview() const { return m_comingBackFromSubview; }
    bool requestInFlight() const { return m_requestInFlight; }
    bool pinRevealed() const { return m_pinRevealed; }

    // Views (null before the view loads).
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return m_scrollView; }
    const std::shared_ptr<platform::LayoutConstraint>& scrollViewBottomConstraint() const {
        return m_scrollViewBottomConstraint;
    }
    const std::shared_ptr<platform::View>& membershipCardFrontView() const {
        return m_membershipCardFrontView;
    }
    const std::shared_ptr<platform::View>& membershipCardBackView() const { return m_membershipCardBackView; }
    const std::shared_ptr<platform::ImageView>& lumoraRewardsCardImageView() const {
        return m_lumoraRewardsCardImageView;
    }
    const std::shared_ptr<platform::Label>& memberNumberLabel() const { return m_memberNumberLabel; }
    const std::shared_ptr<platform::Label>& memberTypeLabel() const { return m_memberTypeLabel; }
    const std::shared_ptr<platform::LayoutConstraint>& memberTypeLabelConstraint() const {
        return m_memberTypeLabelConstraint;
    }
    const std::shared_ptr<platform::Label>& memberLabel() const { return m_memberLabel; }
    const std::shared_ptr<platform::LayoutConstraint>& memberLabelWidthConstraint() const {
        return m_memberLabelWidthConstraint;
    }
    const std::shared_ptr<platform::View>& memeberBarCodeView() const { return m_memeberBarCodeView; }
    const std::shared_ptr<platform::LayoutConstraint>& memberBarCodeViewCenterXConstraint() const {
        return m_memberBarCodeViewCenterXConstraint;
    }
    const std::shared_ptr<platform::ImageView>& memberBarcodeImageView() const {
        return m_memberBarcodeImageView;
    }
    const std::shared_ptr<platform::View>& pinEntryForumView() const { return m_pinEntryForumView; }
    const std::shared_ptr<platform::LayoutConstraint>& pinEntryForumViewLeadingConstraint() const {
        return m_pinEntryForumViewLeadingConstraint;
    }
    // Field 0 is the first PIN field.
    const std::shared_ptr<SolidoBoldTextField>& pinField(int index) const {
        return m_pinFields[static_cast<std::size_t>(index)];
    }
    const std::shared_ptr<platform::View>& enterPINView() const { return m_enterPINView; }
    const std::shared_ptr<platform::LayoutConstraint>& enterPINViewBottomConstraint() const {
        return m_enterPINViewBottomConstraint;
    }
    const std::shared_ptr<platform::View>& tradeCreditView() const { return m_tradeCreditView; }
    const std::shared_ptr<platform::LayoutConstraint>& tradeCreditViewBottomConstraint() const {
        return m_tradeCreditViewBottomConstraint;
    }
    const std::shared_ptr<platform::Label>& pinValueLabel() const { return m_pinValueLabel; }
    const std::shared_ptr<platform::Label>& creditValueLabel() const { return m_creditValueLabel; }
    const std::shared_ptr<platform::View>& creditBarCodeView() const { return m_creditBarCodeView; }
    const std::shared_ptr<platform::ImageView>& creditBarCodeImageView() const {
        return m_creditBarCodeImageView;
    }
    const std::shared_ptr<platform::Label>& creditNumberLabel() const { return m_creditNumberLabel; }
    // The buttons by their action's name ("onEnterPINAction", "onDeleteStoredPIN", "onNoPINAction",
    // "revealPIN"); null for another name.
    std::shared_ptr<platform::Button> buttonForAction(const std::string& action) const;
    // The keyboard's toolbar (Cancel, Done) once PIN entry has started.
    const std::shared_ptr<platform::Toolbar>& pinToolbar() const { return m_pinToolbar; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    // HVRewardsCardsVC_iphoneViews.cpp
    void buildViews();
    void buildCard();
    void buildPINForm();
    void buildEnterPINPanel();
    void buildTradeCreditPanel();
    void layoutPage();
    std::shared_ptr<platform::Button> addButton(const std::shared_ptr<platform::View>& host,
                                                const std::shared_ptr<platform::Button>& button,
                                                const std::string& action,
                                                void (HVRewardsCardsVC_iphone::*method)());

    // HVRewardsCardsVC_iphone.cpp
    void fillCard();
    void placePanels();
    void showCardFront();
    void observeKeyboard();
    void stopObservingKeyboard();
    void emptyPINFields();
    void showCarets();
    void scrollToTop();
    void showTradeCredit(const std::string& pin, double credit, const std::string& svsNumber);
    void clearTradeCreditTexts();
    void pinAccepted(const std::string& pin, const platform::Json& answer);
    void pinRefused(const std::optional<platform::HttpResponse>& response, const std::string& description);
    int editingFieldIndex() const;
    std::weak_ptr<HVRewardsCardsVC_iphone> weakSelf();

    bool m_enteringPIN = false;
    bool m_comingBackFromSubview = false;
    bool m_backSpacePressed = false;
    bool m_requestInFlight = false;
    bool m_pinRevealed = false;
    std::vector<platform::ObserverToken> m_keyboardObservers;

    std::shared_ptr<platform::ScrollView> m_scrollView;
    std::shared_ptr<platform::LayoutConstraint> m_scrollViewBottomConstraint;
    std::shared_ptr<platform::View> m_contentView;
    std::shared_ptr<platform::View> m_membershipCardFrontView;
    std::shared_ptr<platform::View> m_membershipCardBackView;
    std::shared_ptr<platform::ImageView> m_lumoraRewardsCardImageView;
    std::shared_ptr<platform::Label> m_memberNumberLabel;
    std::shared_ptr<platform::View> m_memberLevelView;
    std::shared_ptr<platform::Label> m_memberTypeLabel;
    std::shared_ptr<platform::LayoutConstraint> m_memberTypeLabelConstraint;
    std::shared_ptr<platform::Label> m_memberLabel;
    std::shared_ptr<platform::LayoutConstraint> m_memberLabelWidthConstraint;
    std::shared_ptr<platform::View> m_memeberBarCodeView;
    std::shared_ptr<platform::LayoutConstraint> m_memberBarCodeViewCenterXConstraint;
    std::shared_ptr<platform::ImageView> m_memberBarcodeImageView;
    std::shared_ptr<platform::View> m_pinEntryForumView;
    std::shared_ptr<platform::LayoutConstraint> m_pinEntryForumViewLeadingConstraint;
    std::array<std::shared_ptr<SolidoBoldTextField>, 4> m_pinFields;
    std::shared_ptr<platform::View> m_panelsView;
    std::shared_ptr<platform::View> m_enterPINView;
    std::shared_ptr<platform::LayoutConstraint> m_enterPINViewBottomConstraint;
    std::shared_ptr<platform::View> m_tradeCreditView;
    std::shared_ptr<platform::LayoutConstraint> m_tradeCreditViewBottomConstraint;
    std::shared_ptr<platform::Label> m_pinTitleLabel;
    std::shared_ptr<platform::Label> m_creditTitleLabel;
    std::shared_ptr<platform::Label> m_pinValueLabel;
    std::shared_ptr<platform::Label> m_creditValueLabel;
    std::shared_ptr<platform::View> m_creditBarCodeView;
    std::shared_ptr<platform::ImageView> m_creditBarCodeImageView;
    std::shared_ptr<platform::Label> m_creditNumberLabel;
    std::shared_ptr<platform::Toolbar> m_pinToolbar;
    std::map<std::string, std::shared_ptr<platform::Button>> m_buttons;
};
