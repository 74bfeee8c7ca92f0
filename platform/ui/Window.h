#pragma once
// The root of the view tree on the phone's screen: it tracks the first responder (and with it the
// keyboard), turns pointer input into touches for views and gesture recognizers, hands keys and edit
// commands to the text input being edited, sends the mouse wheel to the scroll view under the pointer,
// and tells the desktop window when something changed since the last drawing. While the status bar shows,
// its strip at the top takes the touches that begin in it: a tap there scrolls the key window's content
// to the top (StatusBarTap.h), and the views under it see nothing.
// Alert-level views (View::isAlertLevel: alerts, action sheets) stay above everything else in it, and its
// own gesture recognizers and those of the views around them see no touch that lands on them.
#include "platform/ui/TextInput.h"
#include "platform/ui/View.h"

#include <map>
#include <string>

namespace platform {

class Timer;

class Window : public View {
public:
    // A window covering the main screen.
    Window();
    explicit Window(const Rect& frame);
    ~Window() override;
    std::string className() const override { return "Window"; }

    void makeKeyAndVisible();
    static Window* keyWindow();

    // What is on screen, for the desktop window's title.
    const std::string& title() const { return m_title; }
    void setTitle(std::string title);

    // First responder.
    View* firstResponder() const { return m_firstResponder; }
    // Hands focus to `view` (the current responder must agree to resign). Does not touch the keyboard.
    bool makeFirstResponder(View* view);
    void clearFirstResponder(View* view);
    bool isTransferringFocus() const { return m_transferringFocus; }
    // Shows, re-announces or hides the keyboard for the current first responder.
    void syncKeyboard();
    // Called by views leaving this window: a first responder inside them resigns.
    void subtreeWillLeave(View* view);

    // Pointer input, in window coordinates. Identifiers tell fingers apart.
    void touchDown(int identifier, Point location);
    void touchMove(int identifier, Point location);
    void touchUp(int identifier, Point location);
    void touchCancel(int identifier);
    // A whole tap at one point (tests and scripted input).
    void tap(Point location);
    // Whether the shown status bar covers `location` (window coordinates).
    bool statusBarContains(Point location) const;
    // Nothing under the shown status bar: its strip takes those touches itself.
    std::shared_ptr<View> hitTest(Point point, const Event* event) override;

    // Keyboard input for the first responder.
    void insertText(const std::string& text);
    void deleteBackward();
    void deleteForward();
    void moveCaret(TextMovement movement, bool extendSelection = false);
    // Select all, copy, cut or paste in the input being edited; false when there is none or the command
    // cannot run now (nothing selected, a secure input asked for its text, nothing to paste).
    bool performEditAction(EditAction action);
    void pressReturn();
    // Moves focus to the next text input in the tree (wrapping), as a desktop convenience.
    void pressTab();
    // Ends editing.
    void pressEscape();

    // The mouse wheel or a trackpad's scroll at `location`: `delta` is how far the content should move
    // (positive y towards its end, positive x towards its right). The innermost scroll view under the
    // point that can scroll along the delta's main axis takes it (ScrollView::scrollByWheel); false
    // when none did.
    bool scrollWheel(Point location, Point delta);

    // True when something changed since markDrawn(), an animation runs on a layer the window shows, or
    // the status bar's clock reads otherwise now.
    bool needsRedraw() const;
    // The window is on screen as it is now, its status bar's clock reading `clock` (empty when the bar
    // is hidden). Until that reading changes, a timer on the main run loop waits: an idle program
    // wakes once a minute to show the new one.
    void markDrawn(std::string clock = {});

private:
    struct ActiveTouch {
        std::shared_ptr<Touch> touch;
        bool viewCancelled = false;
        bool onStatusBar = false;
    };
    enum class Stage { Began, Moved, Ended, Cancelled };
    void deliver(ActiveTouch& active, Stage stage);
    void arbitrate(ActiveTouch& active);
    void finishSequenceIfDone();
    double now() const;
    bool clockIsBehind() const;
    void waitForClockChange();

    std::string m_title;
    View* m_firstResponder = nullptr;
    View* m_announcedResponder = nullptr;
    bool m_transferringFocus = false;
    std::map<int, ActiveTouch> m_touches;
    std::vector<std::shared_ptr<GestureRecognizer>> m_sequenceRecognizers;
    std::uint64_t m_drawnGeneration = 0;
    std::string m_drawnClock;
    std::shared_ptr<Timer> m_clockTimer;
    Point m_lastTapLocation;
    double m_lastTapTime = -1;
    int m_tapCount = 0;
};

} // namespace platform
