#pragma once
// The "ABOUT" screen the drawer opens: the application's version and three sections of which at most
// one is open: the privacy policy and the terms and conditions (HTML fetched from the services, shown
// inert with the style sheet "format.css" of the resources; links handed to the URL opener), and the
// feedback section whose three rows each start a pre-addressed mail (addresses from the bundle's
// Info). Its views come from the nib "HVAboutVC~iphone".
//
// When a legal text is refused because the sign-in is no longer accepted (code -1012, or a 401 that
// reached the screen: only a guest gets one), the sign-in screen is pushed in its re-authentication
// layout; once the customer is signed in the screen pops back to itself and fetches the text again.
#include "shell/HVNavigationHooks.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/net/HttpMessage.h"
#include "platform/net/NetError.h"
#include "platform/services/MailComposer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Button;
class Label;
class LayoutConstraint;
class View;
} // namespace platform
class HVPlusMinusView;

class HVAboutVC_iphone : public platform::ViewController,
                         public platform::WebViewDelegate,
                         public HVDismissing {
public:
    static constexpr const char* kNibName = "HVAboutVC~iphone";
    static constexpr const char* kTitle = "ABOUT";
    static constexpr double kShortScreenHeight = 568;
    static constexpr double kAnimationDuration = 0.25;
    // The style sheet laid in front of the page's <title>: the resource "format" of type "css".
    static constexpr const char* kStyleSheetName = "format";
    static constexpr const char* kStyleSheetType = "css";
    // The Info settings naming the three feedback mailboxes.
    static constexpr const char* kAppFeedbackAddressKey = "HVFeedbackAppAddress";
    static constexpr const char* kOrderInquiryAddressKey = "HVFeedbackOrderAddress";
    static constexpr const char* kStoreFeedbackAddressKey = "HVFeedbackStoreAddress";

    // init: titled, its view loaded from the nib, the version shown, every section closed.
    static std::shared_ptr<HVAboutVC_iphone> create();
    HVAboutVC_iphone();
    ~HVAboutVC_iphone() override;

    // Outlets (null before the view loads).
    const std::shared_ptr<platform::View>& aboutMainView() const { return m_aboutMainView; }
    const std::shared_ptr<platform::Label>& aboutTitleLabel() const { return m_aboutTitleLabel; }
    const std::shared_ptr<platform::Label>& aboutVersionLabel() const { return m_aboutVersionLabel; }
    const std::shared_ptr<platform::View>& aboutCopyrightLabel() const { return m_aboutCopyrightLabel; }
    const std::shared_ptr<platform::View>& privacyPolicyTitleView() const { return m_privacyPolicyTitleView; }
    const std::shared_ptr<platform::View>& termsAndConditionsTitleView() const {
        return m_termsAndConditionsTitleView;
    }
    const std::shared_ptr<platform::View>& sendFeedBackTitleView() const { return m_sendFeedBackTitleView; }
    const std::shared_ptr<platform::WebView>& privacyPolicyWebView() const { return m_privacyPolicyWebView; }
    const std::shared_ptr<platform::WebView>& termsAndConditionsWebView() const {
        return m_termsAndConditionsWebView;
    }
    const std::shared_ptr<platform::LayoutConstraint>& privacyPolicyTopConstraint() const {
        return m_privacyPolicyTopConstraint;
    }
    const std::shared_ptr<platform::LayoutConstraint>& privacyPolicyHeightConstraint() const {
        return m_privacyPolicyHeightConstraint;
    }
    const std::shared_ptr<platform::LayoutConstraint>& termsAndConditionsHeightConstraint() const {
        return m_termsAndConditionsHeightConstraint;
    }
    const std::shared_ptr<platform::LayoutConstraint>& sendFeedBackHeightConstraint() const {
        return m_sendFeedBackHeightConstraint;
    }
    const std::shared_ptr<platform::View>& sendFeedBackView() const { return m_sendFeedBackView; }
    const std::shared_ptr<platform::View>& aboutOurAppTitleView() const { return m_aboutOurAppTitleView; }
    const std::shared_ptr<platform::View>& aboutYourOrderTitleView() const {
        return m_aboutYourOrderTitleView;
    }
    const std::shared_ptr<platform::View>& aboutAStore() const { return m_aboutAStore; }
    std::shared_ptr<platform::Button> hiddenButton() const { return m_hiddenButton.lock(); }
    const std::shared_ptr<HVPlusMinusView>& privacyPolicyPMView() const { return m_privacyPolicyPMView; }
    const std::shared_ptr<HVPlusMinusView>& termsAndConditionsPMView() const {
        return m_termsAndConditionsPMView;
    }
    const std::shared_ptr<HVPlusMinusView>& sendFeedBackPMView() const { return m_sendFeedBackPMView; }

    // State.
    const std::shared_ptr<platform::ViewController>& signInVC() const { return m_signInVC; }
    const std::shared_ptr<platform::MailComposer>& mailComposeVC() const { return m_mailComposeVC; }
    double privacyPolicyClosedConstraint() const { return m_privacyPolicyClosedConstraint; }
    double sendFeedbacktotalOpenHeight() const { return m_sendFeedbacktotalOpenHeight; }
    bool privacyPolicyOpen() const { return m_privacyPolicyOpen; }
    bool termsAndConditionsOpen() const { return m_termsAndConditionsOpen; }
    bool sendFeedbackOpen() const { return m_sendFeedbackOpen; }
    bool privacyPolicyLoaded() const { return m_privacyPolicyLoaded; }
    bool termsAndConditionsLoaded() const { return m_termsAndConditionsLoaded; }

    // The nib's actions.
    void onPrivacyPolicy();
    void onTermsAndConditions();
    void onSendFeedback();
    void onAboutOurAppAction();
    void onAboutYourOrder();
    void onAboutAStore();
    void onHiddenButtonAction();
    // Opens the terms at the next appearance.
    void openTermsAndConditions() { m_preOpenTermsAndConditions = true; }
    // Starts a mail with one subject, a plain-text body and its recipients; nothing is shown when no
    // mail program can take it.
    void sendEmailTitle(const std::string& subject, const std::string& body,
                        const std::vector<std::string>& recipients);
    void mailComposeControllerDidFinish(platform::MailComposeResult result,
                                        const std::optional<std::string>& error);
    void animateAction();

    // WebViewDelegate: a tapped link goes to the URL opener and the page stays.
    bool webViewShouldStartLoadWithRequest(platform::WebView& webView, const std::string& url,
                                           platform::WebViewNavigationType type) override;
    void webViewDidStartLoad(platform::WebView& webView) override;

    // HVDismissing: the fade pop.
    void willDismiss() override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    enum class LegalText { PrivacyPolicy, TermsAndConditions };
    struct Section;

    void takeOutlets();
    void connectActions();
    Section section(LegalText text);
    double legalOpenHeight(LegalText text) const;
    void closeSection(const std::shared_ptr<HVPlusMinusView>& indicator,
                      const std::shared_ptr<platform::LayoutConstraint>& height, const platform::View* header,
                      bool& open);
    void toggleLegalText(LegalText text);
    void requestLegalText(LegalText text, bool afterSignIn);
    void legalTextArrived(LegalText text, const std::string& html);
    void legalTextFailed(const std::optional<platform::NetError>& error,
                         const std::optional<platform::HttpResponse>& response);
    void onSignIn();
    void showActivityIndicator();
    static void removeActivityIndicator();
    std::string feedbackAddress(const char* key) const;

    std::shared_ptr<platform::View> m_aboutMainView;
    std::shared_ptr<platform::Label> m_aboutTitleLabel;
    std::shared_ptr<platform::Label> m_aboutVersionLabel;
    std::shared_ptr<platform::View> m_aboutCopyrightLabel;
    std::shared_ptr<platform::View> m_privacyPolicyTitleView;
    std::shared_ptr<platform::View> m_termsAndConditionsTitleView;
    std::shared_ptr<platform::View> m_sendFeedBackTitleView;
    std::shared_ptr<platform::WebView> m_privacyPolicyWebView;
    std::shared_ptr<platform::WebView> m_termsAndConditionsWebView;
    std::weak_ptr<platform::View> m_privacyPolicyPMContainerView;
    std::weak_ptr<platform::View> m_termsAndConditionPMContainerView;
    std::weak_ptr<platform::View> m_sendFeedBackPMContainerView;
    std::shared_ptr<platform::LayoutConstraint> m_privacyPolicyTopConstraint;
    std::shared_ptr<platform::LayoutConstraint> m_privacyPolicyHeightConstraint;
    std::shared_ptr<platform::LayoutConstraint> m_termsAndConditionsHeightConstraint;
    std::shared_ptr<platform::LayoutConstraint> m_sendFeedBackHeightConstraint;
    std::shared_ptr<platform::View> m_sendFeedBackView;
    std::shared_ptr<platform::View> m_aboutOurAppTitleView;
    std::shared_ptr<platform::View> m_aboutYourOrderTitleView;
    std::shared_ptr<platform::View> m_aboutAStore;
    std::weak_ptr<platform::Button> m_hiddenButton;

    std::shared_ptr<HVPlusMinusView> m_privacyPolicyPMView;
    std::shared_ptr<HVPlusMinusView> m_termsAndConditionsPMView;
    std::shared_ptr<HVPlusMinusView> m_sendFeedBackPMView;
    std::shared_ptr<platform::ViewController> m_signInVC;
    std::shared_ptr<platform::MailComposer> m_mailComposeVC;
    double m_privacyPolicyClosedConstraint = 0;
    double m_sendFeedbacktotalOpenHeight = 0;
    bool m_privacyPolicyOpen = false;
    bool m_termsAndConditionsOpen = false;
    bool m_sendFeedbackOpen = false;
    bool m_privacyPolicyLoaded = false;
    bool m_termsAndConditionsLoaded = false;
    bool m_preOpenTermsAndConditions = false;
    platform::ObserverToken m_signInObserver;
};
