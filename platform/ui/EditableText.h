#pragma once
// The editing that the text field and the text view share: the text, the selection and its caret, the
// keys and edit commands of TextInput, selecting with the pointer, and the caret's blink.
//
// Every change a person makes (typing, Backspace, Delete, cut, paste) is one edit: a range of the
// current text and its replacement, in characters (CharacterRange.h). The input's delegate is asked
// first with exactly that range and replacement, so rules written against ranges hold for a paste
// over a selection as for a typed letter; the edit is applied only when it agrees, and the caret then
// stands after the replacement. Typing over a selection replaces it; Backspace and Delete remove it, or
// else the character before or after the caret (a letter with its combining accents goes together);
// Backspace at the start of the text changes nothing and asks nothing. Setting the text from code asks
// no one and puts the caret at the end.
//
// With the pointer: a press places the caret, a drag selects, a double press selects the word, a triple
// press the line. The caret shows at once after each key or press and blinks (half a second on, half
// off) on the run loop's clock while the input is edited.
#include "platform/ui/Geometry.h"
#include "platform/ui/TextInput.h"

#include <memory>
#include <string>

namespace platform {

class Timer;
class View;

class EditableText : public TextInput {
public:
    static constexpr double kCaretBlinkInterval = 0.5;

    EditableText() = default;
    ~EditableText() override;
    EditableText(const EditableText&) = delete;
    EditableText& operator=(const EditableText&) = delete;

    const std::string& text() const { return m_text; }
    // The number of characters.
    std::size_t textLength() const { return m_length; }

    void insertText(const std::string& text) override;
    void deleteBackward() override;
    void deleteForward() override;
    bool hasText() const override { return !m_text.empty(); }
    CharacterRange selectedRange() const override;
    void setSelectedRange(CharacterRange range) override;
    void moveCaret(TextMovement movement, bool extendSelection) override;
    bool canPerformEditAction(EditAction action) const override;
    bool performEditAction(EditAction action) override;
    // The edit commands by name; each answers whether it ran.
    bool selectAll() { return performEditAction(EditAction::SelectAll); }
    bool copy() { return performEditAction(EditAction::Copy); }
    bool cut() { return performEditAction(EditAction::Cut); }
    bool paste() { return performEditAction(EditAction::Paste); }

    // Whether the caret is in the shown half of its blink.
    bool isCaretBlinkOn() const { return m_caretOn; }

protected:
    // What the concrete input supplies.
    virtual View& editingView() = 0;
    virtual bool isEditingText() const = 0;
    // The delegate's answer for one edit.
    virtual bool shouldChangeText(CharacterRange range, const std::string& replacement) = 0;
    // After an applied edit (notifications, actions, redraw).
    virtual void textDidChange() = 0;
    // After the selection moved (redraw; the default does that).
    virtual void selectionDidChange();
    virtual bool isSecureText() const { return false; }
    // Pasted text as this input takes it (a one-line field turns line breaks into spaces).
    virtual std::string prepareInsertion(const std::string& text) const { return text; }
    // The caret stop nearest to a point of the view's bounds.
    virtual std::size_t characterIndexAtPoint(Point point) const = 0;
    // The caret stop `lines` lines above (negative) or below from `index`; by default the input has one
    // line, so up goes to the start and down to the end.
    virtual std::size_t characterIndexForLineMove(std::size_t index, int lines) const;
    // The line that holds `index` (Home, End and a triple press); by default the whole text.
    virtual CharacterRange lineRangeAt(std::size_t index) const;

    // Replaces the text without asking anyone; the caret goes to the end.
    void replaceAllText(std::string text);
    // One edit as described above; true when it was applied.
    bool applyEdit(CharacterRange range, const std::string& replacement);
    // The selection by its ends: `anchor` stays, `caret` moves.
    void select(std::size_t anchor, std::size_t caret);
    std::size_t caretIndex() const { return m_caret; }
    // Editing began or ended: the blink starts or stops.
    void editingDidBegin();
    void editingDidEnd();
    // The pointer: a press (with the window's tap count) and a drag, in the view's bounds.
    void pointerPressed(Point point, int tapCount);
    void pointerDragged(Point point);
    // Shows the caret now and starts its blink over.
    void restartCaretBlink();

private:
    void stopBlink();

    std::string m_text;
    std::size_t m_length = 0;
    std::size_t m_anchor = 0;
    std::size_t m_caret = 0;
    bool m_caretOn = true;
    std::shared_ptr<Timer> m_blink;
};

} // namespace platform
