// The sign-in form: the checks and their alerts, the sign-in button's enabling as the fields change,
// the return key, the sign-in button with the keyboard hidden, the short screen, and the fields
// answering taps beside the form's own tap.
#include "SignInTestSupport.h"

#include "core/util/HVUtils.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Window.h"
#include "shell/HVUtilsUI.h"

#include <functional>

namespace {

using namespace signintest;
using platform::AlertView;

// Uses SignInFixture unchanged; each test presents a fresh screen and closes it at the end of each
// case.
class SignInFormTest : public SignInFixture {};

// An empty title marks the one input that passes every check and goes to the network.
TEST_F(SignInFormTest, EachCheckShowsItsAlertAndOnlyAPlausibleFormIsSent) {
    struct Case {
        const char* name;
        const char* email;
        const char* password;
        const char* title;   // "" when no alert
        const char* message; // the alert's message
    };
    const Case cases[] = {
        {"at sign first", "@a", "pw", "Invalid email", "@a is not a valid email. Please try again."},
        {"at sign last", "a@", "pw", "Invalid email", "a@ is not a valid email. Please try again."},
        {"no at sign", "abc", "pw", "Invalid email", "abc is not a valid email. Please try again."},
        {"empty e-mail", "", "pw", "Error", "You must enter an email to sign in"},
        {"empty password", "a@b", "", "Error", "Invalid Password"},
        {"three characters around the at sign", "a@b", "pw", "", ""},
    };
    // The valid case's request is refused, so it ends in an alert that the else branch closes.
    answerSignIn(401);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = present();
        ASSERT_TRUE(screen);
        fill(*screen, c.email, c.password);
        const auto requestsBefore = signInRequests();
        // The password field is focused because its return key is the one that signs in.
        screen->mPasswordTextField()->becomeFirstResponder();
        shell.window->pressReturn(); // the password field's return key signs in
        if (*c.title) {
            auto alert = AlertView::visibleAlert();
            ASSERT_TRUE(alert);
            EXPECT_EQ(alert->title(), c.title);
            EXPECT_EQ(alert->message(), c.message);
            ASSERT_EQ(alert->numberOfButtons(), 1);
            EXPECT_EQ(alert->buttonTitleAtIndex(0), "OK");
            // While an alert is up, the screen reports a modal as showing, and a check that fails
            // again queues no second alert.
            EXPECT_TRUE(screen->modalShowing());
            // While it is up, another check fails without a second alert.
            EXPECT_FALSE(screen->validateTextFields());
            EXPECT_EQ(AlertView::queuedCount(), 1u);
            EXPECT_TRUE(AlertView::pressButtonWithTitle("OK"));
            advance(0.5);
            EXPECT_FALSE(screen->modalShowing());
            EXPECT_EQ(signInRequests(), requestsBefore) << "invalid input never reaches the network";
            EXPECT_FALSE(HVActivityIndicator::sharedInstance()->isActive());
        } else {
            EXPECT_FALSE(AlertView::visibleAlert());
            // Only the plausible form sends a request; its refusal then raises an alert that "OK"
            // closes before the screen is dismissed.
            EXPECT_EQ(signInRequests(), requestsBefore + 1);
            settleAnswer();
            AlertView::pressButtonWithTitle("OK");
            advance(0.5);
        }
        root->dismissViewController(false);
    }
}

// An at sign needs a character before it and one after its first occurrence: "a@@" passes, "a@"
// and "@" do not.
TEST_F(SignInFormTest, PlausibleAddresses) {
    const std::pair<const char*, bool> cases[] = {
        {"a@b", true},  {"robin@example.com", true},
        {"@a", false},  {"a@", false},
        {"abc", false}, {"", false},
        {"@", false},   {"a@@", true},
    };
    for (const auto& [text, plausible] : cases)
        EXPECT_EQ(HVLoginVC_iphone::isPlausibleEmail(text), plausible) << text;
}

// Each case is a list of edits applied to a fresh screen, after which the button's state is
// compared.
TEST_F(SignInFormTest, TheSignInButtonFollowsTheTextsTheFieldsWillHold) {
    using Step = std::function<void(HVLoginVC_iphone&)>;
    auto typeEmail = [this](const std::string& text) {
        return Step([this, text](HVLoginVC_iphone& s) { type(*s.mUserNameTextField(), text); });
    };
    auto typePassword = [this](const std::string& text) {
        return Step([this, text](HVLoginVC_iphone& s) { type(*s.mPasswordTextField(), text); });
    };
    // Takes the field as a function pointer, which the captureless email and password lambdas
    // below convert to.
    auto backspaces = [this](platform::TextField* (*field)(HVLoginVC_iphone&), int count) {
        return Step([this, field, count](HVLoginVC_iphone& s) {
            field(s)->becomeFirstResponder();
            for (int i = 0; i < count; ++i)
                shell.window->deleteBackward();
        });
    };
    auto email = [](HVLoginVC_iphone& s) { return s.mUserNameTextField().get(); };
    auto password = [](HVLoginVC_iphone& s) { return s.mPasswordTextField().get(); };
    // Pastes `text` over the characters [location, location + length) of the e-mail field.
    auto pasteIntoEmail = [this](std::size_t location, std::size_t length, const std::string& text) {
        return Step([this, location, length, text](HVLoginVC_iphone& s) {
            s.mUserNameTextField()->becomeFirstResponder();
            s.mUserNameTextField()->setSelectedRange({location, length});
            platform::Pasteboard::general().setString(text);
            // ASSERT in a lambda returning void only ends that step, not the whole test.
            ASSERT_TRUE(shell.window->performEditAction(platform::EditAction::Paste));
        });
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool enabled;
    };
    // For example, pasting "@" over [1, 3) of "abcd" leaves "a@d", which is plausible, so the
    // button is enabled; "nobody" over [0, 3) of "a@b" leaves no at sign, so it is disabled.
    const std::vector<Case> cases = {
        {"nothing typed", {}, false},
        {"password first, then the address's last character",
         {typePassword("secret"), typeEmail("a@"), typeEmail("b")},
         true},
        {"address without the character after the at sign", {typePassword("secret"), typeEmail("a@")}, false},
        {"address and password", {typeEmail("a@b"), typePassword("s")}, true},
        {"the whole password deleted",
         {typeEmail("a@b"), typePassword("pw"), backspaces(password, 2)},
         false},
        {"one password character left",
         {typeEmail("a@b"), typePassword("pw"), backspaces(password, 1)},
         true},
        {"the address's last character deleted",
         {typeEmail("a@b"), typePassword("pw"), backspaces(email, 1)},
         false},
        // A paste replaces the selection: appending it would leave "a@bnobody", a plausible address.
        {"a paste without an at sign over the whole address",
         {typeEmail("a@b"), typePassword("pw"), pasteIntoEmail(0, 3, "nobody")},
         false},
        // Appending would leave "abcd@", which ends in its at sign.
        {"a paste of the at sign over the middle",
         {typeEmail("abcd"), typePassword("pw"), pasteIntoEmail(1, 2, "@")},
         true},
        {"the e-mail field's clear button",
         {typeEmail("a@b"), typePassword("pw"),
          [](HVLoginVC_iphone& s) {
              // The clear button empties the field without key presses, and the button must still
              // follow the text.
              s.mUserNameTextField()->becomeFirstResponder();
              s.mUserNameTextField()->clear();
          }},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = present();
        ASSERT_TRUE(screen);
        for (const auto& step : c.steps)
            step(*screen);
        EXPECT_EQ(screen->mLoginButton()->isEnabled(), c.enabled);
        root->dismissViewController(false);
    }
}

// The return key takes a different path depending on the field and on whether the form is filled.
TEST_F(SignInFormTest, TheReturnKeyHidesTheKeyboardOfAnEmptyFormAndMovesOnInAFilledOne) {
    answerSignIn(401);
    auto screen = present();
    ASSERT_TRUE(screen);
    const auto& email = screen->mUserNameTextField();
    const auto& password = screen->mPasswordTextField();

    email->becomeFirstResponder();
    advance(0.3);
    ASSERT_TRUE(platform::Keyboard::shared().isVisible());
    // With nothing typed, return hides the keyboard instead of moving focus to the next field.
    shell.window->pressReturn();
    advance(0.3);
    EXPECT_FALSE(email->isFirstResponder());
    EXPECT_FALSE(password->isFirstResponder());
    EXPECT_FALSE(platform::Keyboard::shared().isVisible());
    EXPECT_FALSE(screen->keyboardShowing());

    type(*email, kEmail);
    shell.window->pressReturn();
    EXPECT_TRUE(password->isFirstResponder()) << "the e-mail field's return key moves to the password";
    EXPECT_EQ(email->text(), kEmail) << "the return key is not typed";
    EXPECT_EQ(signInRequests(), 0u);

    // With both fields filled, return in the password field sends the one request.
    type(*password, "pw");
    shell.window->pressReturn();
    EXPECT_EQ(signInRequests(), 1u) << "the password field's return key signs in";
}

// The sign-in button behaves differently when the keyboard is hidden and when it is up.
TEST_F(SignInFormTest, TheSignInButtonOnlyFocusesTheAddressWhileTheKeyboardIsHidden) {
    answerSignIn(401);
    auto screen = present();
    ASSERT_TRUE(screen);
    fill(*screen, kEmail, "pw");
    ASSERT_TRUE(screen->mLoginButton()->isEnabled());
    ASSERT_TRUE(screen->keyboardShowing());

    // The bar over the keyboard hides it.
    auto accessory =
        std::dynamic_pointer_cast<platform::Toolbar>(screen->mPasswordTextField()->inputAccessoryView());
    ASSERT_TRUE(accessory);
    // Both fields share one accessory bar; its second item, "Cancel", hides the keyboard.
    EXPECT_EQ(accessory, screen->mUserNameTextField()->inputAccessoryView());
    ASSERT_EQ(accessory->items().size(), 2u);
    EXPECT_EQ(accessory->items()[1]->title(), "Cancel");
    auto cancel = std::dynamic_pointer_cast<platform::Button>(accessory->items()[1]->view());
    ASSERT_TRUE(cancel);
    EXPECT_EQ(cancel->currentTitleColor(), HVUtilsUI::uiColor(HVUtils::RedColor())) << "in the brand's red";
    accessory->items()[1]->perform();
    advance(0.3);
    EXPECT_FALSE(screen->keyboardShowing());
    EXPECT_FALSE(platform::Keyboard::shared().isVisible());

    // With the keyboard hidden, the tap only focuses the e-mail field and sends nothing.
    tap(*screen->mLoginButton());
    EXPECT_TRUE(screen->mUserNameTextField()->isFirstResponder());
    EXPECT_EQ(signInRequests(), 0u);
    EXPECT_FALSE(HVActivityIndicator::sharedInstance()->isActive());

    // Waits for the keyboard to come back up, so the second tap runs the sign-in path.
    advance(0.3); // the keyboard is up again
    ASSERT_TRUE(screen->keyboardShowing());
    tap(*screen->mLoginButton());
    EXPECT_EQ(signInRequests(), 1u) << "with the keyboard up it signs in";
    EXPECT_FALSE(screen->mUserNameTextField()->isFirstResponder()) << "and the keyboard goes";
    EXPECT_NE(TouchEventManager::touchLog().find("-[HVLoginVC_iphone onLoginAction:]"), std::string::npos);
}

TEST_F(SignInFormTest, TheFieldsTakeTheirTapsAndATapBesideThemHidesTheKeyboard) {
    auto screen = present();
    ASSERT_TRUE(screen);
    tap(*screen->mUserNameTextField());
    EXPECT_TRUE(screen->mUserNameTextField()->isFirstResponder());
    tap(*screen->mPasswordTextField());
    EXPECT_TRUE(screen->mPasswordTextField()->isFirstResponder());
    // Clears focus from whichever field has it.
    screen->backgroundTapped();
    EXPECT_FALSE(screen->mPasswordTextField()->isFirstResponder());
    EXPECT_FALSE(screen->mUserNameTextField()->isFirstResponder());
}

TEST_F(SignInFormTest, OnTheShortScreenThePasswordFieldScrollsTheFormUp) {
    // A 480-point-high screen scrolls the form by the short-screen offset when the password field
    // is focused; a 568-point one does not scroll.
    const std::pair<double, double> cases[] = {{480, HVLoginVC_iphone::kShortScreenPasswordOffset}, {568, 0}};
    for (const auto& [height, offset] : cases) {
        SCOPED_TRACE(height);
        // Set before the screen is presented, so its layout sees the chosen height.
        platform::Screen::main().setBounds({0, 0, 320, height});
        auto screen = present();
        ASSERT_TRUE(screen);
        screen->mUserNameTextField()->becomeFirstResponder();
        advance(0.6);
        // Focusing the e-mail field never scrolls the form, on either screen height.
        EXPECT_EQ(screen->scrollView()->contentOffset().y, 0);
        screen->mPasswordTextField()->becomeFirstResponder();
        // Waits out the scroll animation, with a margin, before reading the offset.
        advance(HVLoginVC_iphone::kShortScreenScrollDuration + 0.1);
        EXPECT_EQ(screen->scrollView()->contentOffset().y, offset);
        EXPECT_TRUE(screen->mPasswordTextField()->isFirstResponder());
        root->dismissViewController(false);
    }
}

} // namespace
