/*
 * Runs the About screen: a version label, two legal sections whose HTML comes from ServiceFacade,
 * and a feedback section whose rows start an email. Each section opens and closes by changing
 * layout constraint constants and then animating a layout pass, and opening one section closes the
 * others. A shared top constraint is set to 0 while a legal text opens and goes back to its
 * starting value when the sections close. viewDidLoad and the callbacks capture the screen weakly
 * through shared_from_this, so the screen must be owned by a shared_ptr first. A refused
 * legal-text request pushes a sign-in screen, and the sign-in notification then asks again for the
 * open section's text.
 */
#include "shell/HVAboutVC_iphone.h"

#include "core/service/AnalyticsEventFactory.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "shell/HVAboutVC_iphoneNib.h"
#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVActivityIndicator.h"
#include "shell/widgets/HVControl.h"
#include "shell/widgets/HVPlusMinusView.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"
#include "platform/services/URLOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/ViewAnimator.h"

#include <nlohmann/json.hpp>

using platform::LayoutConstraint;

namespace {

// Observed from viewDidLoad; on sign-in, onSignIn fetches an open legal text that has not loaded
// yet.
constexpr const char* kSignInNotification = "user.onSignIn";

} // namespace

// One legal section's parts and flags.
struct HVAboutVC_iphone::Section {
    // Every member is a reference into the screen, so setting open or loaded through a Section
    // changes the screen's own flags. A Section is valid only while its screen lives.
    bool& open;
    bool& loaded;
    const std::shared_ptr<HVPlusMinusView>& indicator;
    const std::shared_ptr<LayoutConstraint>& height;
    const std::shared_ptr<platform::View>& header;
    const std::shared_ptr<platform::WebView>& webView;
};

std::shared_ptr<HVAboutVC_iphone> HVAboutVC_iphone::create() {
    auto screen = std::make_shared<HVAboutVC_iphone>();
    // The view is requested only after make_shared, which viewDidLoad needs: it calls
    // shared_from_this, which is valid only for a screen that a shared_ptr already owns.
    screen->view();
    return screen;
}

HVAboutVC_iphone::HVAboutVC_iphone() : platform::ViewController(kNibName) {
    navigationItem().setTitle(kTitle);
}

HVAboutVC_iphone::~HVAboutVC_iphone() = default;

// MARK: Loading

void HVAboutVC_iphone::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    // Outlets are copied before anything below reads them; with a view that is not the nib type,
    // every member stays null and each later use checks for that.
    takeOutlets();
    if (m_aboutVersionLabel)
        m_aboutVersionLabel->setText("Version: " + platform::Bundle::main().version());

    const std::pair<std::shared_ptr<HVPlusMinusView>*, std::weak_ptr<platform::View>*> indicators[] = {
        {&m_privacyPolicyPMView, &m_privacyPolicyPMContainerView},
        {&m_termsAndConditionsPMView, &m_termsAndConditionPMContainerView},
        {&m_sendFeedBackPMView, &m_sendFeedBackPMContainerView},
    };
    // Each plus/minus indicator takes its container's current size, or zero when the container is
    // gone. Each starts as a plus, matching the closed flags set below.
    for (auto [indicator, weakContainer] : indicators) {
        auto container = weakContainer->lock();
        const platform::Size size = container ? container->frame().size : platform::Size();
        *indicator = std::make_shared<HVPlusMinusView>(platform::Rect(0, 0, size.width, size.height));
        if (container)
            container->addSubview(*indicator);
        (*indicator)->makePlusNonAnimating();
    }

    if (m_privacyPolicyTopConstraint)
        m_privacyPolicyClosedConstraint = m_privacyPolicyTopConstraint->constant();
    m_privacyPolicyOpen = m_termsAndConditionsOpen = m_sendFeedbackOpen = false;
    m_privacyPolicyLoaded = m_termsAndConditionsLoaded = false;
    if (m_sendFeedBackView) {
        // The open height is the feedback view's y plus its header and three rows. With y at 300
        // and four 44-point parts it is 476; on a short screen with a 400-point main view, opening
        // feedback then lifts the top constraint by 76.
        m_sendFeedbacktotalOpenHeight = m_sendFeedBackView->frame().y();
        for (const auto& part :
             {m_sendFeedBackTitleView, m_aboutOurAppTitleView, m_aboutYourOrderTitleView, m_aboutAStore})
            m_sendFeedbacktotalOpenHeight += part ? part->frame().height() : 0;
    }
    connectActions();

    // The observer holds the screen weakly, so a sign-in after the screen is gone does nothing.
    std::weak_ptr<HVAboutVC_iphone> weakSelf = std::static_pointer_cast<HVAboutVC_iphone>(shared_from_this());
    m_signInObserver =
        platform::NotificationCenter::defaultCenter().addObserver(kSignInNotification, [weakSelf] {
            if (auto self = weakSelf.lock())
                self->onSignIn();
        });
}

void HVAboutVC_iphone::takeOutlets() {
    auto nib = std::dynamic_pointer_cast<HVAboutVC_iphoneNib>(view());
    if (!nib)
        return;
    const HVAboutVC_iphoneNib::Outlets& o = nib->outlets();
    m_aboutMainView = o.aboutMainView;
    m_aboutTitleLabel = o.aboutTitleLabel;
    m_aboutVersionLabel = o.aboutVersionLabel;
    m_aboutCopyrightLabel = o.aboutCopyrightLabel;
    m_privacyPolicyTitleView = o.privacyPolicyTitleView;
    m_termsAndConditionsTitleView = o.termsAndConditionsTitleView;
    m_sendFeedBackTitleView = o.sendFeedBackTitleView;
    m_privacyPolicyWebView = o.privacyPolicyWebView;
    m_termsAndConditionsWebView = o.termsAndConditionsWebView;
    m_privacyPolicyPMContainerView = o.privacyPolicyPMContainerView;
    m_termsAndConditionPMContainerView = o.termsAndConditionPMContainerView;
    m_sendFeedBackPMContainerView = o.sendFeedBackPMContainerView;
    m_privacyPolicyTopConstraint = o.privacyPolicyTopConstraint;
    m_privacyPolicyHeightConstraint = o.privacyPolicyHeightConstraint;
    m_termsAndConditionsHeightConstraint = o.termsAndConditionsHeightConstraint;
    m_sendFeedBackHeightConstraint = o.sendFeedBackHeightConstraint;
    m_sendFeedBackView = o.sendFeedBackView;
    m_aboutOurAppTitleView = o.aboutOurAppTitleView;
    m_aboutYourOrderTitleView = o.aboutYourOrderTitleView;
    m_aboutAStore = o.aboutAStore;
    m_hiddenButton = o.hiddenButton;
}

void HVAboutVC_iphone::connectActions() {
    auto nib = std::dynamic_pointer_cast<HVAboutVC_iphoneNib>(view());
    if (!nib)
        return;
    const HVAboutVC_iphoneNib::Outlets& o = nib->outlets();
    std::weak_ptr<HVAboutVC_iphone> weakSelf = std::static_pointer_cast<HVAboutVC_iphone>(shared_from_this());
    // The controls are read straight from the nib outlets; a control missing from the nib gets no
    // action.
    const std::pair<std::shared_ptr<platform::Control>, void (HVAboutVC_iphone::*)()> actions[] = {
        {o.privacyPolicyTitleView, &HVAboutVC_iphone::onPrivacyPolicy},
        {o.termsAndConditionsTitleView, &HVAboutVC_iphone::onTermsAndConditions},
        {o.sendFeedBackTitleView, &HVAboutVC_iphone::onSendFeedback},
        {o.aboutOurAppTitleView, &HVAboutVC_iphone::onAboutOurAppAction},
        {o.aboutYourOrderTitleView, &HVAboutVC_iphone::onAboutYourOrder},
        {o.aboutAStore, &HVAboutVC_iphone::onAboutAStore},
        {o.hiddenButton, &HVAboutVC_iphone::onHiddenButtonAction},
    };
    for (const auto& [control, action] : actions) {
        if (!control)
            continue;
        // Each handler reaches its member function through a weak pointer, so a touch after the
        // screen is gone does nothing.
        control->addTarget(
            this,
            [weakSelf, action = action](platform::Control&) {
                if (auto self = weakSelf.lock())
                    ((*self).*action)();
            },
            platform::ControlEvents::TouchUpInside);
    }
}

// MARK: Appearance

void HVAboutVC_iphone::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    // The tab bar is hidden while the screen shows. Both loaded flags are cleared, so each legal
    // text is fetched again the next time its section opens after an appearance.
    if (auto tabs = tabBarController())
        tabs->setTabBarHidden(true);
    m_privacyPolicyLoaded = false;
    m_termsAndConditionsLoaded = false;
}

void HVAboutVC_iphone::viewDidAppear(bool animated) {
    platform::ViewController::viewDidAppear(animated);
    // With m_preOpenTermsAndConditions set, the terms section opens on appearance as
    // toggleLegalText would open it, but without its analytics event and without closing the other
    // sections.
    if (m_preOpenTermsAndConditions) {
        if (!m_termsAndConditionsLoaded) {
            showActivityIndicator();
            requestLegalText(LegalText::TermsAndConditions, false);
        }
        m_termsAndConditionsOpen = true;
        if (m_termsAndConditionsPMView)
            m_termsAndConditionsPMView->makeMinusNonAnimating();
        if (m_privacyPolicyTopConstraint)
            m_privacyPolicyTopConstraint->setConstant(0);
        if (m_termsAndConditionsHeightConstraint)
            m_termsAndConditionsHeightConstraint->setConstant(legalOpenHeight(LegalText::TermsAndConditions));
        animateAction();
    }
    if (auto hidden = hiddenButton())
        hidden->setHidden(true);
}

// MARK: Sections

HVAboutVC_iphone::Section HVAboutVC_iphone::section(LegalText text) {
    // Any value other than PrivacyPolicy gives the terms section.
    if (text == LegalText::PrivacyPolicy)
        return {m_privacyPolicyOpen,      m_privacyPolicyLoaded,
                m_privacyPolicyPMView,    m_privacyPolicyHeightConstraint,
                m_privacyPolicyTitleView, m_privacyPolicyWebView};
    return {m_termsAndConditionsOpen,      m_termsAndConditionsLoaded,
            m_termsAndConditionsPMView,    m_termsAndConditionsHeightConstraint,
            m_termsAndConditionsTitleView, m_termsAndConditionsWebView};
}

// What the main area leaves for a legal text once the other two headers have their room.
double HVAboutVC_iphone::legalOpenHeight(LegalText text) const {
    const auto& otherHeader =
        text == LegalText::PrivacyPolicy ? m_termsAndConditionsTitleView : m_privacyPolicyTitleView;
    // A 500-point main view less two 44-point headers leaves 412; when the headers are taller than
    // the main view, the result is 0.
    const double main = m_aboutMainView ? m_aboutMainView->frame().height() : 0;
    const double headers = (otherHeader ? otherHeader->frame().height() : 0) +
                           (m_sendFeedBackTitleView ? m_sendFeedBackTitleView->frame().height() : 0);
    return std::max(0.0, main - headers);
}

void HVAboutVC_iphone::closeSection(const std::shared_ptr<HVPlusMinusView>& indicator,
                                    const std::shared_ptr<LayoutConstraint>& height,
                                    const platform::View* header, bool& open) {
    // A closed section's height shrinks to its header's, so only the header shows; onSendFeedback
    // relies on this when it adds the row heights back.
    open = false;
    if (indicator)
        indicator->makePlusAnimating();
    if (height && header)
        height->setConstant(header->frame().height());
}

void HVAboutVC_iphone::onPrivacyPolicy() {
    TouchEventManager::trackTouchEvent("-[HVAboutVC_iphone onPrivacyPolicy:]");
    toggleLegalText(LegalText::PrivacyPolicy);
}

void HVAboutVC_iphone::onTermsAndConditions() {
    TouchEventManager::trackTouchEvent("-[HVAboutVC_iphone onTermsAndConditions:]");
    toggleLegalText(LegalText::TermsAndConditions);
}

void HVAboutVC_iphone::toggleLegalText(LegalText text) {
    const LegalText otherText =
        text == LegalText::PrivacyPolicy ? LegalText::TermsAndConditions : LegalText::PrivacyPolicy;
    Section me = section(text);
    Section other = section(otherText);
    if (me.open) {
        closeSection(me.indicator, me.height, me.header.get(), me.open);
        if (m_privacyPolicyTopConstraint)
            m_privacyPolicyTopConstraint->setConstant(m_privacyPolicyClosedConstraint);
    } else {
        if (text == LegalText::PrivacyPolicy)
            AnalyticsEventFactory::aboutPrivacyPolicy();
        else
            AnalyticsEventFactory::aboutTerms();
        me.open = true;
        if (me.indicator)
            me.indicator->makeMinusAnimating();
        // Moving the sections to the top gives the open text the room that legalOpenHeight
        // measured against the main view.
        if (m_privacyPolicyTopConstraint)
            m_privacyPolicyTopConstraint->setConstant(0);
        if (me.height)
            me.height->setConstant(legalOpenHeight(text));
        // The text is fetched only when it has not loaded since the last appearance; the spinner
        // stays until the web view reacts or the request fails.
        if (!me.loaded) {
            showActivityIndicator();
            requestLegalText(text, false);
        }
    }
    // Only one section is open at a time; the space above stays as set above.
    if (other.open)
        closeSection(other.indicator, other.height, other.header.get(), other.open);
    if (m_sendFeedbackOpen)
        closeSection(m_sendFeedBackPMView, m_sendFeedBackHeightConstraint, m_sendFeedBackTitleView.get(),
                     m_sendFeedbackOpen);
    animateAction();
}

void HVAboutVC_iphone::onSendFeedback() {
    TouchEventManager::trackTouchEvent("-[HVAboutVC_iphone onSendFeedback:]");
    // Any open legal text closes first and the top constraint returns to its closed value, so
    // feedback opens from the closed layout.
    for (LegalText text : {LegalText::PrivacyPolicy, LegalText::TermsAndConditions}) {
        Section legal = section(text);
        if (!legal.open)
            continue;
        closeSection(legal.indicator, legal.height, legal.header.get(), legal.open);
        if (m_privacyPolicyTopConstraint)
            m_privacyPolicyTopConstraint->setConstant(m_privacyPolicyClosedConstraint);
    }
    if (m_sendFeedbackOpen) {
        closeSection(m_sendFeedBackPMView, m_sendFeedBackHeightConstraint, m_sendFeedBackTitleView.get(),
                     m_sendFeedbackOpen);
        if (m_privacyPolicyTopConstraint)
            m_privacyPolicyTopConstraint->setConstant(m_privacyPolicyClosedConstraint);
    } else {
        m_sendFeedbackOpen = true;
        if (m_sendFeedBackPMView)
            m_sendFeedBackPMView->makeMinusAnimating();
        // On the short screen the sections move up until the rows fit.
        if (platform::Screen::main().bounds().height() < kShortScreenHeight && m_privacyPolicyTopConstraint &&
            m_aboutMainView)
            m_privacyPolicyTopConstraint->setConstant(
                m_privacyPolicyTopConstraint->constant() -
                (m_sendFeedbacktotalOpenHeight - m_aboutMainView->frame().height()));
        if (m_sendFeedBackHeightConstraint) {
            // Opening adds the three rows' heights to the current constant, which closeSection
            // left at the header's height: a 44-point header and three 44-point rows give 176.
            double rows = 0;
            for (const auto& row : {m_aboutOurAppTitleView, m_aboutYourOrderTitleView, m_aboutAStore})
                rows += row ? row->frame().height() : 0;
            m_sendFeedBackHeightConstraint->setConstant(m_sendFeedBackHeightConstraint->constant() + rows);
        }
    }
    animateAction();
}

void HVAboutVC_iphone::animateAction() {
    // Constraint changes made before the view loads are not animated here.
    if (!isViewLoaded())
        return;
    auto root = view();
    // The captured root keeps the view alive until the animation block runs.
    platform::ViewAnimator::animate(kAnimationDuration, [root] { root->layoutIfNeeded(); });
}

// MARK: Legal texts

void HVAboutVC_iphone::showActivityIndicator() {
    auto navigation = navigationController();
    // The spinner covers the navigation controller's view when there is one, and the screen's own
    // view otherwise.
    HVActivityIndicator::sharedInstance()->showLargeActivityIndicator(navigation ? navigation->view()
                                                                                 : view());
}

void HVAboutVC_iphone::removeActivityIndicator() {
    HVActivityIndicator::sharedInstance()->removeActivityIndicator();
}

void HVAboutVC_iphone::requestLegalText(LegalText text, bool afterSignIn) {
    std::weak_ptr<HVAboutVC_iphone> weakSelf = std::static_pointer_cast<HVAboutVC_iphone>(shared_from_this());
    // After a sign-in the screen first comes back from the sign-in screen, whatever the answer.
    auto comeBack = [](HVAboutVC_iphone& self) {
        if (auto navigation = self.navigationController())
            navigation->popToViewController(&self, true);
    };
    // The answer must be a JSON string; anything else loads an empty page. If the screen is gone
    // by then, nothing happens.
    auto onSuccess = [weakSelf, text, afterSignIn, comeBack](const platform::Json& answer,
                                                             const platform::HttpResponse&) {
        auto self = weakSelf.lock();
        if (!self)
            return;
        if (afterSignIn)
            comeBack(*self);
        self->legalTextArrived(text, answer.is_string() ? answer.get<std::string>() : std::string());
    };
    auto onFailure = [weakSelf, afterSignIn,
                      comeBack](const std::optional<platform::NetError>& error,
                                const std::optional<platform::HttpResponse>& response) {
        auto self = weakSelf.lock();
        if (!self)
            return;
        // A failure after a sign-in never pushes another sign-in screen; it only returns here and
        // hides the spinner.
        if (afterSignIn) {
            comeBack(*self);
            removeActivityIndicator();
            return;
        }
        self->legalTextFailed(error, response);
    };
    auto facade = ServiceFacade::sharedInstance();
    if (text == LegalText::PrivacyPolicy)
        facade->getPrivacyPolicyOnSuccess(std::move(onSuccess), std::move(onFailure));
    else
        facade->getTermsAndConditionsOnSuccess(std::move(onSuccess), std::move(onFailure));
}

void HVAboutVC_iphone::legalTextArrived(LegalText text, const std::string& html) {
    Section legal = section(text);
    // The style sheet goes in front of the page's title, inside its head.
    const std::string styleSheet =
        platform::Bundle::main().contentsOfResource(kStyleSheetName, kStyleSheetType).value_or(std::string());
    // Every "<title>" gets the style sheet in front of it; a page without one, or a missing style
    // resource, loads unchanged.
    const std::string page = platform::text::replaceAll(html, "<title>", styleSheet + "<title>");
    if (legal.webView) {
        // This is the aliasing form of shared_ptr: it shares ownership of the screen while
        // pointing at its WebViewDelegate part, so whoever holds the delegate keeps the whole
        // screen alive.
        std::shared_ptr<platform::WebViewDelegate> delegate(
            std::static_pointer_cast<HVAboutVC_iphone>(shared_from_this()), this);
        legal.webView->setDelegate(delegate);
        legal.webView->loadHTMLString(page);
    }
    // The flag is set even with no web view, so the text is not requested again until the next
    // appearance.
    legal.loaded = true;
}

void HVAboutVC_iphone::legalTextFailed(const std::optional<platform::NetError>& error,
                                       const std::optional<platform::HttpResponse>& response) {
    // A refused sign-in: the URL-loading code, or a 401 (only a guest's reaches the screen; a
    // signed-in customer's signs the application out first).
    const bool refused =
        (error && (error->code == platform::NetError::kUserCancelledAuthentication || error->code == 401)) ||
        (response && response->statusCode == 401);
    if (refused)
        m_signInVC = HVUtilsUI::pushSignInForReauthentication(*this);
    removeActivityIndicator();
}

void HVAboutVC_iphone::onSignIn() {
    // Privacy policy is checked first, and at most one request is sent.
    for (LegalText text : {LegalText::PrivacyPolicy, LegalText::TermsAndConditions}) {
        Section legal = section(text);
        if (legal.open && !legal.loaded) {
            showActivityIndicator();
            requestLegalText(text, true);
            return;
        }
    }
}

bool HVAboutVC_iphone::webViewShouldStartLoadWithRequest(platform::WebView&, const std::string& url,
                                                         platform::WebViewNavigationType type) {
    // Any load request, whether a link or not, hides the spinner.
    removeActivityIndicator();
    if (type != platform::WebViewNavigationType::LinkClicked)
        return true;
    // The opener checks the scheme; the page stays where it is.
    platform::URLOpener::shared().openURL(url);
    return false;
}

void HVAboutVC_iphone::webViewDidStartLoad(platform::WebView&) {
    // A page given as text is not asked about first: its start is the first word from the web view.
    removeActivityIndicator();
}

// MARK: Feedback

std::string HVAboutVC_iphone::feedbackAddress(const char* key) const {
    return platform::text::trim(platform::Bundle::main().infoString(key));
}

void HVAboutVC_iphone::onAboutOurAppAction() {
    TouchEventManager::trackTouchEvent("-[HVAboutVC_iphone onAboutOurAppAction:]");
    // The body is "App " plus the version label, such as "App Version: 4.2" for bundle version
    // 4.2, or just "App " when there is no label.
    sendEmailTitle("App Feedback - iOS",
                   "App " + (m_aboutVersionLabel ? m_aboutVersionLabel->text() : std::string()),
                   {feedbackAddress(kAppFeedbackAddressKey)});
}

void HVAboutVC_iphone::onAboutYourOrder() {
    TouchEventManager::trackTouchEvent("-[HVAboutVC_iphone onAboutYourOrder:]");
    sendEmailTitle("Order Inquiry - iOS", "", {feedbackAddress(kOrderInquiryAddressKey)});
}

void HVAboutVC_iphone::onAboutAStore() {
    TouchEventManager::trackTouchEvent("-[HVAboutVC_iphone onAboutAStore:]");
    sendEmailTitle("Store Comment - iOS", "", {feedbackAddress(kStoreFeedbackAddressKey)});
}

void HVAboutVC_iphone::onHiddenButtonAction() {
    // Only the touch is recorded; viewDidAppear hides the button.
    TouchEventManager::trackTouchEvent("-[HVAboutVC_iphone onHiddenButtonAction:]");
}

void HVAboutVC_iphone::sendEmailTitle(const std::string& subject, const std::string& body,
                                      const std::vector<std::string>& recipients) {
    // The feedback event is recorded even when no mail can be sent.
    AnalyticsEventFactory::aboutFeedback();
    // Without a mail program there is no composer to show.
    if (!platform::MailComposer::canSendMail()) {
        m_mailComposeVC.reset();
        return;
    }
    auto composer = std::make_shared<platform::MailComposer>();
    // The composer is held in m_mailComposeVC until its completion runs, and that completion
    // reaches the screen only while the screen lives.
    m_mailComposeVC = composer;
    std::weak_ptr<HVAboutVC_iphone> weakSelf = std::static_pointer_cast<HVAboutVC_iphone>(shared_from_this());
    composer->setCompletion([weakSelf](platform::MailComposeResult result, std::optional<std::string> error) {
        if (auto self = weakSelf.lock())
            self->mailComposeControllerDidFinish(result, error);
    });
    composer->setSubject(subject);
    composer->setMessageBody(body, false);
    composer->setToRecipients(recipients);
    // The desktop's mail program is the composer's window.
    composer->send();
}

void HVAboutVC_iphone::mailComposeControllerDidFinish(platform::MailComposeResult result,
                                                      const std::optional<std::string>& error) {
    switch (result) {
    case platform::MailComposeResult::Cancelled:
        platform::log::debug("Mail cancelled");
        break;
    case platform::MailComposeResult::Saved:
        platform::log::debug("Mail saved");
        break;
    case platform::MailComposeResult::Sent:
        platform::log::debug("Mail sent");
        break;
    case platform::MailComposeResult::Failed:
        platform::log::warning("Mail sent failure: " + error.value_or(std::string()));
        break;
    }
    // The composer is released after every result, failures included, so the next feedback row
    // starts a new one.
    m_mailComposeVC.reset();
}

void HVAboutVC_iphone::willDismiss() {
    // Leaving the screen pops it with the fade transition from HVUtilsUI.
    HVUtilsUI::popWithFade(*this);
}
