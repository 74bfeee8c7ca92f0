// The shipping and contact form: edits that apply where they are made, the state and ZIP filters and
// what makes the form complete, blank values, the three contact rows of a reward that is not shipped,
// return in the last field, a double confirm, a summary on the stack that gets the new values, and
// what was typed kept when the member comes back from the summary.
#include "OrderTestSupport.h"

#include "platform/ui/Keyboard.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/ScrollView.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace ordertest;
using Form = HVRewardsShippingDetailsVC_iphone;

class ShippingFormTest : public OrderFixture {
protected:
    std::shared_ptr<Form> openForm(bool requiresAddress) {
        auto form = push<Form>(Form::kSceneName);
        form->loadProduct(reward(requiresAddress));
        form->loadUserDetails(details());
        show(form);
        return form;
    }
    // Asks the form about one edit as the keyboard would, and applies it when allowed.
    void edit(Form& form, Form::Field which, platform::CharacterRange range, const std::string& text) {
        auto& field = *form.field(which);
        if (form.textFieldShouldChangeCharactersInRange(field, range, text)) {
            std::string value = field.text();
            value.replace(range.location, range.length, text);
            field.setText(value);
            field.sendActionsForControlEvents(platform::ControlEvents::EditingChanged);
        }
    }
};

TEST_F(ShippingFormTest, EditsApplyWhereTheyAreMadeAndTheStateAndZipRulesHold) {
    struct Case {
        const char* name;
        Form::Field field;
        const char* before;
        platform::CharacterRange range;
        const char* typed;
        const char* after;
        bool complete;
    };
    const std::vector<Case> cases = {
        {"backspace mid-text", Form::kCity, "Springfield", {3, 1}, "", "Sprngfield", true},
        {"typing mid-text", Form::kCity, "Sprngfield", {3, 0}, "i", "Springfield", true},
        {"select-all and type", Form::kLastName, "Okafor", {0, 6}, "O", "O", true},
        {"state in lower case", Form::kState, "", {0, 0}, "or", "or", true},
        {"state third letter", Form::kState, "OR", {2, 0}, "X", "OR", true},
        {"state pasted onto one letter", Form::kState, "O", {1, 0}, "RE", "ORE", true},
        {"state digit", Form::kState, "", {0, 0}, "4", "", false},
        {"state blank", Form::kState, "O", {1, 0}, " ", "O", false},
        {"one-letter state", Form::kState, "OR", {1, 1}, "", "O", false},
        {"zip with a dash", Form::kZipCode, "97477", {5, 0}, "-1234", "97477", true},
        {"zip letters", Form::kZipCode, "97477", {5, 0}, "ab", "97477", true},
        {"zip of any length", Form::kZipCode, "97477", {5, 0}, "123456", "97477123456", true},
        {"short zip", Form::kZipCode, "97477", {4, 1}, "", "9747", true},
        {"zip emptied", Form::kZipCode, "9", {0, 1}, "", "", false},
        {"blank first name", Form::kFirstName, "Robin", {0, 5}, "   ", "   ", false},
        {"e-mail of any form", Form::kEmail, "robin@example.com", {5, 1}, "", "robinexample.com", true},
        {"e-mail emptied", Form::kEmail, "r", {0, 1}, "", "", false},
    };
    auto form = openForm(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->loadUserDetails(details());
        rewardsTab()->pushViewController(std::make_shared<platform::ViewController>(), false);
        pump();
        rewardsTab()->popViewControllerAnimated(false);
        pump();
        form->field(c.field)->setText(c.before);
        form->field(c.field)->sendActionsForControlEvents(platform::ControlEvents::EditingChanged);
        edit(*form, c.field, c.range, c.typed);
        EXPECT_EQ(form->field(c.field)->text(), c.after);
        EXPECT_EQ(form->confirmButton()->isEnabled(), c.complete);
    }
}

// Typed through the keyboard into a field prefilled from the profile: deleting is always allowed, and
// a value the filters would not let be typed (a state spelled out, a ZIP code with a blank) stands as
// it is and can be corrected.
TEST_F(ShippingFormTest, APrefilledValueCanBeBackspacedAndTypedOver) {
    struct Case {
        const char* name;
        Form::Field field;
        const char* prefilled;
        bool completeBefore;
        platform::CharacterRange selection;
        std::vector<std::string> keys; // "\b" is the backspace key
        const char* after;
        bool complete;
    };
    const std::vector<Case> cases = {
        {"state spelled out, backspaced",
         Form::kState,
         "Oregon",
         true,
         {6, 0},
         {"\b", "\b", "\b", "\b", "\b", "r"},
         "Or",
         true},
        {"state spelled out, typed over", Form::kState, "Oregon", true, {0, 6}, {"or"}, "or", true},
        {"one-letter state completed", Form::kState, "O", false, {1, 0}, {"r"}, "Or", true},
        {"third letter of a prefilled state", Form::kState, "Or", true, {2, 0}, {"e"}, "Or", true},
        {"digit in a prefilled state", Form::kState, "O", false, {1, 0}, {"4"}, "O", false},
        {"ZIP code with a blank", Form::kZipCode, "97 477", true, {3, 0}, {"\b"}, "97477", true},
        {"ZIP code grows", Form::kZipCode, "974771", true, {6, 0}, {"2"}, "9747712", true},
        {"letter in a prefilled ZIP code", Form::kZipCode, "97 477", true, {6, 0}, {"x"}, "97 477", true},
        {"blank city backspaced", Form::kCity, " ", false, {1, 0}, {"\b", "E"}, "E", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = push<Form>(Form::kSceneName);
        form->loadProduct(reward(true));
        Json prefilled = details();
        prefilled[Form::kKeys[c.field]] = c.prefilled;
        form->loadUserDetails(prefilled);
        show(form);
        auto& field = *form->field(c.field);
        ASSERT_EQ(field.text(), c.prefilled);
        EXPECT_EQ(form->confirmButton()->isEnabled(), c.completeBefore);
        ASSERT_TRUE(field.becomeFirstResponder());
        field.setSelectedRange(c.selection);
        for (const std::string& key : c.keys) {
            if (key == "\b")
                shell.window->deleteBackward();
            else
                shell.window->insertText(key);
            pump();
        }
        EXPECT_EQ(field.text(), c.after);
        EXPECT_EQ(form->confirmButton()->isEnabled(), c.complete);
        field.resignFirstResponder();
        popToHome();
    }
}

// A field brought to the top by Next or by a tap, the keyboard up or coming: the form stands where it
// put the field's row in every frame drawn from then on, or further towards the field, never dropping
// back; the field ends between the title bar and the keyboard.
TEST_F(ShippingFormTest, AFieldBroughtAboveTheKeyboardStaysThere) {
    enum class How { Next, Tap };
    struct Case {
        const char* name;
        bool address;
        std::optional<Form::Field> from; // the field being edited before; none: the keyboard is down
        How how;
        Form::Field to;
    };
    const Case cases[] = {
        {"next into the city", true, Form::kZipCode, How::Next, Form::kCity},
        {"next into the state", true, Form::kCity, How::Next, Form::kState},
        {"a tap on the city", true, Form::kAddressOne, How::Tap, Form::kCity},
        {"a first tap on the city", true, std::nullopt, How::Tap, Form::kCity},
        {"next into the last name", false, Form::kFirstName, How::Next, Form::kLastName},
        {"next into the e-mail", false, Form::kLastName, How::Next, Form::kEmail},
        {"a tap on the e-mail", false, Form::kFirstName, How::Tap, Form::kEmail},
    };
    const auto onScreen = [](const platform::View& view) {
        return view.convertRectToView(view.bounds(), nullptr);
    };
    const auto tapField = [this, &onScreen](const platform::TextField& field) {
        const auto area = onScreen(field);
        shell.window->tap({area.midX(), area.midY()});
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = openForm(c.address);
        if (c.from) {
            tapField(*form->field(*c.from));
            pump();
        }
        const auto& scroll = *form->scrollView();
        // What the frame drawn now shows (drawing lays the window out first).
        const auto drawnOffset = [this, &scroll] {
            shell.window->layoutIfNeeded();
            return scroll.presentationContentOffset().y;
        };
        if (c.how == How::Next)
            shell.window->pressReturn();
        else
            tapField(*form->field(c.to));
        ASSERT_TRUE(form->field(c.to)->isFirstResponder());
        // Where the form put the field's row, then every frame drawn.
        double shown = scroll.contentOffset().y;
        for (int frame = 0; frame < 60; ++frame) {
            RunLoop::main().advance(1.0 / 60);
            const double now = drawnOffset();
            EXPECT_GE(now, shown - 1e-6) << "frame " << frame;
            shown = now;
        }
        ASSERT_TRUE(platform::Keyboard::shared().isVisible());
        const auto field = onScreen(*form->field(c.to));
        const auto page = onScreen(scroll);
        EXPECT_GE(field.minY(), page.minY());
        EXPECT_LE(field.maxY(), page.maxY());
        EXPECT_LE(field.maxY(), platform::Keyboard::shared().frame().minY());
        form->dismissKeyboardAction();
        pump();
        popToHome();
    }
}

TEST_F(ShippingFormTest, ARewardThatIsNotShippedShowsThreeRowsAndNeedsNoAddress) {
    auto form = push<Form>(Form::kSceneName);
    form->loadProduct(reward(false));
    form->loadUserDetails({{"firstname", "Robin"}, {"lastname", "Okafor"}, {"email", "robin@example.com"}});
    show(form);
    int shown = 0;
    for (int i = 0; i < Form::kFieldCount; ++i)
        shown += form->rowHeightConstraint(static_cast<Form::Field>(i))->constant() > 0 ? 1 : 0;
    EXPECT_EQ(shown, 3);
    EXPECT_TRUE(form->confirmButton()->isEnabled());
    EXPECT_EQ(form->createUserDict()["firstname"], "Robin");
}

TEST_F(ShippingFormTest, ReturnInTheLastFieldAndADoubleConfirmHandOverOnce) {
    auto form = openForm(true);
    form->field(Form::kFirstName)->setText("  Robin ");
    form->textFieldShouldReturn(*form->field(Form::kState));
    form->onConfirmAction();
    pump();
    ASSERT_EQ(topClass(), "HVRewardsOrderSummaryVC_iphone");
    EXPECT_EQ(rewardsTab()->viewControllers().size(), 3u);
    auto summary =
        std::dynamic_pointer_cast<HVRewardsOrderSummaryVC_iphone>(rewardsTab()->topViewController());
    ASSERT_TRUE(summary && summary->shippingDetails());
    EXPECT_EQ((*summary->shippingDetails())["firstname"], "Robin") << "values are trimmed";
}

TEST_F(ShippingFormTest, ReturnInTheLastFieldOfAnIncompleteFormStays) {
    auto form = openForm(true);
    form->field(Form::kState)->setText("O");
    form->textFieldShouldReturn(*form->field(Form::kState));
    pump();
    EXPECT_EQ(topClass(), "HVRewardsShippingDetailsVC_iphone");
}

TEST_F(ShippingFormTest, ASummaryOnTheStackIsPoppedBackToWithTheNewValues) {
    auto summary = push<HVRewardsOrderSummaryVC_iphone>(HVRewardsOrderSummaryVC_iphone::kSceneName);
    summary->loadProduct(reward(true));
    summary->loadUserDetails(details());
    show(summary);
    summary->onEditShippingAction();
    pump();
    ASSERT_EQ(topClass(), "HVRewardsShippingDetailsVC_iphone");
    auto form = std::dynamic_pointer_cast<Form>(rewardsTab()->topViewController());
    form->field(Form::kCity)->setText("Eugene");
    form->onConfirmAction();
    pump();
    EXPECT_EQ(rewardsTab()->topViewController(), summary);
    EXPECT_EQ((*summary->shippingDetails())["city"], "Eugene");
    EXPECT_EQ(summary->shippingCityLabel()->text(), "Eugene, OR 97477");
    // Edited again, a new form starts from the summary's values.
    summary->onEditShippingAction();
    pump();
    EXPECT_EQ(std::dynamic_pointer_cast<Form>(rewardsTab()->topViewController())->field(Form::kCity)->text(),
              "Eugene");
}

// Opened from the reward's page, the form is filled from the profile and goes on to a summary of its
// own; back from that summary, the form shows what the member typed, not the profile again.
TEST_F(ShippingFormTest, BackFromTheSummaryItOpenedTheFormKeepsWhatWasTyped) {
    auto address = std::make_shared<Address>();
    address->setAddressLine1("1200 Larkspur Lane");
    address->setCity("Springfield");
    address->setPostalCode("97477");
    address->setStateOrProvince("OR");
    user()->setAddress(address);
    user()->setEmail("robin@example.com");
    auto form = push<Form>(Form::kSceneName);
    form->loadProduct(reward(true));
    show(form);
    ASSERT_EQ(form->field(Form::kCity)->text(), "Springfield") << "filled from the profile";
    form->field(Form::kCity)->setText("Eugene");
    form->field(Form::kCity)->sendActionsForControlEvents(platform::ControlEvents::EditingChanged);
    form->onConfirmAction();
    pump();
    ASSERT_EQ(topClass(), "HVRewardsOrderSummaryVC_iphone");
    ASSERT_EQ(rewardsTab()->viewControllers().size(), 3u) << "the summary above the form";
    rewardsTab()->popViewControllerAnimated(false);
    pump();
    ASSERT_EQ(rewardsTab()->topViewController(), form);
    EXPECT_EQ(form->field(Form::kCity)->text(), "Eugene");
    EXPECT_EQ(form->field(Form::kFirstName)->text(), user()->firstName());
    EXPECT_TRUE(form->confirmButton()->isEnabled());
}

} // namespace
