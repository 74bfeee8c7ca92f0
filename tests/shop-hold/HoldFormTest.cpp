/*
 * Tests the hold screen against a fake transport, through the helpers of HoldFixture. Each test
 * pushes the screen, fills the form, presses Continue to reach the summary pane, and sends to
 * reach the request-sent pane. Along the way it checks validation, keyboard handling, the summary
 * texts, failed and refused sends, and the confirmation's call and directions actions. The
 * fixture's own helpers build on the shared transport: answerHolds swaps its rules so holds get a
 * chosen status, holdRequests reads back what was posted to the hold path, and send taps Finished
 * and waits out the pane slide. Analytics are read back through eventNamed.
 */
#include "HoldTestSupport.h"

#include "core/service/User.h"
#include "platform/net/FakeTransport.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Toolbar.h"

#include <nlohmann/json.hpp>

using namespace holdtest;
using platform::FakeTransport;

namespace {

// Used both to answer holds and to find posted holds, so the two always agree on the path.
constexpr const char* kHoldPath = "stores/holds";

class HoldFormTest : public HoldFixture {
protected:
    // No sign-in here, so the form starts empty before fillForm; with 1 as the third argument the
    // chosen copy's SKU is P10005-1, which the later tests find in the sent body and events.
    std::shared_ptr<HVHOPSVC_iphone> pushForGuest() {
        auto screen = pushHold(riversideStore(), emberTrail(), 1);
        fillForm(*screen, "Robin", "Okafor", "robin@example.com", "5415550142");
        return screen;
    }
    std::vector<platform::HttpRequest> holdRequests() const { return transport->requestsMatching(kHoldPath); }
    void answerHolds(int status) {
        // All rules go first so that a status from an earlier call cannot still answer; the
        // analytics rule is put back because removing all rules drops it too.
        transport->removeAllRules();
        transport->on("POST", "analytics/events", FakeTransport::Reply::json("{}"));
        transport->on("POST", kHoldPath, FakeTransport::Reply::json(R"({"HoldNumber":"H7001"})", status));
    }
    // Sends from the summary and lets the answer land.
    void send(HVHOPSVC_iphone& screen) {
        // settle lets the hold request be answered, then the wait covers the pane's slide so
        // checks see the finished pane.
        tap(*screen.finishedBtn());
        settle();
        advance(HVHOPSVC_iphone::kSlideDuration + 0.1);
    }
};

// A signed-in member gets the four fields from the account and Continue on and red; a guest gets
// empty fields and Continue off and gray.
TEST_F(HoldFormTest, AMemberFindsTheFormFilledAndAGuestFindsItEmpty) {
    ASSERT_TRUE(signIn(*facade));
    auto member = pushHold(riversideStore(), emberTrail(), 1);
    EXPECT_EQ(member->title(), "YOUR DETAILS");
    EXPECT_EQ(member->pleaseHoldLabel()->text(), "Please hold this product for:");
    EXPECT_EQ(member->firstNameTextField()->text(), "Robin");
    EXPECT_EQ(member->lastNameTextField()->text(), "Okafor");
    EXPECT_EQ(member->emailTextField()->text(), "robin@example.com");
    EXPECT_EQ(member->phoneNumberTextField()->text(), "5415550142");
    EXPECT_TRUE(member->continueBtn()->isEnabled());
    EXPECT_EQ(member->continueBtn()->backgroundColor(), HVUtilsUI::uiColor(HVUtils::RedColor()));
    EXPECT_TRUE(member->userInformationOpen());

    // Settled so the sign-out is complete before the next screen reads the user.
    facade->signOut();
    settle();
    auto guest = pushHold(riversideStore(), emberTrail(), 1);
    for (const auto& field : {guest->firstNameTextField(), guest->lastNameTextField(),
                              guest->emailTextField(), guest->phoneNumberTextField()})
        EXPECT_EQ(field->text(), "");
    EXPECT_FALSE(guest->continueBtn()->isEnabled());
    EXPECT_EQ(guest->continueBtn()->backgroundColor(), HVUtilsUI::uiColor(HVUtils::LightGrayColor()));
    // Typing the last missing field turns Continue on.
    fillForm(*guest, "Robin", "Okafor", "robin@example.com", "");
    EXPECT_FALSE(guest->continueBtn()->isEnabled());
    typeInto(*guest->phoneNumberTextField(), "5");
    EXPECT_TRUE(guest->continueBtn()->isEnabled());
}

TEST_F(HoldFormTest, TheProductSummaryShowsTheChosenCopy) {
    // The third argument 2 picks the Pre-Owned copy, with its own price and SKU.
    auto screen = pushHold(riversideStore(), emberTrail(), 2);
    EXPECT_EQ(screen->productTitle()->text(), "Ember Trail II");
    EXPECT_EQ(screen->productConsole()->text(), "for PX5");
    EXPECT_EQ(screen->productType()->text(), "Pre-Owned");
    EXPECT_EQ(screen->productPrice()->text(), "$41.99");
    EXPECT_EQ(screen->productVariant()->variantSKU(), "P10005-2");
    // The begin event, sent on opening the screen, carries the chosen copy's SKU.
    const auto begin = eventNamed("HOPS_Begin");
    EXPECT_EQ(begin["data"].value("sku", ""), "P10005-2") << begin.dump();

    struct Case {
        std::vector<std::string> platforms;
        const char* line;
    };
    // No platforms give an empty line, one gives "for X", several are joined with ", " after "for
    // ".
    for (const Case& c :
         {Case{{}, ""}, Case{{"PX5"}, "for PX5"}, Case{{"PX5", "Orbit", "Cinder"}, "for PX5, Orbit, Cinder"}})
        EXPECT_EQ(HVHOPSVC_iphone::consoleLine(c.platforms), c.line);
}

TEST_F(HoldFormTest, TheSummaryShowsATitleWithEntitiesDecoded) {
    auto product = emberTrail();
    // The title is stored with an HTML entity and shown decoded.
    product->setName("Tides &amp; Tempests");
    auto screen = pushHold(riversideStore(), product, 1);
    EXPECT_EQ(screen->productTitle()->text(), "Tides & Tempests");
}

TEST_F(HoldFormTest, TheChecksRefuseWhatAStoreCouldNotUse) {
    struct Case {
        const char* first;
        const char* last;
        const char* email;
        const char* phone;
        const char* message; // "" passes
    };
    // The order of checks the cases pin down: every field must have text, then the phone must be
    // exactly ten digits with nothing else, then the e-mail needs text both before and after its
    // first "@".
    const std::vector<Case> cases = {
        {"Robin", "Okafor", "robin@example.com", "5415550142", ""},
        {"", "Okafor", "robin@example.com", "5415550142", "All fields are required."},
        {"Robin", "Okafor", "", "5415550142", "All fields are required."},
        {"Robin", "Okafor", "robin@example.com", "541555014", "Invalid phone number."},
        {"Robin", "Okafor", "robin@example.com", "54155501420", "Invalid phone number."},
        {"Robin", "Okafor", "robin@example.com", "(541) 555-0142", "Invalid phone number."},
        {"Robin", "Okafor", "robin@example.com", "12345abcde", "Invalid phone number."},
        {"Robin", "Okafor", "robinexample.com", "5415550142", "Invalid email."},
        {"Robin", "Okafor", "@example.com", "5415550142", "Invalid email."},
        {"Robin", "Okafor", "robin@", "5415550142", "Invalid email."},
        // Only the first "@" counts.
        {"Robin", "Okafor", "robin@example.com@", "5415550142", ""},
        // The phone is checked before the e-mail.
        {"Robin", "Okafor", "robin@", "541", "Invalid phone number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.email) + " / " + c.phone);
        // validationMessage is static, so the rules are checked here without a screen.
        EXPECT_EQ(HVHOPSVC_iphone::validationMessage(c.first, c.last, c.email, c.phone), c.message);
    }

    // Through the screen: the alert, and the form stays.
    auto screen = pushHold(riversideStore(), emberTrail(), 1);
    fillForm(*screen, "Robin", "Okafor", "robin@example.com", "541555014");
    pressContinue(*screen);
    // On the screen the message comes in an alert prefixed "Error: ", the details pane stays, and
    // nothing is posted.
    EXPECT_EQ(alertText(), "Error: Invalid phone number.");
    EXPECT_TRUE(screen->userInformationOpen());
    EXPECT_TRUE(holdRequests().empty());
}

// Without touching a field after the alert, each tap on Continue checks the form again.
TEST_F(HoldFormTest, EveryContinueAfterAnAlertChecksTheFormAgain) {
    auto screen = pushHold(riversideStore(), emberTrail(), 1);
    fillForm(*screen, "Robin", "Okafor", "robin@example.com", "541555014");
    // Two rounds show that dismissing the alert leaves the screen ready to check again rather than
    // stuck.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        tap(*screen->continueBtn());
        // The wait covers both the Continue animation and the slide, plus a margin.
        advance(HVHOPSVC_iphone::kContinueDuration + HVHOPSVC_iphone::kSlideDuration + 0.2);
        EXPECT_EQ(alertText(), "Error: Invalid phone number.");
        EXPECT_TRUE(platform::AlertView::pressButtonWithTitle("OK"));
        advance(0.5);
        EXPECT_EQ(alertText(), "");
    }
    // The keyboard stays down: the number is put right without it coming up.
    screen->phoneNumberTextField()->setText("5415550142");
    tap(*screen->continueBtn());
    advance(HVHOPSVC_iphone::kContinueDuration + HVHOPSVC_iphone::kSlideDuration + 0.2);
    EXPECT_EQ(alertText(), "");
    EXPECT_TRUE(screen->confirmInformationOpen());
}

TEST_F(HoldFormTest, ThePhoneFieldRefusesTypedLettersAndTakesPastedDigits) {
    auto screen = pushHold(riversideStore(), emberTrail(), 1);
    auto& phone = *screen->phoneNumberTextField();
    typeInto(phone, "541");
    shell->window->insertText("x");
    shell->window->insertText("-");
    EXPECT_EQ(phone.text(), "541");
    phone.deleteBackward();
    EXPECT_EQ(phone.text(), "54");
    // A pasted number with a digit in it goes in whole, brackets and all.
    typeInto(phone, "(541) 555-0142");
    EXPECT_EQ(phone.text(), "(541) 555-0142");
}

TEST_F(HoldFormTest, TheKeyboardRaisesTheFormAndReturnWalksThroughTheFields) {
    // Signed in so the form is complete and the final Return can move on to the summary.
    ASSERT_TRUE(signIn(*facade));
    auto screen = pushHold(riversideStore(), emberTrail(), 1);
    const auto& bottom = screen->hopsScrollViewBottomConstraint();
    struct Step {
        const char* field;
        double inset;
        double offset;
    };
    // Return moves from each field to the next; the phone field's keyboard carries a bar, so the
    // form rises further there.
    screen->firstNameTextField()->becomeFirstResponder();
    advance(1.0);
    // The first field already sits in view, so the form does not scroll for it.
    EXPECT_EQ(bottom->constant(), 216);
    EXPECT_EQ(screen->hopsScrollView()->contentOffset().y, 0);
    // Each Return moves focus to the next field and scrolls the form further down.
    for (const Step& step : {Step{"last name", 216, 79}, Step{"e-mail", 216, 142}, Step{"phone", 260, 260}}) {
        SCOPED_TRACE(step.field);
        shell->window->pressReturn();
        advance(1.0);
        EXPECT_EQ(bottom->constant(), step.inset);
        EXPECT_EQ(screen->hopsScrollView()->contentOffset().y, step.offset);
    }
    EXPECT_TRUE(screen->phoneNumberTextField()->isFirstResponder());
    EXPECT_EQ(screen->phoneNumberTextField()->inputAccessoryView().get(),
              static_cast<platform::View*>(screen->keyboardToolbar().get()));
    // Return in the phone field continues.
    shell->window->pressReturn();
    // Return in the last field acts as Continue: the summary opens, the bottom constraint goes
    // back to 0 and the field gives up focus.
    advance(HVHOPSVC_iphone::kContinueDuration + HVHOPSVC_iphone::kSlideDuration + 0.5);
    EXPECT_TRUE(screen->confirmInformationOpen());
    EXPECT_EQ(bottom->constant(), 0);
    EXPECT_FALSE(screen->phoneNumberTextField()->isFirstResponder());
}

TEST_F(HoldFormTest, TheSummaryReadsTheDetailsBackAndBackKeepsTheForm) {
    auto screen = pushForGuest();
    pressContinue(*screen);
    ASSERT_TRUE(screen->confirmInformationOpen()) << alertText();
    EXPECT_EQ(screen->title(), "HOLD SUMMARY");
    // The summary puts the name and e-mail in capitals and writes the ten digits as "(541)
    // 555-0142".
    EXPECT_EQ(screen->usersNameLabel()->text(), "ROBIN OKAFOR");
    EXPECT_EQ(screen->userEmailLabel()->text(), "ROBIN@EXAMPLE.COM");
    EXPECT_EQ(screen->userPhoneNumberLabel()->text(), "(541) 555-0142");
    const double width = screen->view()->bounds().width();
    // The panes slide by constraints: the details pane moves one screen width to the left and the
    // summary comes to 0.
    EXPECT_EQ(screen->userInputLeftConstraint()->constant(), -width);
    EXPECT_EQ(screen->confirmInformationLeftConstraint()->constant(), 0);
    EXPECT_EQ(screen->confirmInformationView()->frame().x(), 0);
    // The store's card, the screen's width, as a plain summary.
    ASSERT_EQ(screen->selectedStoreView()->subviews().size(), 1u);
    // The single subview is the store's card, stretched to the screen's width with no arrow.
    auto card = std::dynamic_pointer_cast<HVStoreView>(screen->selectedStoreView()->subviews().front());
    ASSERT_TRUE(card);
    EXPECT_EQ(card->frame().width(), width);
    EXPECT_TRUE(card->disclosureArrow()->isHidden());
    // The personal-info event is sent on Continue, with the SKU.
    const auto personal = eventNamed("HOPS_PersonalInfo");
    EXPECT_EQ(personal["data"].value("sku", ""), "P10005-1") << personal.dump();

    // Back on the summary slides the panes back rather than leaving, and the typed values remain.
    screen->handleNavBarBack();
    EXPECT_TRUE(screen->userInformationOpen());
    EXPECT_EQ(screen->title(), "YOUR DETAILS");
    EXPECT_EQ(screen->userInputLeftConstraint()->constant(), 0);
    EXPECT_EQ(screen->confirmInformationLeftConstraint()->constant(), width);
    EXPECT_EQ(screen->firstNameTextField()->text(), "Robin");
    EXPECT_EQ(screen->phoneNumberTextField()->text(), "5415550142");

    // Continuing again shows one card, not two.
    pressContinue(*screen);
    // Continuing again replaces the card rather than adding a second one.
    EXPECT_EQ(screen->selectedStoreView()->subviews().size(), 1u);
    // Back on the first pane, back leaves the screen.
    screen->handleNavBarBack();
    // The first back returns to the details pane; the second pops the screen, leaving the stack at
    // its root.
    screen->handleNavBarBack();
    advance(1.0);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(HoldFormTest, AFailedSendStaysOnTheSummaryAndASecondSendSucceeds) {
    auto screen = pushForGuest();
    pressContinue(*screen);
    ASSERT_TRUE(screen->confirmInformationOpen());

    // A 500 answer keeps the summary, leaves the send button unpressed, shows a toast and stops
    // the indicator, after exactly one post.
    answerHolds(500);
    send(*screen);
    EXPECT_TRUE(screen->confirmInformationOpen());
    EXPECT_FALSE(screen->buttonPressed());
    EXPECT_TRUE(toastShowing("Unable to hold product"));
    EXPECT_FALSE(HVActivityIndicator::sharedInstance()->isActive());
    EXPECT_EQ(holdRequests().size(), 1u);

    answerHolds(200);
    send(*screen);
    ASSERT_TRUE(screen->requestSentOpen());
    EXPECT_EQ(screen->title(), "REQUEST SUBMITTED");
    EXPECT_EQ(screen->requestUserNameLabel()->text(), "ROBIN OKAFOR");
    // The confirmation writes the phone as "(541)555-0142", with no space, unlike the summary's
    // "(541) 555-0142".
    EXPECT_EQ(screen->requestUserPhoneNumberLabel()->text(), "(541)555-0142");
    EXPECT_EQ(screen->requestSentViewleftConstraint()->constant(), 0);
    // The back button is hidden once the hold is submitted.
    EXPECT_TRUE(screen->navigationItem().hidesBackButton());
    ASSERT_EQ(holdRequests().size(), 2u);
    // The second, successful post's body; the store number goes out as a number inside an array.
    const auto body = platform::Json::parse(holdRequests().back().body);
    EXPECT_EQ(body["SKU"], "P10005-1");
    EXPECT_EQ(body["StoreNumbers"], platform::Json::array({1004}));
    EXPECT_EQ(body["Quantity"], 1);
    EXPECT_EQ(body["PhoneNumber"], "5415550142");
    EXPECT_EQ(body["EmailAddress"], "robin@example.com");
    EXPECT_EQ(eventNamed("HOPS_Complete")["data"].value("sku", ""), "P10005-1");
}

TEST_F(HoldFormTest, AHoldWithoutAStoreOrASkuIsNotSent) {
    auto product = emberTrail();
    // An empty SKU on the only variant makes the third case.
    product->productsVariant()[0]->setVariantSKU("");
    struct Case {
        const char* name;
        std::shared_ptr<Store> store;
        std::shared_ptr<Product> product;
    };
    auto unnumbered = riversideStore();
    // A store whose id is empty gives the "no store number" case.
    unnumbered->setStoreId("");
    for (const Case& c :
         {Case{"no store", nullptr, emberTrail()}, Case{"no store number", unnumbered, emberTrail()},
          Case{"no SKU", riversideStore(), product}}) {
        SCOPED_TRACE(c.name);
        // Each case is refused before anything is posted: the summary stays, a toast shows, and
        // the transport never sees a hold.
        auto screen = pushHold(c.store, c.product, 1);
        fillForm(*screen, "Robin", "Okafor", "robin@example.com", "5415550142");
        pressContinue(*screen);
        ASSERT_TRUE(screen->confirmInformationOpen());
        send(*screen);
        EXPECT_TRUE(screen->confirmInformationOpen());
        EXPECT_FALSE(screen->buttonPressed());
        EXPECT_TRUE(toastShowing("Unable to hold product"));
        // Lets the toast leave before the next case looks for its own.
        advance(3.0);
    }
    EXPECT_TRUE(holdRequests().empty());
}

TEST_F(HoldFormTest, TheConfirmationCallsTheStoreAndOpensDirections) {
    answerHolds(200);
    auto screen = pushForGuest();
    pressContinue(*screen);
    send(*screen);
    ASSERT_TRUE(screen->requestSentOpen());

    // The call and directions labels are found by their tags inside the confirmation's store view.
    auto phone = screen->requestSelectedStoreView()->viewWithTag(HVHOPSVC_iphone::kCallTag);
    auto directions = screen->requestSelectedStoreView()->viewWithTag(HVHOPSVC_iphone::kDirectionsTag);
    ASSERT_TRUE(phone && directions);
    EXPECT_EQ(std::dynamic_pointer_cast<platform::Label>(phone)->text(), "(503) 555-0147");
    EXPECT_EQ(std::dynamic_pointer_cast<platform::Label>(directions)->text(), "GET DIRECTIONS");
    const double height = screen->requestSelectedStoreView()->frame().height();
    // The phone label sits 40 points above the store view's bottom, and directions starts where
    // the phone label ends.
    EXPECT_EQ(phone->frame().y(), height - 40);
    EXPECT_EQ(directions->frame().x(), phone->frame().x() + phone->frame().width());

    tap(*phone);
    // The second tap while the alert is up adds no second alert: the queue holds only the one on
    // screen.
    tap(*phone);
    EXPECT_EQ(alertText(), "Call Store?: (503) 555-0147");
    EXPECT_EQ(platform::AlertView::queuedCount(), 1u) << "the one on screen";
    ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("Yes"));
    advance(0.5);
    tap(*directions);
    EXPECT_EQ(alertText(), "Get Directions: Launch Maps for directions?");
    ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("Yes"));
    advance(0.5);
    const auto opened = launcher->launched();
    ASSERT_EQ(opened.size(), 2u);
    // The call opens a tel: link with only the digits; the directions link is checked only for
    // containing 44.05.
    EXPECT_EQ(opened[0], "tel:5035550147");
    EXPECT_NE(opened[1].find("44.05"), std::string::npos) << opened[1];

    // Continue shopping returns the stack to its root.
    tap(*screen->continueShoppingBtn());
    // Continue shopping pops the stack back to its root.
    advance(1.0);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

} // namespace
