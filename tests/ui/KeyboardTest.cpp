/*
 * Checks how the keyboard shows and hides as seen through NotificationCenter. SetUp observes the
 * will/did show and hide notifications, appending each one to received, and adds two text fields
 * to the window. The tests change the first responder, advance the clock, and then compare the
 * order of notification names, the begin and end frames in userInfo, and the keyboard's
 * visibility. The tokens returned by addObserver are kept in the fixture.
 */
#include "UiTestSupport.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TextField.h"

using namespace platform;

namespace {

class KeyboardTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        for (const char* name : {Keyboard::WillShowNotification, Keyboard::DidShowNotification,
                                 Keyboard::WillHideNotification, Keyboard::DidHideNotification}) {
            tokens.push_back(NotificationCenter::defaultCenter().addObserver(
                name, [this](const Notification& n) { received.push_back(n); }));
        }
        first = std::make_shared<TextField>(Rect(10, 100, 200, 30));
        second = std::make_shared<TextField>(Rect(10, 140, 200, 30));
        window->addSubview(first);
        window->addSubview(second);
    }
    // Notification names in the order they were received.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& n : received)
            out.push_back(n.name);
        return out;
    }
    // std::any_cast throws std::bad_any_cast if the value stored under key is not a Rect.
    static Rect frameOf(const Notification& n, const char* key) {
        return std::any_cast<Rect>(n.userInfo.at(key));
    }

    std::vector<ObserverToken> tokens;
    std::vector<Notification> received;
    std::shared_ptr<TextField> first, second;
};

TEST_F(KeyboardTest, ShowsAndHidesWithFramesAndNotificationsInOrder) {
    ASSERT_TRUE(first->becomeFirstResponder());
    EXPECT_EQ((std::vector<std::string>{Keyboard::WillShowNotification}), names());
    // The keyboard starts just below the 568-point screen and ends 216 points up, at 568 - 216 =
    // 352.
    EXPECT_EQ(Rect(0, 568, 320, 216), frameOf(received[0], Keyboard::FrameBeginUserInfoKey));
    EXPECT_EQ(Rect(0, 352, 320, 216), frameOf(received[0], Keyboard::FrameEndUserInfoKey));
    EXPECT_EQ(0.25, std::any_cast<double>(received[0].userInfo.at(Keyboard::AnimationDurationUserInfoKey)));
    // 0.24 seconds is short of the 0.25-second duration, so DidShow has not arrived yet; the next
    // 0.01 completes it.
    advance(0.24);
    EXPECT_EQ(1u, received.size());
    advance(0.01);
    EXPECT_EQ((std::vector<std::string>{Keyboard::WillShowNotification, Keyboard::DidShowNotification}),
              names());
    EXPECT_TRUE(Keyboard::shared().isVisible());

    ASSERT_TRUE(first->resignFirstResponder());
    // Hiding adds WillHide and DidHide at indexes 2 and 3, and their frames run from 352 back down
    // to 568.
    advance(0.25);
    ASSERT_EQ(4u, received.size());
    EXPECT_EQ(Keyboard::WillHideNotification, received[2].name);
    EXPECT_EQ(Keyboard::DidHideNotification, received[3].name);
    EXPECT_EQ(Rect(0, 352, 320, 216), frameOf(received[3], Keyboard::FrameBeginUserInfoKey));
    EXPECT_EQ(Rect(0, 568, 320, 216), frameOf(received[3], Keyboard::FrameEndUserInfoKey));

    // Resigning again still returns true.
    EXPECT_TRUE(first->resignFirstResponder());
    advance(0.5);
    EXPECT_EQ(4u, received.size()); // a second resign posts nothing
}

// Focus moves straight from one field to the other, and the keyboard posts the will/did show pair
// again instead of hiding.
TEST_F(KeyboardTest, MovingFocusKeepsTheKeyboardUpAndAnnouncesItAgain) {
    first->becomeFirstResponder();
    advance(0.3);
    received.clear();
    second->becomeFirstResponder();
    EXPECT_FALSE(first->isFirstResponder());
    EXPECT_TRUE(second->isFirstResponder());
    advance(0.3);
    EXPECT_EQ((std::vector<std::string>{Keyboard::WillShowNotification, Keyboard::DidShowNotification}),
              names());
}

TEST_F(KeyboardTest, AccessoryViewRidesOnTopOfTheKeyboard) {
    auto bar = std::make_shared<View>(Rect(0, 0, 320, 70));
    first->setInputAccessoryView(bar);
    first->becomeFirstResponder();
    advance(0.3);
    // A 70-point accessory on the 216-point keyboard makes 286 points, with the top at 568 - 286 =
    // 282. The bar fills 282 to 352, directly above the keys.
    EXPECT_EQ(Rect(0, 568 - 286, 320, 286), frameOf(received[0], Keyboard::FrameEndUserInfoKey));
    EXPECT_EQ(Rect(0, 282, 320, 70), bar->convertRectToView(bar->bounds(), nullptr));
    // The accessory takes touches above the keys.
    EXPECT_TRUE(window->hitTest({100, 300}, nullptr)->isDescendantOfView(bar.get()));
}

// "ab", then a delete, then "c" leaves "ac". Tab moves focus to the second field, and escape
// leaves no first responder, after which the keyboard hides.
TEST_F(KeyboardTest, TypingGoesToTheFirstResponderAndEscapeEndsEditing) {
    first->becomeFirstResponder();
    window->insertText("ab");
    window->deleteBackward();
    window->insertText("c");
    EXPECT_EQ("ac", first->text());
    window->pressTab();
    EXPECT_TRUE(second->isFirstResponder());
    window->insertText("z");
    EXPECT_EQ("z", second->text());
    window->pressEscape();
    EXPECT_EQ(nullptr, window->firstResponder());
    advance(0.3);
    EXPECT_FALSE(Keyboard::shared().isVisible());
}

// Removing the focused field clears the first responder, and the keyboard then finishes hiding.
TEST_F(KeyboardTest, RemovingTheFocusedFieldHidesTheKeyboard) {
    first->becomeFirstResponder();
    advance(0.3);
    first->removeFromSuperview();
    EXPECT_EQ(nullptr, window->firstResponder());
    advance(0.3);
    EXPECT_EQ(Keyboard::DidHideNotification, received.back().name);
}

} // namespace
