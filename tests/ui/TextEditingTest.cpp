/*
 * Checks editing in single-line text fields and multi-line text views by driving keys, edit
 * commands, pasteboard and pointer events through the window, then reading the text, the selection
 * and the delegate's record of the changes it was asked about. One shared case table runs against
 * both input types, so a field and a view must handle every edit the same way. Further tests cover
 * refused edits, secure entry, caret movement and blinking, scrolling to keep the caret shown, and
 * the character-range and word-boundary helpers that count characters rather than bytes.
 */
#include "UiTestSupport.h"

#include "platform/ui/Keyboard.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextBoundaries.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

#include <gmock/gmock.h>

using namespace platform;
using ::testing::ElementsAre;

namespace {

// Records each change a delegate is asked about, as "location,length 'replacement'".
struct ChangeLog {
    // Every ask, in the order it was made; tests compare the whole list, so a missing or extra ask
    // fails.
    std::vector<std::string> changes;
    // Returned to the input as the answer to each ask; false makes the input refuse the change.
    bool allow = true;
    // Formats the range and replacement, then answers with allow. For example, typing "x" at caret
    // 2 is logged as "2,0 'x'".
    bool record(CharacterRange range, const std::string& replacement) {
        changes.push_back(std::to_string(range.location) + "," + std::to_string(range.length) + " '" +
                          replacement + "'");
        return allow;
    }
};

// Forwards a text field's ask to the shared log.
struct FieldDelegate : TextFieldDelegate, ChangeLog {
    bool textFieldShouldChangeCharactersInRange(TextField&, CharacterRange range,
                                                const std::string& replacement) override {
        return record(range, replacement);
    }
};

// Forwards a text view's ask to the shared log and also counts selection changes.
struct ViewDelegate : TextViewDelegate, ChangeLog {
    bool textViewShouldChangeTextInRange(TextView&, CharacterRange range,
                                         const std::string& replacement) override {
        return record(range, replacement);
    }
    void textViewDidChangeSelection(TextView&) override { ++selectionChanges; }
    int selectionChanges = 0;
};

// Each kind maps to one window-level call in perform, so the edit reaches whichever input is first
// responder.
enum class Edit { Type, Paste, Cut, Backspace, Delete };

// Ranges are in characters, not bytes. "type over a selection" replaces the three characters from
// 1 in "Zorbo" with "e", giving "Zeo" with the caret at 1 + 1 = 2.
struct EditCase {
    const char* name;
    const char* text;
    CharacterRange selection;
    Edit edit;
    const char* typed; // typed text, or what is on the pasteboard
    // A non-empty string is the single ask expected; an empty one means the edit must not reach
    // the delegate at all, as with backspace at the start.
    const char* asked; // what the delegate hears; "" when it is not asked
    const char* result;
    // Where the selection must end up: after the inserted or pasted text, or at the start of what
    // was removed.
    CharacterRange selectionAfter;
};

// One table for both inputs: what each edit asks and what it leaves.
const EditCase kEdits[] = {
    {"type at the caret", "Zorbo", {2, 0}, Edit::Type, "x", "2,0 'x'", "Zoxrbo", {3, 0}},
    {"type over a selection", "Zorbo", {1, 3}, Edit::Type, "e", "1,3 'e'", "Zeo", {2, 0}},
    {"paste over a selection",
     "Mira Vale",
     {5, 4},
     Edit::Paste,
     "Quill",
     "5,4 'Quill'",
     "Mira Quill",
     {10, 0}},
    {"paste at the caret", "Pell", {0, 0}, Edit::Paste, "Sir ", "0,0 'Sir '", "Sir Pell", {4, 0}},
    {"cut", "Lumen Gate", {0, 6}, Edit::Cut, "", "0,6 ''", "Gate", {0, 0}},
    {"backspace at the start", "Abc", {0, 0}, Edit::Backspace, "", "", "Abc", {0, 0}},
    {"backspace after a two-byte letter",
     "A\xC3\xB1"
     "b",
     {2, 0},
     Edit::Backspace,
     "",
     "1,1 ''",
     "Ab",
     {1, 0}},
    {"backspace after a four-byte emoji",
     "a\xF0\x9F\x98\x80",
     {2, 0},
     Edit::Backspace,
     "",
     "1,1 ''",
     "a",
     {1, 0}},
    {"backspace over a selection", "abcd", {1, 2}, Edit::Backspace, "", "1,2 ''", "ad", {1, 0}},
    {"delete after the caret", "abc", {1, 0}, Edit::Delete, "", "1,1 ''", "ac", {1, 0}},
    {"delete at the end", "abc", {3, 0}, Edit::Delete, "", "", "abc", {3, 0}},
    {"type after a two-byte letter",
     "\xC3\xA9t\xC3\xA9",
     {1, 0},
     Edit::Type,
     "\xC3\xA9",
     "1,0 '\xC3\xA9'",
     "\xC3\xA9\xC3\xA9t\xC3\xA9",
     {2, 0}},
};

// A paste first puts the case's text on the general pasteboard, so the command has something to
// insert.
void perform(EditableText& input, Window& window, const EditCase& c) {
    switch (c.edit) {
    case Edit::Type:
        window.insertText(c.typed);
        break;
    case Edit::Paste:
        Pasteboard::general().setString(c.typed);
        window.performEditAction(EditAction::Paste);
        break;
    case Edit::Cut:
        window.performEditAction(EditAction::Cut);
        break;
    case Edit::Backspace:
        window.deleteBackward();
        break;
    case Edit::Delete:
        window.deleteForward();
        break;
    }
}

// Turns the case's single expected ask into the list form held by ChangeLog; an empty asked string
// yields an empty list.
std::vector<std::string> expectedAsks(const EditCase& c) {
    return *c.asked ? std::vector<std::string>{c.asked} : std::vector<std::string>{};
}

class TextEditingTest : public uitest::UiTest {};

// Each case gets a new field and delegate, and the field is removed afterwards, so no earlier
// case's text or log carries over.
TEST_F(TextEditingTest, EachEditTellsTheFieldDelegateItsRangeAndReplacement) {
    for (const auto& c : kEdits) {
        auto field = std::make_shared<TextField>(Rect(10, 100, 200, 30));
        auto delegate = std::make_shared<FieldDelegate>();
        window->addSubview(field);
        field->setText(c.text);
        // The delegate is attached only after setText, so the log holds just the edit under test.
        field->setDelegate(delegate);
        // Window-level edits go to the first responder, so without it every later check is
        // meaningless and the test stops.
        ASSERT_TRUE(field->becomeFirstResponder());
        field->setSelectedRange(c.selection);
        perform(*field, *window, c);
        EXPECT_EQ(delegate->changes, expectedAsks(c)) << c.name;
        EXPECT_EQ(field->text(), c.result) << c.name;
        EXPECT_EQ(field->selectedRange(), c.selectionAfter) << c.name;
        field->removeFromSuperview();
    }
}

// The same table and expectations as for the field, now against a multi-line text view.
TEST_F(TextEditingTest, EachEditTellsTheTextViewDelegateItsRangeAndReplacement) {
    for (const auto& c : kEdits) {
        auto view = std::make_shared<TextView>(Rect(10, 100, 200, 120));
        auto delegate = std::make_shared<ViewDelegate>();
        window->addSubview(view);
        view->setText(c.text);
        view->setDelegate(delegate);
        ASSERT_TRUE(view->becomeFirstResponder());
        view->setSelectedRange(c.selection);
        perform(*view, *window, c);
        EXPECT_EQ(delegate->changes, expectedAsks(c)) << c.name;
        EXPECT_EQ(view->text(), c.result) << c.name;
        EXPECT_EQ(view->selectedRange(), c.selectionAfter) << c.name;
        view->removeFromSuperview();
    }
}

// A delegate answering false blocks every edit kind, yet each edit is still asked with the current
// selection {1, 2}. Typing asks "1,2 'x'", while backspace and cut both ask "1,2 ''". Cut reports
// failure and must not touch the pasteboard either.
TEST_F(TextEditingTest, ARefusedEditLeavesTextSelectionAndPasteboard) {
    auto field = std::make_shared<TextField>(Rect(10, 100, 200, 30));
    auto delegate = std::make_shared<FieldDelegate>();
    delegate->allow = false;
    window->addSubview(field);
    field->setText("Ferro");
    field->setDelegate(delegate);
    field->becomeFirstResponder();
    field->setSelectedRange({1, 2});
    Pasteboard::general().setString("kept");
    window->insertText("x");
    window->deleteBackward();
    EXPECT_FALSE(window->performEditAction(EditAction::Cut));
    EXPECT_EQ(delegate->changes, (std::vector<std::string>{"1,2 'x'", "1,2 ''", "1,2 ''"}));
    EXPECT_EQ(field->text(), "Ferro");
    EXPECT_EQ(field->selectedRange(), (CharacterRange{1, 2}));
    EXPECT_EQ(Pasteboard::general().string(), "kept");
}

// Pasted "\r\n" and "\n" each become one space, so three lines turn into "12 Elm Row Suite 4
// North". Return then changes nothing and is never asked about, leaving the paste as the only
// logged change.
TEST_F(TextEditingTest, PastingIntoAFieldTurnsLineBreaksIntoSpacesAndTheReturnKeyStaysOut) {
    auto field = std::make_shared<TextField>(Rect(10, 100, 200, 30));
    auto delegate = std::make_shared<FieldDelegate>();
    window->addSubview(field);
    field->setDelegate(delegate);
    field->becomeFirstResponder();
    Pasteboard::general().setString("12 Elm Row\r\nSuite 4\nNorth");
    EXPECT_TRUE(window->performEditAction(EditAction::Paste));
    EXPECT_EQ(field->text(), "12 Elm Row Suite 4 North");
    window->pressReturn();
    EXPECT_EQ(field->text(), "12 Elm Row Suite 4 North");
    EXPECT_EQ(delegate->changes.size(), 1u);
}

// With no input being edited, the window has nowhere to send a paste and reports failure.
// Select-all on the ten characters of "Orrin Vale" gives {0, 10} and then stops being available.
// Copy fills the pasteboard without changing the text, after which paste becomes available.
TEST_F(TextEditingTest, CopySelectAllAndWhatEachCommandNeeds) {
    auto field = std::make_shared<TextField>(Rect(10, 100, 200, 30));
    window->addSubview(field);
    EXPECT_FALSE(window->performEditAction(EditAction::Paste)) << "nothing is being edited";
    field->setText("Orrin Vale");
    field->becomeFirstResponder();
    EXPECT_FALSE(field->canPerformEditAction(EditAction::Copy)) << "nothing selected";
    EXPECT_FALSE(field->canPerformEditAction(EditAction::Paste)) << "nothing on the pasteboard";
    EXPECT_TRUE(window->performEditAction(EditAction::SelectAll));
    EXPECT_EQ(field->selectedRange(), (CharacterRange{0, 10}));
    EXPECT_FALSE(field->canPerformEditAction(EditAction::SelectAll)) << "all is selected already";
    EXPECT_TRUE(window->performEditAction(EditAction::Copy));
    EXPECT_EQ(Pasteboard::general().string(), "Orrin Vale");
    EXPECT_EQ(field->text(), "Orrin Vale");
    EXPECT_TRUE(field->canPerformEditAction(EditAction::Paste));
}

// text() still returns the real text, while the shown layout holds one bullet per character. Its
// expected line length is 8 × 3 = 24, for the eight characters typed.
TEST_F(TextEditingTest, SecureEntryShowsBulletsAndNeverGivesItsTextAway) {
    auto field = std::make_shared<TextField>(Rect(10, 100, 200, 30));
    window->addSubview(field);
    field->setSecureTextEntry(true);
    field->becomeFirstResponder();
    window->insertText("tr\xC3\xBCst me");
    EXPECT_EQ(field->text(), "tr\xC3\xBCst me");
    EXPECT_EQ(field->shownTextLayout()->lineRange(0).length, 8u * 3) << "one bullet per character";

    Pasteboard::general().setString("before");
    // The whole text is selected here, so the later paste replaces all of it with "before" rather
    // than inserting at the caret.
    EXPECT_TRUE(window->performEditAction(EditAction::SelectAll));
    // Copy and cut are both refused on secure entry, so the pasteboard keeps "before" and the text
    // is not cut.
    EXPECT_FALSE(field->canPerformEditAction(EditAction::Copy));
    EXPECT_FALSE(window->performEditAction(EditAction::Copy));
    EXPECT_FALSE(window->performEditAction(EditAction::Cut));
    EXPECT_EQ(Pasteboard::general().string(), "before");
    EXPECT_EQ(field->text(), "tr\xC3\xBCst me");
    // Pasting into it is fine, and words are not told apart.
    EXPECT_TRUE(window->performEditAction(EditAction::Paste));
    EXPECT_EQ(field->text(), "before");
    // With words not told apart, word-left from the caret at 6 goes straight to 0.
    window->moveCaret(TextMovement::WordLeft);
    EXPECT_EQ(field->selectedRange(), (CharacterRange{0, 0}));
}

// A movement without extend collapses a selection: Left goes to its start and Right to its end.
// With extend, the end away from the anchor moves. So from {4, 2}, Left gives {4, 0}; from 12,
// extending word-left gives {10, 2}. The hyphen splits words, so word-right from 4 stops at 9,
// after "Ossen". In a single-line field Up goes to 0 and Down to the end.
TEST_F(TextEditingTest, ArrowsHomeAndEndMoveTheCaretAndShiftExtendsTheSelection) {
    struct Move {
        TextMovement movement;
        bool extend;
        CharacterRange after;
    };
    // "Tal Ossen-Ri" with the caret starting at 5 ("Tal O|ssen-Ri"); each step continues from the last.
    const Move moves[] = {
        {TextMovement::Left, false, {4, 0}},
        {TextMovement::Right, true, {4, 1}},
        {TextMovement::Right, true, {4, 2}},
        {TextMovement::Left, false, {4, 0}},
        {TextMovement::WordRight, false, {9, 0}},
        {TextMovement::WordRight, false, {12, 0}},
        {TextMovement::WordLeft, true, {10, 2}},
        {TextMovement::Right, false, {12, 0}},
        {TextMovement::LineStart, true, {0, 12}},
        {TextMovement::Right, false, {12, 0}},
        {TextMovement::Up, false, {0, 0}},
        {TextMovement::Down, true, {0, 12}},
        {TextMovement::LineEnd, false, {12, 0}},
        {TextMovement::Right, false, {12, 0}},
        {TextMovement::DocumentStart, false, {0, 0}},
    };
    // The table below continues from the caret at 5, so reordering or removing a step changes
    // every later expectation.
    auto field = std::make_shared<TextField>(Rect(10, 100, 200, 30));
    window->addSubview(field);
    field->setText("Tal Ossen-Ri");
    field->becomeFirstResponder();
    field->setSelectedRange({5, 0});
    int step = 0;
    for (const auto& move : moves) {
        // The extend flag plays the part of a held shift key.
        window->moveCaret(move.movement, move.extend);
        EXPECT_EQ(field->selectedRange(), move.after) << "step " << step;
        ++step;
    }
}

// A caret stop never falls between a letter and the combining mark after it. Becoming first
// responder leaves the caret at the end, 6, since the mark counts as its own character. Left goes
// to 5 before "!", then to 3, skipping the two-character cluster at 3–4. Right returns to 5, and
// backspace removes both characters, asked as "3,2 ''".
TEST_F(TextEditingTest, ACombiningAccentGoesWithItsLetter) {
    auto field = std::make_shared<TextField>(Rect(10, 100, 200, 30));
    auto delegate = std::make_shared<FieldDelegate>();
    window->addSubview(field);
    field->setText("Rene\xCC\x81!"); // e with a combining acute accent
    field->setDelegate(delegate);
    field->becomeFirstResponder();
    window->moveCaret(TextMovement::Left);
    EXPECT_EQ(field->selectedRange(), (CharacterRange{5, 0}));
    window->moveCaret(TextMovement::Left);
    EXPECT_EQ(field->selectedRange(), (CharacterRange{3, 0}));
    window->moveCaret(TextMovement::Right);
    window->deleteBackward();
    EXPECT_EQ(delegate->changes, std::vector<std::string>{"3,2 ''"});
    EXPECT_EQ(field->text(), "Ren!");
}

TEST_F(TextEditingTest, ThePointerPlacesTheCaretDragsASelectionAndDoublePressesAWord) {
    auto field = std::make_shared<TextField>(Rect(10, 100, 280, 30));
    window->addSubview(field);
    field->setText("Quiet Harbor Lane");
    // Builds the window-space rectangle over "Harbor", the characters 6 to 12, from the layout's
    // caret positions offset by the shown text origin. The height of 10 only has to give a usable
    // midY.
    const Rect harbor = [&] {
        auto layout = field->shownTextLayout();
        const Point origin = field->shownTextOrigin();
        const double x0 = layout->caretRect(6).x();
        const double x1 = layout->caretRect(12).x();
        return field->convertRectToView(Rect(origin.x + x0, origin.y, x1 - x0, 10), nullptr);
    }();
    const Point insideHarbor(harbor.x() + 2, harbor.midY());
    // A tap starts editing with the caret where it landed.
    window->tap({harbor.x() - 0.5, harbor.midY()});
    ASSERT_TRUE(field->isEditing());
    EXPECT_EQ(field->selectedRange(), (CharacterRange{6, 0}));
    // A drag from there selects.
    window->touchDown(1, {harbor.x() - 0.5, harbor.midY()});
    window->touchMove(1, {harbor.maxX() + 0.5, harbor.midY()});
    window->touchUp(1, {harbor.maxX() + 0.5, harbor.midY()});
    EXPECT_EQ(field->selectedRange(), (CharacterRange{6, 6}));
    // Time is advanced before the double press, so its two taps are not counted together with the
    // earlier tap and drag.
    advance(1);
    // A double press selects the word under it.
    window->tap(insideHarbor);
    window->tap(insideHarbor);
    EXPECT_EQ(field->selectedRange(), (CharacterRange{6, 6}));
}

// The same upward drag scrolls the scroll view while the field is idle, but once the field is
// editing, that drag selects text and the offset stays at 0.
TEST_F(TextEditingTest, AFieldBeingEditedKeepsItsDragsFromTheScrollViewAroundIt) {
    auto scroll = std::make_shared<ScrollView>(Rect(0, 0, 320, 400));
    scroll->setContentSize({320, 1200});
    window->addSubview(scroll);
    auto field = std::make_shared<TextField>(Rect(10, 100, 280, 30));
    scroll->addSubview(field);
    field->setText("Amberline Way");
    // Not edited: a drag over it scrolls.
    window->touchDown(1, {30, 115});
    for (int y = 110; y >= 40; y -= 10)
        window->touchMove(1, {30, double(y)});
    window->touchUp(1, {30, 40});
    EXPECT_GT(scroll->contentOffset().y, 0);
    // The clock is advanced and the offset reset so the second drag starts from the top.
    advance(2);
    scroll->setContentOffset({0, 0});
    // Edited: the same drag selects instead.
    field->becomeFirstResponder();
    window->touchDown(1, {30, 115});
    // Moving sideways first and then up, all inside the field's drag, must not hand the touch to
    // the scroll view.
    window->touchMove(1, {200, 115});
    window->touchMove(1, {200, 60});
    window->touchUp(1, {200, 60});
    EXPECT_EQ(scroll->contentOffset().y, 0);
    EXPECT_GT(field->selectedRange().length, 0u);
}

// The caret shows as soon as editing starts and flips after one interval. A key shows it again and
// holds it on for two intervals, and then the next interval hides it. Once editing ends, the caret
// stays on without blinking.
TEST_F(TextEditingTest, TheCaretBlinksOnTheClockAndShowsAtOnceAfterAKey) {
    auto field = std::make_shared<TextField>(Rect(10, 100, 200, 30));
    window->addSubview(field);
    field->becomeFirstResponder();
    EXPECT_TRUE(field->isCaretBlinkOn());
    advance(EditableText::kCaretBlinkInterval);
    EXPECT_FALSE(field->isCaretBlinkOn());
    window->insertText("a");
    EXPECT_TRUE(field->isCaretBlinkOn());
    advance(EditableText::kCaretBlinkInterval * 2);
    EXPECT_TRUE(field->isCaretBlinkOn());
    advance(EditableText::kCaretBlinkInterval);
    EXPECT_FALSE(field->isCaretBlinkOn());
    field->resignFirstResponder();
    EXPECT_TRUE(field->isCaretBlinkOn());
    advance(EditableText::kCaretBlinkInterval);
    EXPECT_TRUE(field->isCaretBlinkOn()) << "no blink without editing";
}

// The text is far wider than the 80-point field, so typing shifts the shown origin left to keep
// the caret's right edge inside textRect. Going to the line start shifts it back to the text
// area's left edge.
TEST_F(TextEditingTest, ALongFieldScrollsToKeepTheCaretInView) {
    auto field = std::make_shared<TextField>(Rect(10, 100, 80, 30));
    window->addSubview(field);
    field->becomeFirstResponder();
    window->insertText("Wenderholm Crescent Gardens");
    const Rect area = field->textRect();
    EXPECT_LE(field->caretRect().maxX(), area.maxX());
    EXPECT_LT(field->shownTextOrigin().x, area.minX()) << "the start has scrolled away";
    window->moveCaret(TextMovement::LineStart);
    EXPECT_EQ(field->shownTextOrigin().x, area.minX());
    EXPECT_GE(field->caretRect().minX(), area.minX());
}

// Return in a text view inserts "\n", asked as the second change "5,0 '\n'" after "first". Line
// moves then work across lines: the second line starts at 6, so up with extend selects {0, 6}.
// That line is the 11 characters of "second line", so its end is 6 + 11 = 17.
TEST_F(TextEditingTest, ATextViewTakesLineBreaksMovesBetweenLinesAndKeepsTheCaretInView) {
    auto view = std::make_shared<TextView>(Rect(0, 100, 200, 60));
    auto delegate = std::make_shared<ViewDelegate>();
    window->addSubview(view);
    view->setDelegate(delegate);
    view->becomeFirstResponder();
    window->insertText("first");
    window->pressReturn();
    window->insertText("second line");
    EXPECT_EQ(view->text(), "first\nsecond line");
    EXPECT_EQ(delegate->changes[1], "5,0 '\n'");
    window->moveCaret(TextMovement::LineStart);
    EXPECT_EQ(view->selectedRange(), (CharacterRange{6, 0}));
    window->moveCaret(TextMovement::Up, true);
    EXPECT_EQ(view->selectedRange(), (CharacterRange{0, 6}));
    window->moveCaret(TextMovement::Down);
    EXPECT_EQ(view->selectedRange(), (CharacterRange{6, 0}));
    window->moveCaret(TextMovement::LineEnd);
    EXPECT_EQ(view->selectedRange(), (CharacterRange{17, 0}));
    EXPECT_GT(delegate->selectionChanges, 0);
    // More lines than fit: the view scrolls to the caret.
    for (int i = 0; i < 6; ++i) {
        window->pressReturn();
        window->insertText("more");
    }
    EXPECT_GT(view->contentSize().height, view->bounds().height());
    EXPECT_GT(view->contentOffset().y, 0);
    EXPECT_TRUE(view->bounds().contains(view->caretRect().center()));
}

// A number-pad keyboard type only changes which keyboard is shown. Letters are still inserted and
// reach the delegate as one "0,0 '4a'" ask. Focusing a field with the default type hides the
// number pad again.
TEST_F(TextEditingTest, TheKeyboardTypeIsAHintAndRefusesNothing) {
    auto field = std::make_shared<TextField>(Rect(10, 100, 200, 30));
    auto delegate = std::make_shared<FieldDelegate>();
    window->addSubview(field);
    field->setKeyboardType(KeyboardType::NumberPad);
    field->setDelegate(delegate);
    field->becomeFirstResponder();
    EXPECT_TRUE(Keyboard::shared().showsNumberPad());
    window->insertText("4a");
    EXPECT_EQ(delegate->changes, std::vector<std::string>{"0,0 '4a'"})
        << "the delegate filters, not the keyboard";
    EXPECT_EQ(field->text(), "4a");
    auto other = std::make_shared<TextField>(Rect(10, 200, 200, 30));
    window->addSubview(other);
    other->becomeFirstResponder();
    EXPECT_FALSE(Keyboard::shared().showsNumberPad());
}

// Character counts treat each UTF-8 sequence as one character, and each malformed byte as one too.
// Ranges past the end are cut back to the text. For example, characters {1, 2} of the two-byte,
// one-byte, two-byte text map to bytes {2, 3}.
TEST(CharacterRange, CountsAndConvertsCharactersNotBytes) {
    struct Case {
        std::string text;
        std::size_t count;
        CharacterRange range;
        TextRange bytes;
        std::string replaced; // the range replaced by "_"
    };
    const Case cases[] = {
        {"Kestrel", 7, {1, 2}, {1, 2}, "K_trel"},
        {"\xC3\xA9t\xC3\xA9", 3, {1, 2}, {2, 3}, "\xC3\xA9_"},
        {"a\xF0\x9F\x98\x80z", 3, {1, 1}, {1, 4}, "a_z"},
        {"ab", 2, {1, 9}, {1, 1}, "a_"},          // past the end: cut to the text
        {"x\xC3", 2, {1, 1}, {1, 1}, "x_"},       // a lone lead byte counts as one
        {"\x80\x80", 2, {0, 1}, {0, 1}, "_\x80"}, // and so does a stray continuation byte
        {"", 0, {0, 0}, {0, 0}, "_"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(characterCount(c.text), c.count) << c.text;
        EXPECT_EQ(byteRange(c.text, c.range), c.bytes) << c.text;
        // Converting the byte range back must give the clamped character range, so the two
        // conversions agree, including the {1, 9} case, which comes back as {1, 1}.
        EXPECT_EQ(characterRange(c.text, c.bytes), clampRange(c.text, c.range)) << c.text;
        EXPECT_EQ(replacingCharactersInRange(c.text, c.range, "_"), c.replaced) << c.text;
    }
    // Characters {1, 2} take the whole four-byte emoji and the "z" after it.
    EXPECT_EQ(substringWithRange("a\xF0\x9F\x98\x80z", {1, 2}), "\xF0\x9F\x98\x80z");
}

// In "Ash-grove  road, 12", the hyphen at 3 and the two-space run at 9 are ranges of their own.
// Word moves skip over them, so from 3 the previous word start is 0 and the next word end is 9,
// the end of "grove". From 10, the next end is 15 after "road", and from 18 it is 19, the end of
// the text.
TEST(TextBoundaries, WordsAndCaretStops) {
    const TextBoundaries text("Ash-grove  road, 12");
    struct Case {
        std::size_t index;
        CharacterRange word;
        std::size_t previousWordStart;
        std::size_t nextWordEnd;
    };
    const Case cases[] = {
        {1, {0, 3}, 0, 3}, {3, {3, 1}, 0, 9}, {6, {4, 5}, 4, 9}, {10, {9, 2}, 4, 15}, {18, {17, 2}, 17, 19},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text.wordRangeAt(c.index), c.word) << c.index;
        EXPECT_EQ(text.previousWordStart(c.index), c.previousWordStart) << c.index;
        EXPECT_EQ(text.nextWordEnd(c.index), c.nextWordEnd) << c.index;
    }
    // The letter and the combining mark count as two characters, but caret stops skip from 0
    // straight to 2.
    const TextBoundaries accented("e\xCC\x81x");
    EXPECT_EQ(accented.length(), 3u);
    EXPECT_EQ(accented.nextCaretStop(0), 2u);
    EXPECT_EQ(accented.previousCaretStop(2), 0u);
    // On empty text, the word at 0 is the empty range.
    EXPECT_EQ(TextBoundaries("").wordRangeAt(0), (CharacterRange{0, 0}));
}

} // namespace
