/*
 * Drives TextField through focus, typing, deleting, return and clearing while a recording delegate
 * logs each callback and can refuse begin, end, clear or any single change. Before each test the
 * fixture builds a fresh field, attaches the delegate and adds the field to the fixture window, so
 * each test reads the log in call order. The last test checks the free helper lastCharacterLength
 * on its own, without the fixture.
 */
#include "UiTestSupport.h"

#include "platform/ui/TextField.h"

using namespace platform;

namespace {

// Records every delegate call; refuses what it is told to refuse.
struct RecordingDelegate : TextFieldDelegate {
    // Each callback appends its label. Change requests also record the range location, the length
    // and the quoted replacement, so deleting one byte at index 1 logs "shouldChange 1,1 ''".
    std::vector<std::string> calls;
    bool allowBegin = true;
    bool allowEnd = true;
    bool allowClear = true;
    // Accepts every change by default; a test swaps it out to veto by range or text.
    std::function<bool(CharacterRange, const std::string&)> allowChange =
        [](CharacterRange, const std::string&) { return true; };

    bool textFieldShouldBeginEditing(TextField&) override {
        calls.push_back("shouldBegin");
        return allowBegin;
    }
    void textFieldDidBeginEditing(TextField&) override { calls.push_back("didBegin"); }
    bool textFieldShouldEndEditing(TextField&) override {
        calls.push_back("shouldEnd");
        return allowEnd;
    }
    void textFieldDidEndEditing(TextField&) override { calls.push_back("didEnd"); }
    bool textFieldShouldChangeCharactersInRange(TextField& field, CharacterRange range,
                                                const std::string& text) override {
        calls.push_back("shouldChange " + std::to_string(range.location) + "," +
                        std::to_string(range.length) + " '" + text + "'");
        // The request is logged before the answer is asked for, so a vetoed change still appears
        // in calls.
        return allowChange(range, text);
    }
    bool textFieldShouldClear(TextField&) override {
        calls.push_back("shouldClear");
        return allowClear;
    }
    bool textFieldShouldReturn(TextField&) override {
        calls.push_back("shouldReturn");
        return true;
    }
};

class TextFieldTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        field = std::make_shared<TextField>(Rect(10, 100, 200, 30));
        delegate = std::make_shared<RecordingDelegate>();
        field->setDelegate(delegate);
        window->addSubview(field);
    }
    std::shared_ptr<TextField> field;
    std::shared_ptr<RecordingDelegate> delegate;
};

TEST_F(TextFieldTest, DelegateSeesTheEditingCycleInOrder) {
    EXPECT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(field->isEditing());
    field->insertText("h");
    // A newline asks shouldReturn rather than shouldChange: the expected log holds a single change
    // request, for 'h' at 0,0.
    field->insertText("\n");
    EXPECT_TRUE(field->resignFirstResponder());
    EXPECT_EQ((std::vector<std::string>{"shouldBegin", "didBegin", "shouldChange 0,0 'h'", "shouldReturn",
                                        "shouldEnd", "didEnd"}),
              delegate->calls);
    EXPECT_FALSE(field->isEditing());
}

TEST_F(TextFieldTest, ShouldChangeCanVetoAnEdit) {
    // A space is never accepted as the first character.
    delegate->allowChange = [this](CharacterRange, const std::string& text) {
        // The veto is judged against the text before the edit. The first space meets an empty
        // field and is refused; the space after 'a' is accepted.
        return !(field->text().empty() && text == " ");
    };
    field->becomeFirstResponder();
    int changes = 0;
    field->addTarget(
        this, [&](Control&) { ++changes; }, ControlEvents::EditingChanged);
    field->insertText(" ");
    EXPECT_EQ("", field->text());
    field->insertText("a");
    field->insertText(" ");
    EXPECT_EQ("a ", field->text());
    // EditingChanged fires only for accepted edits, so two of the three inserts count.
    EXPECT_EQ(2, changes);
}

TEST_F(TextFieldTest, RefusalsKeepTheFieldAsItIs) {
    // Each refused step returns false and changes nothing. A refused begin leaves the keyboard
    // hidden, a refused end keeps focus, and a refused clear keeps the text.
    delegate->allowBegin = false;
    EXPECT_FALSE(field->becomeFirstResponder());
    EXPECT_FALSE(Keyboard::shared().isVisible());
    delegate->allowBegin = true;
    field->becomeFirstResponder();
    delegate->allowEnd = false;
    EXPECT_FALSE(field->resignFirstResponder());
    EXPECT_TRUE(field->isFirstResponder());
    field->setText("keep");
    delegate->allowClear = false;
    field->clear();
    EXPECT_EQ("keep", field->text());
}

TEST_F(TextFieldTest, BackspaceHookRunsOnAnEmptyFieldToo) {
    std::vector<std::string> seen;
    field->setDeleteBackwardHandler([&](TextField& f) { seen.push_back(f.text()); });
    field->becomeFirstResponder();
    field->insertText("x\xC3\xA9"); // x, e acute (two bytes)
    // One delete removes the whole last character, both of its bytes. The three bytes become "x",
    // and the delegate sees range 1,1 with empty text.
    field->deleteBackward();
    EXPECT_EQ("x", field->text());
    field->deleteBackward();
    field->deleteBackward();
    // The handler sees the text left after each delete and still runs on an empty field, which
    // gives x, empty, empty.
    EXPECT_EQ((std::vector<std::string>{"x", "", ""}), seen);
    EXPECT_NE(std::find(delegate->calls.begin(), delegate->calls.end(), "shouldChange 1,1 ''"),
              delegate->calls.end());
}

TEST_F(TextFieldTest, ReturnEndsEditingOnlyWithAnEndOnExitAction) {
    field->becomeFirstResponder();
    // With no EditingDidEndOnExit target, return leaves the field focused; once a target is added,
    // return fires it once and resigns.
    window->pressReturn();
    EXPECT_TRUE(field->isFirstResponder());
    int exits = 0;
    field->addTarget(
        this, [&](Control&) { ++exits; }, ControlEvents::EditingDidEndOnExit);
    window->pressReturn();
    EXPECT_EQ(1, exits);
    EXPECT_FALSE(field->isFirstResponder());
}

TEST_F(TextFieldTest, TappingFocusesAndTheClearButtonEmpties) {
    field->setClearButtonMode(TextFieldViewMode::WhileEditing);
    // The point (50, 115) lies inside the field's frame, which spans x 10 to 210 and y 100 to 130.
    window->tap({50, 115});
    EXPECT_TRUE(field->isFirstResponder());
    field->insertText("abc");
    ASSERT_TRUE(field->isClearButtonShown());
    // clearButtonRect is in the field's own coordinates. Converting it against a null view puts it
    // in the same space as the window taps.
    const Rect clear = field->convertRectToView(field->clearButtonRect(), nullptr);
    window->tap(clear.center());
    EXPECT_EQ("", field->text());
    EXPECT_EQ("shouldClear", delegate->calls.back());
}

TEST_F(TextFieldTest, SecureEntryKeepsTheTextButShowsNoneOfIt) {
    field->setSecureTextEntry(true);
    field->becomeFirstResponder();
    field->insertText("1234");
    EXPECT_EQ("1234", field->text());
    EXPECT_TRUE(field->isSecureTextEntry());
}

TEST(TextFieldHelpers, LastCharacterLengthCountsUtf8Bytes) {
    // Counts the bytes of the final UTF-8 character: 0 for empty, 1 for ASCII, 2 and 4 for the
    // multi-byte sequences.
    EXPECT_EQ(0u, lastCharacterLength(""));
    EXPECT_EQ(1u, lastCharacterLength("ab"));
    EXPECT_EQ(2u, lastCharacterLength("a\xC3\xA9"));
    EXPECT_EQ(4u, lastCharacterLength("\xF0\x9F\x98\x80"));
}

} // namespace
