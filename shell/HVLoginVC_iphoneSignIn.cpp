// The sign-in screen's behaviour: the fields' delegate (the sign-in button's enabling, the return
// key, the short screen's scroll), the checks with their alerts, the sign-in through the facade, the
// web pages and closing the screen.
#include "shell/HVLoginVC_iphone.h"

#include "core/model/Product.h"
#include "core/service/AnalyticsEventFactory.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "shell/HVWebSite.h"
#include "shell/widgets/HVActivityIndicator.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/net/HttpMessage.h"
#include "platform/net/NetError.h"
#include "platform/services/URLOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/CharacterRange.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Touch.h"
#include "platform/ui/ViewAnimator.h"

#include <algorithm>

namespace {

// How the platform's error object describes itself, for the failure event.
std::string errorDescription(const std::optional<platform::NetError>& error) {
    // With no error the text is "(null)"; otherwise, for domain D, code 7 and an empty message, it
    // is Error Domain=D Code=7 "(null)", with the message standing in for "(null)" when there is
    // one.
    if (!error)
        return "(null)";
    return "Error Domain=" + error->domain + " Code=" + std::to_string(error->code) + " \"" +
           (error->message.empty() ? std::string("(null)") : error->message) + "\"";
}

// Only the first "%@" is replaced, so a typed e-mail that itself contains "%@" is not scanned
// again; a format without one comes back unchanged. For example, "bob" gives "bob is not a valid
// email. Please try again."
std::string replacingPlaceholder(const std::string& format, const std::string& value) {
    std::string result = format;
    if (auto at = result.find("%@"); at != std::string::npos)
        result.replace(at, 2, value);
    return result;
}

// Cleans up after an attempt whose screen is gone: the status bar spinner and the shared overlay
// that logIn put up.
void removeOverlay() {
    platform::StatusBar::shared().setNetworkActivityIndicatorVisible(false);
    HVActivityIndicator::sharedInstance()->removeActivityIndicator();
}

// The facade keeps the e-mail for the next attempt; the password goes with the screen that held it.
void dropFacadePassword() {
    // Sets the facade's current user name again, this time with an empty password.
    auto facade = ServiceFacade::sharedInstance();
    facade->setUserName(facade->userName(), std::string());
}

} // namespace

// Actions.

void HVLoginVC_iphone::onLoginAction() {
    TouchEventManager::trackTouchEvent("-[HVLoginVC_iphone onLoginAction:]");
    // The keyboard flag is kept by keyboardDidShow and keyboardDidHide. While the keyboard is
    // hidden, the first tap only focuses the e-mail field and does not make an attempt.
    if (m_keyboardShowing)
        logIn();
    else
        m_userNameTextField->becomeFirstResponder();
}

void HVLoginVC_iphone::onGuestAction() {
    TouchEventManager::trackTouchEvent("-[HVLoginVC_iphone onGuestAction:]");
    // The password is dropped before the screen closes, so neither the field nor the facade keeps
    // it after a guest exit.
    dropPassword();
    dismissSelf();
}

void HVLoginVC_iphone::onCreateAccountBtn() {
    TouchEventManager::trackTouchEvent("-[HVLoginVC_iphone onCreateAccountBtn:]");
    openWebPage(HVWebSite::pageURL(HVWebSite::signInHost(), kCreateAccountPath));
}

void HVLoginVC_iphone::onForgotPasswordBtn() {
    TouchEventManager::trackTouchEvent("-[HVLoginVC_iphone onForgotPasswordBtn:]");
    // The event carries whatever is in the e-mail field, which may be empty.
    AnalyticsEventFactory::forgotPassword(m_userNameTextField->text());
    openWebPage(HVWebSite::pageURL(Product::webHost(), kForgotPasswordPath));
}

// Writes only its breadcrumb.
void HVLoginVC_iphone::onRegisterAction() {
    TouchEventManager::trackTouchEvent("-[HVLoginVC_iphone onRegisterAction:]");
}

void HVLoginVC_iphone::onResignKeyboardAction() {
    TouchEventManager::trackTouchEvent("-[HVLoginVC_iphone onResignKeyboardAction:]");
    dismissKeyboard();
}

// Unlike the actions above, the backdrop tap writes no breadcrumb.
void HVLoginVC_iphone::backgroundTapped() {
    dismissKeyboard();
}

void HVLoginVC_iphone::dismissKeyboard() {
    // Both fields are resigned, so callers need not know which one is being edited.
    m_userNameTextField->resignFirstResponder();
    m_passwordTextField->resignFirstResponder();
}

void HVLoginVC_iphone::openWebPage(const std::string& url) {
    platform::URLOpener::shared().openURL(url);
}

// The fields.

bool HVLoginVC_iphone::isPlausibleEmail(const std::string& text) {
    const auto at = text.find('@');
    // Because npos is checked first, an empty text is refused before size() - 1 is reached. For
    // example, "a@b" passes, while "@b" and "a@" fail. Only the first "@" counts, so "a@@" passes.
    return at != std::string::npos && at != 0 && at != text.size() - 1;
}

bool HVLoginVC_iphone::textFieldShouldChangeCharactersInRange(platform::TextField& field,
                                                              platform::CharacterRange range,
                                                              const std::string& replacement) {
    // The texts both fields will hold once this edit is made (a paste may replace a selection).
    std::string email = m_userNameTextField->text();
    std::string password = m_passwordTextField->text();
    std::string& edited = &field == m_passwordTextField.get() ? password : email;
    edited = platform::replacingCharactersInRange(edited, range, replacement);
    m_loginButton->setEnabled(!password.empty() && isPlausibleEmail(email));
    // Every edit is allowed; this delegate only updates the button.
    return true;
}

bool HVLoginVC_iphone::textFieldShouldClear(platform::TextField&) {
    // Clearing either field leaves an empty e-mail, which is not plausible, or an empty password,
    // so the button is disabled whichever field is cleared.
    m_loginButton->setEnabled(false);
    return true;
}

bool HVLoginVC_iphone::textFieldShouldReturn(platform::TextField& field) {
    // With both fields empty, return just hides the keyboard.
    if (m_userNameTextField->text().empty() && m_passwordTextField->text().empty()) {
        dismissKeyboard();
        return false;
    }
    // Return in the e-mail field moves to the password field; in the password field it attempts a
    // sign-in, where logIn's checks show the alert for whatever is missing. Every path returns
    // false.
    if (&field == m_userNameTextField.get())
        m_passwordTextField->becomeFirstResponder();
    else if (&field == m_passwordTextField.get())
        logIn();
    return false;
}

bool HVLoginVC_iphone::textFieldShouldBeginEditing(platform::TextField& field) {
    // On the 3.5-inch screen the keyboard would cover the password field.
    if (platform::Screen::main().bounds().height() < kShortScreenHeight &&
        &field == m_passwordTextField.get()) {
        // The animation captures a copy of the scroll view pointer, not the screen. Nothing in
        // this file scrolls the form back.
        auto scroll = m_scrollView;
        platform::ViewAnimator::animate(kShortScreenScrollDuration, [scroll] {
            scroll->setContentOffset({0, kShortScreenPasswordOffset});
        });
    }
    return true;
}

bool HVLoginVC_iphone::gestureRecognizerShouldReceiveTouch(platform::GestureRecognizer&,
                                                           const platform::Touch& touch) {
    // The walk goes up from the touched view and stops at the fields' container or at the top of
    // the hierarchy. A tap on the container itself, or anywhere outside the two fields, still
    // reaches the backdrop and hides the keyboard.
    const auto touched = touch.view();
    for (const platform::View* view = touched.get(); view && view != m_loginTextFieldsView.get();
         view = view->superview())
        if (view == m_userNameTextField.get() || view == m_passwordTextField.get())
            return false;
    return true;
}

void HVLoginVC_iphone::keyboardDidShow() {
    m_keyboardShowing = true;
}

void HVLoginVC_iphone::keyboardDidHide() {
    m_keyboardShowing = false;
    // Resigning the fields keeps their focus in step with a keyboard that was hidden by other
    // means.
    dismissKeyboard();
}

// The checks.

void HVLoginVC_iphone::showAlert(const std::string& title, const std::string& message) {
    // The flag is set before the alert shows and cleared only by its dismissal. Meanwhile every
    // check fails without showing a second alert.
    m_modalShowing = true;
    auto alert = platform::AlertView::create(
        title, message, std::weak_ptr<platform::AlertViewDelegate>(self()), std::string(kAlertButton));
    alert->show();
}

void HVLoginVC_iphone::alertViewDidDismissWithButtonIndex(platform::AlertView&, int) {
    m_modalShowing = false;
}

bool HVLoginVC_iphone::validateTextFields() {
    // The password is checked only when the e-mail passes, so an attempt shows at most one alert.
    return validateEmailTextField() && validatePasswordTextField();
}

bool HVLoginVC_iphone::validateEmailTextField() {
    if (m_modalShowing)
        return false;
    const std::string email = m_userNameTextField->text();
    if (email.empty()) {
        showAlert(kErrorTitle, kMissingEmailMessage);
        return false;
    }
    if (!isPlausibleEmail(email)) {
        showAlert(kInvalidEmailTitle, replacingPlaceholder(kInvalidEmailFormat, email));
        return false;
    }
    return true;
}

bool HVLoginVC_iphone::validatePasswordTextField() {
    if (m_modalShowing)
        return false;
    if (m_passwordTextField->text().empty()) {
        showAlert(kErrorTitle, kMissingPasswordMessage);
        return false;
    }
    return true;
}

// Signing in.

void HVLoginVC_iphone::logIn() {
    // The m_signingIn guard keeps the button, the return key and a second tap from starting
    // overlapping requests. It is cleared only in signInSucceeded and signInFailed.
    if (m_signingIn || !validateTextFields())
        return;
    dismissKeyboard();
    platform::StatusBar::shared().setNetworkActivityIndicatorVisible(true);
    auto facade = ServiceFacade::sharedInstance();
    // The facade holds the typed credentials before the request is made.
    facade->setUserName(m_userNameTextField->text(), m_passwordTextField->text());
    auto navigation = navigationController();
    // The overlay covers the navigation controller's view when there is one, so its bar is covered
    // as well.
    HVActivityIndicator::sharedInstance()->showLargeActivityIndicator(navigation ? navigation->view()
                                                                                 : view());
    m_signingIn = true;

    // The overlay and the password go when the attempt ends even if the screen went meanwhile (a
    // forced sign-out elsewhere can pop it).
    std::weak_ptr<HVLoginVC_iphone> weak = self();
    // The e-mail is copied now because the field may no longer exist when the failure arrives.
    const std::string typedEmail = m_userNameTextField->text();
    facade->getUserInformationOnSuccess(
        [weak](const std::shared_ptr<User>&, const platform::HttpResponse&) {
            // The callbacks hop to the main queue before touching the screen or the overlay. If
            // the screen is gone by then, a success only removes the overlay.
            platform::runOnMain([weak] {
                if (auto screen = weak.lock())
                    screen->signInSucceeded();
                else
                    removeOverlay();
            });
        },
        [weak, typedEmail](const std::optional<platform::NetError>& error,
                           const std::optional<platform::HttpResponse>&) {
            platform::runOnMain([weak, typedEmail, error] {
                if (auto screen = weak.lock()) {
                    screen->signInFailed(error);
                    return;
                }
                // If the screen is gone, nothing else would drop the password or report the
                // failure, so both are done here, using the e-mail captured at the start.
                dropFacadePassword();
                AnalyticsEventFactory::httpAuthorizationFailureEvent(errorDescription(error), typedEmail);
                removeOverlay();
            });
        });
}

void HVLoginVC_iphone::signInSucceeded() {
    m_signingIn = false;
    platform::StatusBar::shared().setNetworkActivityIndicatorVisible(false);
    // The facade let go of it when the sign-in completed.
    m_passwordTextField->setText({});
    // The overlay is removed after the screen starts closing. The login event then reads the
    // e-mail field, which still holds the e-mail.
    dismissSelf();
    HVActivityIndicator::sharedInstance()->removeActivityIndicator();
    AnalyticsEventFactory::login(m_userNameTextField->text());
}

void HVLoginVC_iphone::signInFailed(const std::optional<platform::NetError>& error) {
    m_signingIn = false;
    platform::StatusBar::shared().setNetworkActivityIndicatorVisible(false);
    AnalyticsEventFactory::httpAuthorizationFailureEvent(errorDescription(error),
                                                         m_userNameTextField->text());
    // The typed texts, the button and the facade's credentials stay as they were for another try.
    showAlert(kErrorTitle, kSignInFailedMessage);
    HVActivityIndicator::sharedInstance()->removeActivityIndicator();
}

void HVLoginVC_iphone::dropPassword() {
    m_passwordTextField->setText({});
    m_loginButton->setEnabled(false);
    dropFacadePassword();
}

// Closing.

void HVLoginVC_iphone::dismissSelf() {
    // The screen's own presenter is its navigation controller's.
    auto navigation = navigationController();
    // Inside its own navigation controller, the screen is presented through that controller.
    platform::ViewController* presenter =
        navigation ? navigation->presentingViewController() : presentingViewController();
    auto style = platform::StatusBarStyle::Default;
    // Only a tab bar presenter showing its first tab gets the light status bar; every other case
    // gets the default style.
    if (auto* tabBar = dynamic_cast<platform::TabBarController*>(presenter);
        tabBar && tabBar->selectedIndex() == 0)
        style = platform::StatusBarStyle::LightContent;
    platform::StatusBar::shared().setStyle(style, true);

    if (m_reauthLayout) {
        // Only this screen leaves: a screen that already closed it (the rewards home does on
        // "user.onSignIn") must not cost the screen that asked for the sign-in its place.
        if (navigation) {
            const auto& stack = navigation->viewControllers();
            const auto it = std::find_if(stack.begin(), stack.end(),
                                         [this](const auto& controller) { return controller.get() == this; });
            // For a stack of A, B and this screen, the navigation pops to B. If the screen is not
            // in the stack, or is its root, nothing is popped. Any screens above this one are
            // popped with it.
            if (it != stack.end() && it != stack.begin())
                navigation->popToViewController((it - 1)->get(), true);
        }
    } else {
        // Every layout other than reauth leaves by dismissing the presented controller.
        dismissViewController(true);
    }
}
