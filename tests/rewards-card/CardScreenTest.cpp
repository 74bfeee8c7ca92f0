// The membership card screen against the scripted transport: the card number's grouping, the PIN
// fields' focus rules, unlocking (one request, the panels, the balance, the trade-credit barcode, the
// PIN kept out of sight and out of the defaults and the touch log), refusals, back, hiding, and what a
// restart keeps with a lasting and with a memory-only secret store.
#include "CardTestSupport.h"

#include "core/service/TouchEventManager.h"
#include "platform/foundation/FileContents.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using cardtest::CardFixture;
using platform::RunLoop;

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CardNumber, GroupsInThreesFromTwelveCharacters) {
    const struct {
        const char* number;
        const char* shown;
    } cases[] = {
        {"", ""},
        {"12345678901", "12345678901"},
        {"123456789012", "123 456 789 012"},
        {"1234567890123", "123 456 789 0123"},
        {"6006491250017734", "600 649 125 0017734"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HVRewardsCardsVC_iphone::groupedCardNumber(c.number), c.shown) << c.number;
}

class CardScreenTest : public CardFixture {};

TEST_F(CardScreenTest, AMemberWithoutAPINSeesTheCardAndTheInvitation) {
    auto screen = openCard();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), "MEMBERSHIP CARD");
    EXPECT_EQ(screen->memberNumberLabel()->text(), "LR0 012 345 678");
    EXPECT_EQ(screen->memberTypeLabel()->text(), "PRO");
    EXPECT_EQ(cardtest::decodeImage(screen->memberBarcodeImageView()->image()), kCardNumber);
    EXPECT_EQ(screen->enterPINViewBottomConstraint()->constant(), 0);
    EXPECT_EQ(screen->tradeCreditViewBottomConstraint()->constant(),
              -screen->tradeCreditView()->frame().height());
    EXPECT_EQ(screen->membershipCardFrontView()->alpha(), 1);
    EXPECT_EQ(screen->membershipCardBackView()->alpha(), 0);
    EXPECT_EQ(screen->pinEntryForumViewLeadingConstraint()->constant(), screen->view()->bounds().width());
}

TEST_F(CardScreenTest, ThePINFieldsTakeOneCharacterEachAndMoveTheFocus) {
    auto screen = openCard();
    ASSERT_TRUE(screen);
    startPINEntry(*screen);
    EXPECT_TRUE(screen->enteringPIN());
    EXPECT_EQ(screen->pinEntryForumViewLeadingConstraint()->constant(), 0);
    EXPECT_EQ(screen->membershipCardBackView()->alpha(), 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(screen->pinField(i)->isSecureTextEntry()) << i;

    // A tap on a later field while an earlier one is empty lands on the first empty one.
    tapField(*screen, 2);
    EXPECT_EQ(focusedField(*screen), 0);
    type("1");
    EXPECT_EQ(focusedField(*screen), 1);
    tapField(*screen, 3);
    EXPECT_EQ(focusedField(*screen), 1);
    type("2");
    type("3");
    type("4");
    EXPECT_EQ(fieldTexts(*screen), "1234");
    EXPECT_EQ(focusedField(*screen), 3);
    // A fifth character is dropped; the focus stays on the last field.
    type("5");
    EXPECT_EQ(fieldTexts(*screen), "1234");
    EXPECT_EQ(focusedField(*screen), 3);
    // Backspace in the last field empties it and the one before, and moves back.
    backspace();
    EXPECT_EQ(fieldTexts(*screen), "12__");
    EXPECT_EQ(focusedField(*screen), 2);
    // Pasted text of two characters is not taken; the next field is refused while this one is empty.
    type("78");
    EXPECT_EQ(fieldTexts(*screen), "12__");
    EXPECT_EQ(focusedField(*screen), 2);
    // Backspace in an empty field empties the one before as well and moves back.
    backspace();
    EXPECT_EQ(fieldTexts(*screen), "1___");
    EXPECT_EQ(focusedField(*screen), 1);
    backspace();
    EXPECT_EQ(fieldTexts(*screen), "____");
    EXPECT_EQ(focusedField(*screen), 0);
    backspace();
    EXPECT_EQ(focusedField(*screen), 0);
    type("9");
    tapField(*screen, 0);
    EXPECT_EQ(focusedField(*screen), 1) << "field 1 is the first empty one";
}

// A box that holds its character takes no more: the caret shows only in the empty box being filled,
// never over a dot, and comes back when a backspace empties the box.
TEST_F(CardScreenTest, TheCaretShowsOnlyInAnEmptyBox) {
    auto screen = openCard();
    ASSERT_TRUE(screen);
    startPINEntry(*screen);
    const auto caretShown = [&screen](int index) {
        const auto& field = *screen->pinField(index);
        return field.isEditing() && field.tintColor().alpha() > 0;
    };
    tapField(*screen, 0);
    EXPECT_TRUE(caretShown(0));
    type("4");
    type("8");
    EXPECT_TRUE(caretShown(2)) << "the next empty box";
    type("2");
    type("6");
    ASSERT_EQ(focusedField(*screen), 3);
    EXPECT_FALSE(caretShown(3)) << "the last box holds its dot";
    backspace();
    ASSERT_EQ(focusedField(*screen), 2);
    EXPECT_TRUE(caretShown(2));
    type("2");
    type("6");
    pressDone(*screen);
    settle();
    EXPECT_FALSE(caretShown(3));
}

TEST_F(CardScreenTest, DoneWithAnEmptyFieldSaysThePINIsIncorrectAndSendsNothing) {
    auto screen = openCard();
    ASSERT_TRUE(screen);
    startPINEntry(*screen);
    typePIN(*screen, "123");
    pressDone(*screen);
    RunLoop::main().advance(0.5);
    auto alert = platform::AlertView::visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Sorry, your PIN is incorrect");
    EXPECT_EQ(alert->message(), "");
    EXPECT_EQ(unlockRequests(), 0u);
}

TEST_F(CardScreenTest, TheRightPINShowsTheTradeCreditMaskedAndKeepsThePINOutOfTheDefaultsAndTheLog) {
    scriptUnlock();
    auto screen = openCard();
    ASSERT_TRUE(screen);
    startPINEntry(*screen);
    typePIN(*screen, "4826");
    // A second Done while the first is answered sends nothing more.
    pressDone(*screen);
    pressDone(*screen);
    settle();
    RunLoop::main().advance(2);
    ASSERT_EQ(unlockRequests(), 1u);
    const auto body = platform::Json::parse(transport->requests().back().body);
    EXPECT_EQ(body.value("pin", ""), "4826");

    EXPECT_FALSE(screen->enteringPIN());
    EXPECT_EQ(screen->tradeCreditViewBottomConstraint()->constant(), 0);
    EXPECT_EQ(screen->enterPINViewBottomConstraint()->constant(), -screen->enterPINView()->frame().height());
    EXPECT_EQ(screen->membershipCardFrontView()->alpha(), 1);
    EXPECT_EQ(screen->membershipCardBackView()->alpha(), 0);
    EXPECT_EQ(fieldTexts(*screen), "____");
    EXPECT_EQ(screen->creditValueLabel()->text(), "$42.50");
    EXPECT_EQ(screen->creditNumberLabel()->text(), kTradeCreditNumber);
    EXPECT_EQ(cardtest::decodeImage(screen->creditBarCodeImageView()->image()), kTradeCreditNumber);
    EXPECT_EQ(user()->pin(), "4826");
    EXPECT_TRUE(user()->pinStored());

    // Masked, shown only while the reveal button is held.
    EXPECT_EQ(screen->pinValueLabel()->text(), HVRewardsCardsVC_iphone::kMaskedPIN);
    auto reveal = screen->buttonForAction("revealPIN");
    reveal->sendActionsForControlEvents(platform::ControlEvents::TouchDown);
    EXPECT_EQ(screen->pinValueLabel()->text(), "4826");
    reveal->sendActionsForControlEvents(platform::ControlEvents::TouchUpOutside);
    EXPECT_EQ(screen->pinValueLabel()->text(), HVRewardsCardsVC_iphone::kMaskedPIN);

    facade->saveUser();
    platform::UserDefaults::standard().synchronize();
    const std::string defaults = fileText(dataFile());
    EXPECT_NE(defaults.find(kCardNumber), std::string::npos) << "the card number is kept there";
    EXPECT_EQ(defaults.find("4826"), std::string::npos);
    EXPECT_EQ(defaults.find(kTradeCreditNumber), std::string::npos);
    EXPECT_EQ(TouchEventManager::touchLog().find("4826"), std::string::npos);
}

TEST_F(CardScreenTest, ANewCardNumberInTheAnswerKeepsThePINJustChecked) {
    scriptUnlock("LR0099887766");
    auto screen = openCard();
    ASSERT_TRUE(screen);
    startPINEntry(*screen);
    typePIN(*screen, "4826");
    pressDone(*screen);
    settle();
    RunLoop::main().advance(2);
    EXPECT_EQ(user()->accountNumber(), "LR0099887766");
    EXPECT_EQ(user()->pin(), "4826");
    EXPECT_EQ(user()->svsNumber(), kTradeCreditNumber);
    EXPECT_EQ(screen->tradeCreditViewBottomConstraint()->constant(), 0);
}

TEST_F(CardScreenTest, ARefusedPINShowsTheServersReasonOrAPlainOneAndKeepsTheEntry) {
    const struct {
        const char* header; // null: none
        const char* shown;
    } cases[] = {
        {"That PIN does not match this card.", "That PIN does not match this card."},
        {nullptr, HVRewardsCardsVC_iphone::kUnverifiedPINMessage},
    };
    auto screen = openCard();
    ASSERT_TRUE(screen);
    startPINEntry(*screen);
    typePIN(*screen, "9999");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        auto reply = platform::FakeTransport::Reply::status(400, R"({"Message":"no"})");
        if (c.header)
            reply.header("x-error-message", c.header);
        transport->on("POST", "rewards/card/unlock", reply.times(1));
        pressDone(*screen);
        settle();
        RunLoop::main().advance(0.5);
        auto alert = platform::AlertView::visibleAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->message(), c.shown);
        EXPECT_TRUE(platform::AlertView::pressButtonWithTitle("OK"));
        RunLoop::main().advance(0.5);
        EXPECT_TRUE(screen->enteringPIN());
        EXPECT_EQ(fieldTexts(*screen), "9999");
        EXPECT_FALSE(user()->pinStored());
    }
    EXPECT_EQ(unlockRequests(), 2u);
}

// The fields were scrolled up above the keyboard; once the keyboard goes (Cancel, the card unlocked,
// or PIN entry left by the back button) the page goes back to its top frame by frame in small steps,
// never back down, the page's own frame growing under it without a jump; there it rests, the card
// whole below the title bar.
TEST_F(CardScreenTest, WhenTheKeyboardGoesThePageGlidesToItsTopAndTheCardShowsWhole) {
    enum class End { Cancel, Unlocked, Back };
    const struct {
        const char* name;
        End end;
        bool stillEntering;
    } cases[] = {
        {"cancel", End::Cancel, true}, {"unlocked", End::Unlocked, false}, {"back", End::Back, false}};
    constexpr double kSmallStep = 25;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.end == End::Unlocked)
            scriptUnlock();
        auto screen = openCard();
        ASSERT_TRUE(screen);
        startPINEntry(*screen);
        typePIN(*screen, "4826");
        RunLoop::main().advance(1);
        const auto& scroll = *screen->scrollView();
        ASSERT_EQ(scroll.contentOffset().y, HVRewardsCardsVC_iphone::kKeyboardScrollY)
            << "the fields were scrolled into view";
        // Where the top of the page's content shows in the screen.
        const auto contentTop = [&scroll] {
            return scroll.presentationFrame().minY() - scroll.presentationContentOffset().y;
        };
        double top = contentTop();
        auto navigation = std::dynamic_pointer_cast<HVNavigationController>(rewardsTab());
        ASSERT_TRUE(navigation);
        if (c.end == End::Cancel) {
            screen->pinToolbar()->items().front()->perform();
        } else if (c.end == End::Unlocked) {
            pressDone(*screen);
            ASSERT_TRUE(RunLoop::main().runUntil([&screen] { return !screen->requestInFlight(); }));
        } else {
            navigation->handleNavBarBack();
        }
        for (int frame = 0; frame < 60; ++frame) {
            RunLoop::main().advance(1.0 / 60);
            const double now = contentTop();
            EXPECT_GE(now, top) << "frame " << frame;
            EXPECT_LE(now - top, kSmallStep) << "frame " << frame;
            top = now;
        }
        EXPECT_EQ(top, 0);
        RunLoop::main().advance(1);
        ASSERT_EQ(rewardsTab()->topViewController(), screen);
        EXPECT_EQ(screen->enteringPIN(), c.stillEntering);
        EXPECT_EQ(scroll.contentOffset().y, 0);
        const auto& card = screen->membershipCardFrontView();
        const auto& bar = navigation->navigationBar();
        EXPECT_GE(card->convertRectToView(card->bounds(), nullptr).minY(),
                  bar->convertRectToView(bar->bounds(), nullptr).maxY());
        popToHome();
        user()->resetTradeCredit();
        transport->removeAllRules();
        scriptSignIn("Pro");
    }
}

// Cancel or Back a moment after the focus came to a field or moved on, while the page still makes room
// for the keyboard: the page comes to rest where it was before the keyboard, and no keyboard is left.
TEST_F(CardScreenTest, CancelOrBackJustAfterAFocusMoveLeavesThePageAtRest) {
    enum class End { Cancel, Back };
    const struct {
        const char* name;
        bool typeOne; // a character typed, the focus moving on to the second field
        End end;
    } cases[] = {{"tap, cancel", false, End::Cancel},
                 {"tap, back", false, End::Back},
                 {"tap and type, cancel", true, End::Cancel},
                 {"tap and type, back", true, End::Back}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = openCard();
        ASSERT_TRUE(screen);
        startPINEntry(*screen);
        const auto offsetBefore = screen->scrollView()->contentOffset();
        const auto frameBefore = screen->scrollView()->frame();
        cardtest::tapView(*shell.window, *screen->pinField(0));
        RunLoop::main().advance(0.05);
        if (c.typeOne)
            type("4"); // 0.1 s
        ASSERT_EQ(focusedField(*screen), c.typeOne ? 1 : 0);
        auto navigation = std::dynamic_pointer_cast<HVNavigationController>(rewardsTab());
        ASSERT_TRUE(navigation);
        if (c.end == End::Cancel)
            screen->pinToolbar()->items().front()->perform();
        else
            navigation->handleNavBarBack();
        RunLoop::main().advance(2);
        ASSERT_EQ(rewardsTab()->topViewController(), screen);
        EXPECT_EQ(screen->scrollView()->contentOffset().y, offsetBefore.y);
        EXPECT_EQ(screen->scrollView()->frame(), frameBefore);
        EXPECT_EQ(screen->scrollViewBottomConstraint()->constant(), 0);
        EXPECT_EQ(focusedField(*screen), -1);
        EXPECT_FALSE(platform::Keyboard::shared().isVisible());
        popToHome();
    }
}

TEST_F(CardScreenTest, BackTurnsTheCardBackFirstThenLeaves) {
    auto screen = openCard();
    ASSERT_TRUE(screen);
    startPINEntry(*screen);
    typePIN(*screen, "12");
    screen->hideKeyboard();
    RunLoop::main().advance(1);
    EXPECT_TRUE(screen->enteringPIN()) << "Cancel only puts the keyboard away";
    EXPECT_EQ(screen->membershipCardBackView()->alpha(), 1);

    auto navigation = std::dynamic_pointer_cast<HVNavigationController>(rewardsTab());
    ASSERT_TRUE(navigation);
    navigation->handleNavBarBack();
    RunLoop::main().advance(1);
    EXPECT_EQ(rewardsTab()->topViewController(), screen);
    EXPECT_FALSE(screen->enteringPIN());
    EXPECT_EQ(fieldTexts(*screen), "____");
    EXPECT_EQ(screen->membershipCardFrontView()->alpha(), 1);
    EXPECT_EQ(screen->membershipCardBackView()->alpha(), 0);
    EXPECT_EQ(screen->enterPINViewBottomConstraint()->constant(), 0);

    navigation->handleNavBarBack();
    RunLoop::main().advance(1);
    EXPECT_EQ(topClass(), "HVRewardsHomeVC_iphone");
}

TEST_F(CardScreenTest, HidingTheStoredPINAsksFirstAndEmptiesThePanel) {
    user()->setSvsNumber(kTradeCreditNumber);
    user()->setPin("4826");
    auto screen = openCard();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->tradeCreditViewBottomConstraint()->constant(), 0);
    EXPECT_EQ(screen->creditNumberLabel()->text(), kTradeCreditNumber);

    const auto hide = screen->buttonForAction("onDeleteStoredPIN");
    hide->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    RunLoop::main().advance(0.5);
    auto alert = platform::AlertView::visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Do not display your Trade Credit #/PIN?");
    EXPECT_TRUE(platform::AlertView::pressButtonWithTitle("Cancel"));
    RunLoop::main().advance(1);
    EXPECT_EQ(user()->pin(), "4826");
    EXPECT_EQ(screen->tradeCreditViewBottomConstraint()->constant(), 0);

    hide->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    RunLoop::main().advance(0.5);
    EXPECT_TRUE(platform::AlertView::pressButtonWithTitle("OK"));
    RunLoop::main().advance(1);
    EXPECT_EQ(user()->pin(), "");
    EXPECT_EQ(user()->svsNumber(), "");
    EXPECT_FALSE(user()->pinStored());
    EXPECT_EQ(screen->tradeCreditViewBottomConstraint()->constant(),
              -screen->tradeCreditView()->frame().height());
    EXPECT_EQ(screen->enterPINViewBottomConstraint()->constant(), 0);
    EXPECT_EQ(screen->pinValueLabel()->text(), "");
    EXPECT_EQ(screen->creditNumberLabel()->text(), "");
    EXPECT_FALSE(screen->creditBarCodeImageView()->image());
}

// The page ends below whichever panel shows: after the trade credit is hidden from the end of the page,
// no empty band stays below the invitation, the page comes to rest at its top with the card's margin
// under the title bar, and PIN entry then shows the whole card there, its boxes taking the keyboard
// when tapped.
TEST_F(CardScreenTest, AfterHidingTheTradeCreditThePageEndsBelowTheInvitation) {
    user()->setSvsNumber(kTradeCreditNumber);
    user()->setPin("4826");
    auto screen = openCard();
    ASSERT_TRUE(screen);
    auto& page = *screen->scrollView();
    const auto inWindow = [](const platform::View& view) {
        return view.convertRectToView(view.bounds(), nullptr);
    };
    auto navigation = std::dynamic_pointer_cast<HVNavigationController>(rewardsTab());
    ASSERT_TRUE(navigation);
    const auto& bar = navigation->navigationBar();
    // The card's margin under the title bar, as the page opens.
    const double margin = inWindow(*screen->membershipCardFrontView()).minY() - inWindow(*bar).maxY();
    ASSERT_GT(margin, 0);
    // How far the page's content goes on below a panel.
    const auto endBelow = [&page](const platform::View& panel) {
        return page.contentSize().height - panel.convertRectToView(panel.bounds(), &page).maxY();
    };
    const double belowTradeCredit = endBelow(*screen->tradeCreditView());
    ASSERT_NO_FATAL_FAILURE(hideTradeCreditFromThePagesEnd(*screen));
    shell.window->layoutIfNeeded();
    ASSERT_EQ(screen->enterPINViewBottomConstraint()->constant(), 0);
    EXPECT_EQ(endBelow(*screen->enterPINView()), belowTradeCredit);
    EXPECT_LE(inWindow(page).maxY() - inWindow(*screen->enterPINView()).maxY(), belowTradeCredit)
        << "no empty band below the invitation";
    EXPECT_EQ(inWindow(*screen->membershipCardFrontView()).minY(), inWindow(*bar).maxY() + margin)
        << "at rest, the card with its margin";

    cardtest::tapView(*shell.window, *screen->buttonForAction("onEnterPINAction"));
    RunLoop::main().advance(1);
    ASSERT_TRUE(screen->enteringPIN());
    EXPECT_EQ(inWindow(*screen->membershipCardBackView()).minY(), inWindow(*bar).maxY() + margin)
        << "the whole card, with its margin";
    tapField(*screen, 0);
    EXPECT_EQ(focusedField(*screen), 0);
    EXPECT_TRUE(platform::Keyboard::shared().isVisible());
    EXPECT_LE(inWindow(*screen->pinField(0)).maxY(), platform::Keyboard::shared().frame().minY());
}

TEST_F(CardScreenTest, LeavingTheScreenTakesTheTradeCreditOffIt) {
    user()->setSvsNumber(kTradeCreditNumber);
    user()->setPin("4826");
    auto screen = openCard();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->creditNumberLabel()->text(), kTradeCreditNumber);
    popToHome();
    EXPECT_EQ(screen->creditNumberLabel()->text(), "");
    EXPECT_EQ(screen->pinValueLabel()->text(), "");
    EXPECT_FALSE(screen->creditBarCodeImageView()->image());
}

TEST_F(CardScreenTest, TheHelpPageLeavesTheCardAsItWasForOneReturn) {
    user()->setSvsNumber(kTradeCreditNumber);
    user()->setPin("4826");
    auto screen = openCard();
    ASSERT_TRUE(screen);
    const std::string shownCredit = screen->creditValueLabel()->text();
    screen->buttonForAction("onNoPINAction")
        ->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    RunLoop::main().advance(1);
    EXPECT_EQ(topClass(), "HVRewardsPINVC_iphone");
    EXPECT_TRUE(screen->comingBackFromSubview());
    // Meanwhile the card's figures change; coming back shows what the card showed.
    user()->profile()->setCredit(99.25);
    rewardsTab()->popViewControllerAnimated(false);
    RunLoop::main().advance(1);
    EXPECT_EQ(rewardsTab()->topViewController(), screen);
    EXPECT_EQ(screen->creditValueLabel()->text(), shownCredit);
    EXPECT_EQ(screen->creditNumberLabel()->text(), kTradeCreditNumber);
    EXPECT_FALSE(screen->comingBackFromSubview()) << "kept for one return only";

    // Leaving afterwards by another tab takes the PIN and the trade credit off the card, and the
    // next visit shows the figures of the day.
    tabBar->setSelectedIndex(0);
    RunLoop::main().advance(1);
    EXPECT_EQ(screen->pinValueLabel()->text(), "");
    EXPECT_EQ(screen->creditNumberLabel()->text(), "");
    EXPECT_FALSE(screen->creditBarCodeImageView()->image());
    showRewardsTab();
    ASSERT_EQ(rewardsTab()->topViewController(), screen);
    EXPECT_EQ(screen->creditValueLabel()->text(), "$99.25");
    EXPECT_EQ(screen->pinValueLabel()->text(), HVRewardsCardsVC_iphone::kMaskedPIN);
    EXPECT_EQ(screen->creditNumberLabel()->text(), kTradeCreditNumber);
}

// The PIN lives in the secret store, its flag in the defaults: the trade-credit panel comes back after
// a restart only when the store kept the PIN.
TEST_F(CardScreenTest, ARestartShowsTheTradeCreditOnlyWhileTheSecretStoreKeepsThePIN) {
    for (const bool lasting : {true, false}) {
        SCOPED_TRACE(lasting ? "lasting store" : "memory-only store");
        ASSERT_TRUE(signIn(*facade, "Pro"));
        user()->setSvsNumber(kTradeCreditNumber);
        user()->setPin("4826");
        user()->profile()->setCredit(42.5);
        facade->saveUser();
        facade->savePersistantCache();
        if (tabBar)
            platform::ViewController::setRootViewController(*shell.window, nullptr);
        tabBar.reset();
        if (!lasting)
            platform::SecretStore::setShared(std::make_shared<platform::MemorySecretStore>());
        facade = startFacade();
        // Without a lasting store the access token went too: the member signs in again.
        if (!lasting)
            ASSERT_TRUE(signIn(*facade, "Pro"));
        ASSERT_EQ(user()->uniqueID(), "open-id-1");
        auto screen = openCard();
        ASSERT_TRUE(screen);
        EXPECT_EQ(user()->pinStored(), lasting);
        EXPECT_EQ(screen->tradeCreditViewBottomConstraint()->constant() == 0, lasting);
        EXPECT_EQ(screen->enterPINViewBottomConstraint()->constant() == 0, !lasting);
        EXPECT_EQ(screen->creditNumberLabel()->text(), lasting ? kTradeCreditNumber : "");
        EXPECT_EQ(screen->creditValueLabel()->text(), "$42.50");
    }
}

} // namespace
