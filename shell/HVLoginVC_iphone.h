#pragma once
// The sign-in screen (scene "SignInViewController" of "Home~iphone", the root of its own plain
// navigation controller): e-mail and password, the sign-in button enabled once the form is
// plausibly complete, the forgotten-password and create-account pages in the browser, and "continue
// as guest". It is presented over the tabs, or pushed by a screen whose request needs a new
// sign-in (showReauthLayout: e-mail filled in, no create-account or guest buttons, success pops it)
// or by the trade estimate (showTradeCenterLayout: no guest button; that screen pops it itself).
//
// The typed password lives only in its field and in the facade's credentials for the next attempt:
// it is dropped from both once a sign-in succeeds and when the screen is left as a guest, and a
// refused attempt leaves both texts in place for another try. The password never goes to the touch
// log, analytics or any log; the sign-in events carry the typed e-mail.
#include "platform/ui/AlertView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

#include "platform/foundation/NotificationCenter.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Button;
class ImageView;
class LayoutConstraint;
class ScrollView;
class Toolbar;
class View;
struct NetError;
struct HttpResponse;
} // namespace platform

class HVLoginVC_iphone : public platform::ViewController,
                         public platform::TextFieldDelegate,
                         public platform::AlertViewDelegate,
                         public platform::GestureRecognizerDelegate {
public:
    static constexpr const char* kStoryboard = "Home~iphone";
    static constexpr const char* kSceneIdentifier = "SignInViewController";
    static constexpr const char* kTitle = "Sign In";

    // The alerts' texts.
    static constexpr const char* kErrorTitle = "Error";
    static constexpr const char* kMissingEmailMessage = "You must enter an email to sign in";
    static constexpr const char* kInvalidEmailTitle = "Invalid email";
    static constexpr const char* kInvalidEmailFormat = "%@ is not a valid email. Please try again.";
    static constexpr const char* kMissingPasswordMessage = "Invalid Password";
    static constexpr const char* kSignInFailedMessage =
        "There was a problem attempting to Sign In. Please check your credentials carefully, or try "
        "again later.";
    static constexpr const char* kAlertButton = "OK";

    // The web pages handed to the browser.
    static constexpr const char* kCreateAccountPath = "/Account/Login#create";
    static constexpr const char* kForgotPasswordPath = "/Profiles/ForgotPassword.aspx";

    // Short screens scroll the form this far up when the password field is about to be edited.
    static constexpr double kShortScreenHeight = 568;
    static constexpr double kShortScreenPasswordOffset = 88;
    static constexpr double kShortScreenScrollDuration = 0.5;
    static constexpr double kAccessoryWidth = 320;
    static constexpr double kAccessoryHeight = 50;

    static std::shared_ptr<HVLoginVC_iphone> create();
    HVLoginVC_iphone();
    ~HVLoginVC_iphone() override;

    // Layouts; set before the screen is shown.
    void showReauthLayout() { m_reauthLayout = true; }
    void showTradeCenterLayout() { m_tradeCenterLayout = true; }
    bool reauthLayout() const { return m_reauthLayout; }
    bool tradeCenterLayout() const { return m_tradeCenterLayout; }
    // A backdrop to show instead of the screen's own; held weakly.
    void setBackgroundImage(const platform::ImagePtr& image);

    // Actions (each writes its breadcrumb first).
    void onLoginAction();
    void onGuestAction();
    void onCreateAccountBtn();
    void onForgotPasswordBtn();
    void onRegisterAction();
    void onResignKeyboardAction();
    void backgroundTapped();
    void dismissKeyboard();
    void logIn();

    // The checks; each failing one shows its alert (unless one of this screen's alerts is up).
    bool validateTextFields();
    bool validateEmailTextField();
    bool validatePasswordTextField();
    // Contains "@", and its first "@" is neither the first nor the last character.
    static bool isPlausibleEmail(const std::string& text);

    void dismissSelf();
    void keyboardDidShow();
    void keyboardDidHide();

    // Views and state, for the shell and the tests.
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return m_scrollView; }
    const std::shared_ptr<platform::Button>& mLoginButton() const { return m_loginButton; }
    const std::shared_ptr<platform::Button>& mRegisterButton() const { return m_registerButton; }
    const std::shared_ptr<platform::Button>& mForgotPasswordButton() const { return m_forgotPasswordButton; }
    const std::shared_ptr<platform::Button>& mGuestButton() const { return m_guestButton; }
    const std::shared_ptr<platform::View>& separatorView() const { return m_separatorView; }
    const std::shared_ptr<platform::View>& mLoginTextFieldsView() const { return m_loginTextFieldsView; }
    const std::shared_ptr<platform::TextField>& mUserNameTextField() const { return m_userNameTextField; }
    const std::shared_ptr<platform::TextField>& mPasswordTextField() const { return m_passwordTextField; }
    const std::shared_ptr<platform::ImageView>& imageBackground() const { return m_imageBackground; }
    const std::shared_ptr<platform::LayoutConstraint>& registerButtonTopSpace() const {
        return m_registerButtonTopSpace;
    }
    const std::shared_ptr<platform::LayoutConstraint>& registerButtonHeightConstraint() const {
        return m_registerButtonHeightConstraint;
    }
    const std::shared_ptr<platform::LayoutConstraint>& forgotPasswordButtonTopSpace() const {
        return m_forgotPasswordButtonTopSpace;
    }
    const std::shared_ptr<platform::LayoutConstraint>& forgotPasswordButtonHeightConstraint() const {
        return m_forgotPasswordButtonHeightConstraint;
    }
    const std::shared_ptr<platform::LayoutConstraint>& guestButtonHeightConstraint() const {
        return m_guestButtonHeightConstraint;
    }
    bool keyboardShowing() const { return m_keyboardShowing; }
    bool modalShowing() const { return m_modalShowing; }
    bool isSigningIn() const { return m_signingIn; }

    platform::StatusBarStyle preferredStatusBarStyle() const override {
        return platform::StatusBarStyle::Default;
    }

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    // TextFieldDelegate
    bool textFieldShouldChangeCharactersInRange(platform::TextField& field, platform::CharacterRange range,
                                                const std::string& replacement) override;
    bool textFieldShouldClear(platform::TextField& field) override;
    bool textFieldShouldReturn(platform::TextField& field) override;
    bool textFieldShouldBeginEditing(platform::TextField& field) override;
    // AlertViewDelegate
    void alertViewDidDismissWithButtonIndex(platform::AlertView& alert, int buttonIndex) override;
    // GestureRecognizerDelegate: the backdrop tap leaves touches on the fields to the fields.
    bool gestureRecognizerShouldReceiveTouch(platform::GestureRecognizer& recognizer,
                                             const platform::Touch& touch) override;

    void buildViews();
    void styleForOwnNavigationBar();
    void layoutForm();
    std::shared_ptr<HVLoginVC_iphone> self();
    void showAlert(const std::string& title, const std::string& message);
    void signInSucceeded();
    void signInFailed(const std::optional<platform::NetError>& error);
    // Empties the password field and the facade's copy (the e-mail stays for the next attempt), and
    // disables the sign-in button.
    void dropPassword();
    void openWebPage(const std::string& url);

    std::shared_ptr<platform::ScrollView> m_scrollView;
    std::shared_ptr<platform::ImageView> m_logoView;
    std::shared_ptr<platform::Button> m_loginButton;
    std::shared_ptr<platform::Button> m_registerButton;
    std::shared_ptr<platform::Button> m_forgotPasswordButton;
    std::shared_ptr<platform::Button> m_guestButton;
    std::shared_ptr<platform::View> m_separatorView;
    std::shared_ptr<platform::View> m_loginTextFieldsView;
    std::shared_ptr<platform::View> m_fieldDivider;
    std::shared_ptr<platform::TextField> m_userNameTextField;
    std::shared_ptr<platform::TextField> m_passwordTextField;
    std::shared_ptr<platform::ImageView> m_imageBackground;
    std::shared_ptr<platform::Toolbar> m_keyboardToolbar;
    std::shared_ptr<platform::GestureRecognizer> m_backgroundTap;
    std::shared_ptr<platform::LayoutConstraint> m_loginButtonTopSpace;
    std::shared_ptr<platform::LayoutConstraint> m_registerButtonTopSpace;
    std::shared_ptr<platform::LayoutConstraint> m_registerButtonHeightConstraint;
    std::shared_ptr<platform::LayoutConstraint> m_forgotPasswordButtonTopSpace;
    std::shared_ptr<platform::LayoutConstraint> m_forgotPasswordButtonHeightConstraint;
    std::shared_ptr<platform::LayoutConstraint> m_separatorTopSpace;
    std::shared_ptr<platform::LayoutConstraint> m_guestButtonTopSpace;
    std::shared_ptr<platform::LayoutConstraint> m_guestButtonHeightConstraint;
    std::weak_ptr<const platform::Image> m_backgroundImage;
    std::vector<platform::ObserverToken> m_observers;

    bool m_keyboardShowing = false;
    bool m_reauthLayout = false;
    bool m_tradeCenterLayout = false;
    bool m_modalShowing = false;
    // One attempt at a time: the button, the return key and the overlay all lead here.
    bool m_signingIn = false;
};
