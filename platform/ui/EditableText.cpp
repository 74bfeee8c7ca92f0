/*
 * Carries out the editing shared by text inputs: each key, edit command or pointer action becomes
 * either a selection change through select or an edit through applyEdit. The selection is an
 * anchor and a caret counted in characters, both kept within m_length. select redraws and restarts
 * the blink only when an end really moves. applyEdit asks the concrete input through
 * shouldChangeText, replaces the text, puts the caret after the replacement and reports through
 * textDidChange. The blink is a repeating timer that holds only a weak reference to the view, and
 * it stops itself once the view is gone or editing has ended.
 */
#include "platform/ui/EditableText.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TextBoundaries.h"
#include "platform/ui/View.h"

#include <algorithm>

namespace platform {

EditableText::~EditableText() {
    stopBlink();
}

CharacterRange EditableText::selectedRange() const {
    // Orders the two ends. For example, anchor 7 and caret 3 give location 3 and length 4.
    const std::size_t start = std::min(m_anchor, m_caret);
    return {start, std::max(m_anchor, m_caret) - start};
}

void EditableText::select(std::size_t anchor, std::size_t caret) {
    // Ends past the text are pulled back to its end. With length 5, select(9, 2) becomes anchor 5
    // and caret 2.
    anchor = std::min(anchor, m_length);
    caret = std::min(caret, m_length);
    // If neither end moves, there is no redraw, no blink restart and no selectionDidChange call.
    if (anchor == m_anchor && caret == m_caret)
        return;
    m_anchor = anchor;
    m_caret = caret;
    restartCaretBlink();
    selectionDidChange();
}

void EditableText::setSelectedRange(CharacterRange range) {
    // The location is clamped first so that the subtraction below cannot wrap. With length 5, {3,
    // 10} becomes {3, 2}, which selects 3 to 5.
    range = {std::min(range.location, m_length), range.length};
    range.length = std::min(range.length, m_length - range.location);
    select(range.location, range.end());
}

void EditableText::selectionDidChange() {
    editingView().setNeedsDisplay();
}

void EditableText::replaceAllText(std::string text) {
    m_text = std::move(text);
    m_length = characterCount(m_text);
    // Collapses the selection at the end. Neither shouldChangeText nor textDidChange is called.
    m_anchor = m_caret = m_length;
    editingView().setNeedsDisplay();
}

bool EditableText::applyEdit(CharacterRange range, const std::string& replacement) {
    range = clampRange(m_text, range);
    // The delegate may hold the last reference to this input.
    auto keepAlive = editingView().weak_from_this().lock();
    if (!shouldChangeText(range, replacement))
        return false;
    // The delegate may have changed the text while it was asked.
    range = clampRange(m_text, range);
    m_text = replacingCharactersInRange(m_text, range, replacement);
    m_length = characterCount(m_text);
    // The caret goes after the replacement. For example, with "hello", replacing {1, 3} with "a"
    // gives "hao", and the caret is min(3, 1 + 1) = 2, just after the "a".
    m_anchor = m_caret = std::min(m_length, range.location + characterCount(replacement));
    restartCaretBlink();
    textDidChange();
    return true;
}

void EditableText::insertText(const std::string& text) {
    // Empty text never reaches the delegate.
    if (!isEditingText() || text.empty())
        return;
    applyEdit(selectedRange(), text);
}

void EditableText::deleteBackward() {
    if (!isEditingText())
        return;
    CharacterRange range = selectedRange();
    // With nothing selected, the edit removes the span from the previous caret stop up to the
    // caret, so a letter leaves together with its accents.
    if (range.length == 0) {
        if (m_caret == 0)
            return;
        const std::size_t start = TextBoundaries(m_text).previousCaretStop(m_caret);
        range = {start, m_caret - start};
    }
    applyEdit(range, "");
}

void EditableText::deleteForward() {
    if (!isEditingText())
        return;
    CharacterRange range = selectedRange();
    if (range.length == 0) {
        // At the end of the text, Delete asks nothing and changes nothing.
        if (m_caret >= m_length)
            return;
        range = {m_caret, TextBoundaries(m_text).nextCaretStop(m_caret) - m_caret};
    }
    applyEdit(range, "");
}

std::size_t EditableText::characterIndexForLineMove(std::size_t, int lines) const {
    // The index is ignored: any upward move goes to 0 and any downward move goes to the end.
    return lines < 0 ? 0 : m_length;
}

CharacterRange EditableText::lineRangeAt(std::size_t) const {
    return {0, m_length};
}

void EditableText::moveCaret(TextMovement movement, bool extend) {
    if (!isEditingText())
        return;
    const CharacterRange selection = selectedRange();
    std::size_t target = m_caret;
    switch (movement) {
    case TextMovement::Left:
        // Without extend, an existing selection collapses to its left end instead of moving one
        // more stop.
        if (!extend && selection.length > 0)
            target = selection.location;
        else
            target = TextBoundaries(m_text).previousCaretStop(m_caret);
        break;
    case TextMovement::Right:
        if (!extend && selection.length > 0)
            target = selection.end();
        else
            target = TextBoundaries(m_text).nextCaretStop(m_caret);
        break;
    case TextMovement::WordLeft:
        // A secure input tells nothing about its words.
        target = isSecureText() ? 0 : TextBoundaries(m_text).previousWordStart(m_caret);
        break;
    case TextMovement::WordRight:
        target = isSecureText() ? m_length : TextBoundaries(m_text).nextWordEnd(m_caret);
        break;
    case TextMovement::Up:
        target = characterIndexForLineMove(m_caret, -1);
        break;
    case TextMovement::Down:
        target = characterIndexForLineMove(m_caret, 1);
        break;
    case TextMovement::LineStart:
        target = lineRangeAt(m_caret).location;
        break;
    case TextMovement::LineEnd:
        target = lineRangeAt(m_caret).end();
        break;
    case TextMovement::DocumentStart:
        target = 0;
        break;
    case TextMovement::DocumentEnd:
        target = m_length;
        break;
    }
    // Extending keeps the anchor fixed and moves only the caret; otherwise both ends land on the
    // target.
    if (extend) {
        select(m_anchor, target);
    } else {
        select(target, target);
    }
    // A key always shows the caret, even when it did not move.
    restartCaretBlink();
}

bool EditableText::canPerformEditAction(EditAction action) const {
    if (!isEditingText())
        return false;
    const bool selected = selectedRange().length > 0;
    switch (action) {
    case EditAction::SelectAll:
        // Select All is offered only when there is text and it is not already fully selected.
        return m_length > 0 && selectedRange().length < m_length;
    case EditAction::Copy:
    case EditAction::Cut:
        // A secure input never gives its text to the pasteboard.
        return selected && !isSecureText();
    case EditAction::Paste:
        // Paste is offered whenever the pasteboard has strings, even with nothing selected.
        return Pasteboard::general().hasStrings();
    }
    return false;
}

bool EditableText::performEditAction(EditAction action) {
    if (!canPerformEditAction(action))
        return false;
    const CharacterRange selection = selectedRange();
    switch (action) {
    case EditAction::SelectAll:
        select(0, m_length);
        return true;
    case EditAction::Copy:
        Pasteboard::general().setString(substringWithRange(m_text, selection));
        return true;
    case EditAction::Cut: {
        // The text is captured before the edit, and the pasteboard is written only after the
        // delegate agrees, so a refused cut leaves the pasteboard as it was.
        const std::string cutText = substringWithRange(m_text, selection);
        if (!applyEdit(selection, ""))
            return false;
        Pasteboard::general().setString(cutText);
        return true;
    }
    case EditAction::Paste: {
        const std::string pasted = prepareInsertion(Pasteboard::general().string().value_or(""));
        // An empty paste with no selection would change nothing, so it reports false. With a
        // selection, an empty paste deletes that selection.
        if (pasted.empty() && selection.length == 0)
            return false;
        return applyEdit(selection, pasted);
    }
    }
    return false;
}

void EditableText::pointerPressed(Point point, int tapCount) {
    const std::size_t index = characterIndexAtPoint(point);
    // Three or more presses select the line. A double press in a secure input selects the whole
    // text, since its words are not exposed. A double press otherwise selects the word, and a
    // single press places the caret.
    if (tapCount >= 3 || (tapCount == 2 && isSecureText())) {
        const CharacterRange line = tapCount >= 3 ? lineRangeAt(index) : CharacterRange{0, m_length};
        select(line.location, line.end());
    } else if (tapCount == 2) {
        const CharacterRange word = TextBoundaries(m_text).wordRangeAt(index);
        select(word.location, word.end());
    } else {
        select(index, index);
    }
    restartCaretBlink();
}

void EditableText::pointerDragged(Point point) {
    // The anchor stays where the press set it, and the drag moves only the caret.
    select(m_anchor, characterIndexAtPoint(point));
}

void EditableText::stopBlink() {
    if (m_blink)
        m_blink->invalidate();
    m_blink.reset();
}

void EditableText::restartCaretBlink() {
    stopBlink();
    // The caret is forced visible, but it is redrawn only if it was hidden.
    const bool wasOn = m_caretOn;
    m_caretOn = true;
    if (!wasOn)
        editingView().setNeedsDisplay();
    // Outside editing the caret is shown but never blinks.
    if (!isEditingText())
        return;
    std::weak_ptr<View> weakView = editingView().weak_from_this();
    // The weak capture keeps the timer from holding the view alive. Each tick flips the caret and
    // redraws, and the timer invalidates itself once the view is gone, is not an EditableText, or
    // is no longer editing.
    m_blink = Timer::scheduledTimer(kCaretBlinkInterval, true, [weakView](Timer& timer) {
        auto view = weakView.lock();
        auto* self = dynamic_cast<EditableText*>(view.get());
        if (!self || !self->isEditingText()) {
            timer.invalidate();
            return;
        }
        self->m_caretOn = !self->m_caretOn;
        view->setNeedsDisplay();
    });
}

void EditableText::editingDidBegin() {
    restartCaretBlink();
}

void EditableText::editingDidEnd() {
    stopBlink();
    // The caret is left on, so it starts out visible the next time editing begins.
    m_caretOn = true;
    editingView().setNeedsDisplay();
}

} // namespace platform
