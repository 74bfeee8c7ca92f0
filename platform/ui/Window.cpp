/*
 * Routes pointer, key and wheel input into one window's view tree. A touch runs touchDown,
 * touchMove, then touchUp or touchCancel: touchDown hit-tests once, fixes the touch's view and
 * gathers the gesture recognizers up the superview chain. Each stage goes through deliver, which
 * feeds those recognizers, lets arbitrate choose a winner that can fail the others and take the
 * touch from the view, and then tells the view. Recognizers gathered during a multi-finger
 * sequence are reset together when the last finger lifts. Focus lives in m_firstResponder, and
 * syncKeyboard brings the shared keyboard in line with it.
 */
#include "platform/ui/Window.h"

#include "platform/ui/ViewController.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/StatusBarTap.h"
#include "platform/ui/TextInput.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
// The one key window across all windows; a window being destroyed clears it if it is the key one.
Window* g_keyWindow = nullptr;
// A touch that begins within 0.35 s and 30 points of the previous lift counts as the next tap of a
// multi-tap.
constexpr double kMultiTapInterval = 0.35;
constexpr double kMultiTapDistance = 30;

// Recognizers that can still take touches; any other state, such as Ended or Failed, is skipped
// until the sequence resets.
bool isLive(GestureRecognizer::State state) {
    return state == GestureRecognizer::State::Possible || state == GestureRecognizer::State::Began ||
           state == GestureRecognizer::State::Changed;
}

// The states that claim the gesture in arbitrate; Ended counts, so a recognizer that ends at once
// still wins.
bool isRecognizing(GestureRecognizer::State state) {
    return state == GestureRecognizer::State::Began || state == GestureRecognizer::State::Changed ||
           state == GestureRecognizer::State::Ended;
}
} // namespace

Window::Window() : Window(Screen::main().bounds()) {}

Window::Window(const Rect& frame) : View(frame) {
    // A window is its own window.
    View::m_window = this;
}

// Stops the clock timer, whose callback uses this window, and unhooks the keyboard, the subviews
// and the root view controller.
Window::~Window() {
    if (m_clockTimer)
        m_clockTimer->invalidate();
    if (g_keyWindow == this)
        g_keyWindow = nullptr;
    Keyboard::shared().windowWillClose(this);
    for (auto& subview : subviews())
        subview->setWindowRecursively(nullptr);
    ViewController::forgetRootViewController(*this);
}

void Window::makeKeyAndVisible() {
    // Replaces any previous key window without telling it.
    g_keyWindow = this;
    setHidden(false);
}

Window* Window::keyWindow() {
    return g_keyWindow;
}

void Window::setTitle(std::string title) {
    if (m_title == title)
        return;
    m_title = std::move(title);
    // Marks the display as changed, so needsRedraw reports the new title.
    Layer::noteDisplayChange();
}

bool Window::makeFirstResponder(View* view) {
    // Asking for the current responder succeeds without a resign.
    if (view == m_firstResponder)
        return true;
    if (m_firstResponder) {
        View* current = m_firstResponder;
        // Raised while the old responder resigns, so a syncKeyboard reached from that resign
        // returns at once and the keyboard is not hidden between two inputs.
        m_transferringFocus = true;
        const bool resigned = current->resignFirstResponder();
        m_transferringFocus = false;
        // A refusal keeps the old responder and leaves view unfocused.
        if (!resigned)
            return false;
    }
    // A null view just leaves nothing focused after a successful resign.
    m_firstResponder = view;
    return true;
}

void Window::clearFirstResponder(View* view) {
    // Only the current responder is cleared, so a late call from an earlier one has no effect.
    if (m_firstResponder == view)
        m_firstResponder = nullptr;
}

void Window::syncKeyboard() {
    if (m_transferringFocus)
        return;
    Keyboard& keyboard = Keyboard::shared();
    auto* input = dynamic_cast<TextInput*>(m_firstResponder);
    if (input) {
        // Shown when hidden or owned by another window; while it is already up here, only a new
        // responder re-announces its accessory view and key types.
        if (!keyboard.isVisible() || keyboard.window() != this)
            keyboard.show(*this, input->inputAccessoryView(), input->keyboardType(), input->returnKeyType());
        else if (m_announcedResponder != m_firstResponder)
            keyboard.reannounce(input->inputAccessoryView(), input->keyboardType(), input->returnKeyType());
        // Remembering who was announced keeps repeated syncs from announcing again.
        m_announcedResponder = m_firstResponder;
    } else {
        // Only a keyboard this window owns is hidden, so syncing one window never hides another's.
        if (keyboard.isVisible() && keyboard.window() == this)
            keyboard.hide();
        m_announcedResponder = nullptr;
    }
}

void Window::subtreeWillLeave(View* view) {
    // Acts only when the responder is view itself or lies inside it.
    if (!m_firstResponder || !m_firstResponder->isDescendantOfView(view))
        return;
    View* responder = m_firstResponder;
    // A responder that refuses to resign is cleared anyway, since it is leaving the window.
    if (!responder->resignFirstResponder())
        clearFirstResponder(responder);
    syncKeyboard();
}

double Window::now() const {
    return Clock::shared().monotonicNow();
}

void Window::touchDown(int identifier, Point location) {
    // A second down for a finger still tracked cancels the old touch first.
    if (m_touches.count(identifier))
        touchCancel(identifier);
    // Pending layout runs first, so the hit test sees current frames.
    layoutIfNeeded();
    auto touch = std::make_shared<Touch>(identifier, location, now());
    touch->m_window = this;
    // Only a sequence's first finger advances the count; later fingers share it. A lift at t=1.0
    // then a down at 1.2 nearby gives 2; a down at 1.5 gives 1, as does the first touch ever
    // (m_lastTapTime is -1).
    if (m_touches.empty()) {
        const bool repeat = m_lastTapTime >= 0 && now() - m_lastTapTime <= kMultiTapInterval &&
                            std::hypot(location.x - m_lastTapLocation.x, location.y - m_lastTapLocation.y) <=
                                kMultiTapDistance;
        m_tapCount = repeat ? m_tapCount + 1 : 1;
    }
    touch->m_tapCount = m_tapCount;
    Event probe(now());
    // In the status bar strip hitTest gives null, so such a touch has no view and no recognizers.
    auto hit = hitTest(location, &probe);
    touch->m_view = hit;
    // A view that keeps touches from gestures gets them with no recognizers attached.
    const bool kept = hit && hit->keepsTouchesFromGestures(*touch);
    // An alert-level view stands for a window of its own: the views it lies in do not hear its touches.
    for (View* v = kept ? nullptr : hit.get(); v; v = v->isAlertLevel() ? nullptr : v->superview()) {
        for (const auto& recognizer : v->gestureRecognizers()) {
            if (!recognizer->isEnabled() || !isLive(recognizer->state()))
                continue;
            if (auto d = recognizer->delegate();
                d && !d->gestureRecognizerShouldReceiveTouch(*recognizer, *touch))
                continue;
            touch->m_recognizers.push_back(recognizer);
            recognizer->m_touches.push_back(touch);
            // Listed once per sequence, so finishSequenceIfDone resets each recognizer a single
            // time.
            if (std::find(m_sequenceRecognizers.begin(), m_sequenceRecognizers.end(), recognizer) ==
                m_sequenceRecognizers.end())
                m_sequenceRecognizers.push_back(recognizer);
        }
    }
    auto& active = m_touches[identifier];
    active.touch = touch;
    // Fixed at down: a status bar tap needs the touch to begin and end inside the strip.
    active.onStatusBar = statusBarContains(location);
    deliver(active, Stage::Began);
}

void Window::touchMove(int identifier, Point location) {
    auto it = m_touches.find(identifier);
    if (it == m_touches.end())
        return;
    auto& touch = *it->second.touch;
    // An unchanged location is dropped, so listeners see only real moves.
    if (touch.m_location == location)
        return;
    touch.m_previousLocation = touch.m_location;
    touch.m_location = location;
    touch.m_timestamp = now();
    touch.m_phase = Touch::Phase::Moved;
    deliver(it->second, Stage::Moved);
}

void Window::touchUp(int identifier, Point location) {
    auto it = m_touches.find(identifier);
    if (it == m_touches.end())
        return;
    auto& touch = *it->second.touch;
    if (touch.m_location != location) {
        touch.m_previousLocation = touch.m_location;
        touch.m_location = location;
    }
    touch.m_timestamp = now();
    touch.m_phase = Touch::Phase::Ended;
    deliver(it->second, Stage::Ended);
    const bool statusBarTap = it->second.onStatusBar && statusBarContains(location);
    // Every lift, however long the touch, counts as the last tap for multi-tap timing.
    m_lastTapTime = now();
    m_lastTapLocation = location;
    // Erased before finishSequenceIfDone so it can tell whether this was the last finger.
    m_touches.erase(it);
    finishSequenceIfDone();
    if (statusBarTap) {
        // The key window's content scrolls, which may not be this window's.
        Window* target = keyWindow() ? keyWindow() : this;
        scrollToTopForStatusBarTap(*target);
    }
}

void Window::touchCancel(int identifier) {
    auto it = m_touches.find(identifier);
    if (it == m_touches.end())
        return;
    it->second.touch->m_phase = Touch::Phase::Cancelled;
    deliver(it->second, Stage::Cancelled);
    m_touches.erase(it);
    finishSequenceIfDone();
}

void Window::tap(Point location) {
    // The smallest identifier not in use, so a scripted tap never cancels a live finger.
    int identifier = 1;
    while (m_touches.count(identifier))
        ++identifier;
    touchDown(identifier, location);
    touchUp(identifier, location);
}

bool Window::statusBarContains(Point location) const {
    // The bar is placed on the screen; this window may not start at the screen's origin.
    const Rect bar = StatusBar::shared().frame();
    // A bar at (0,0,320,20) over a window starting at y=20 becomes the strip y=-20..0, which no
    // point inside the window reaches.
    return !bar.isEmpty() && bar.offsetBy(-frame().origin.x, -frame().origin.y).contains(location);
}

std::shared_ptr<View> Window::hitTest(Point point, const Event* event) {
    if (statusBarContains(point))
        return nullptr;
    return View::hitTest(point, event);
}

void Window::deliver(ActiveTouch& active, Stage stage) {
    Event event(now());
    // The event lists every active touch; the set holds only the one that changed.
    for (const auto& [id, entry] : m_touches)
        event.m_touches.push_back(entry.touch);
    const TouchSet set{active.touch};
    // A copy, so changes to the touch's list during callbacks do not disturb these loops.
    const auto recognizers = active.touch->m_recognizers;
    for (const auto& recognizer : recognizers) {
        // Recognizers failed by arbitrate at an earlier stage hear nothing more.
        if (!recognizer->isEnabled() || !isLive(recognizer->state()))
            continue;
        switch (stage) {
        case Stage::Began:
            recognizer->touchesBegan(set, event);
            break;
        case Stage::Moved:
            recognizer->touchesMoved(set, event);
            break;
        case Stage::Ended:
            recognizer->touchesEnded(set, event);
            break;
        case Stage::Cancelled:
            recognizer->touchesCancelled(set, event);
            break;
        }
    }
    // A finished touch leaves each recognizer's tracked touches, while the touch itself still
    // lists them.
    if (stage == Stage::Ended || stage == Stage::Cancelled) {
        for (const auto& recognizer : recognizers) {
            auto& tracked = recognizer->m_touches;
            tracked.erase(std::remove(tracked.begin(), tracked.end(), active.touch), tracked.end());
        }
    }
    // Read before arbitrate, so the view is told of the cancellation once, at the stage where it
    // is taken.
    const bool wasCancelled = active.viewCancelled;
    arbitrate(active);
    auto view = active.touch->view();
    if (!view)
        return;
    if (active.viewCancelled) {
        // The view saw the touch begin: it is told the touch was taken away.
        if (!wasCancelled && stage != Stage::Began)
            view->touchesCancelled(set, event);
        return;
    }
    switch (stage) {
    case Stage::Began:
        view->touchesBegan(set, event);
        break;
    case Stage::Moved:
        view->touchesMoved(set, event);
        break;
    case Stage::Ended:
        view->touchesEnded(set, event);
        break;
    case Stage::Cancelled:
        view->touchesCancelled(set, event);
        break;
    }
}

// The first recognizer found recognizing wins; each one still Possible fails unless either
// delegate allows both at once, and others already recognizing are left as they are.
void Window::arbitrate(ActiveTouch& active) {
    const auto& recognizers = active.touch->m_recognizers;
    std::shared_ptr<GestureRecognizer> winner;
    for (const auto& recognizer : recognizers) {
        if (recognizer->isEnabled() && isRecognizing(recognizer->state())) {
            winner = recognizer;
            break;
        }
    }
    if (!winner)
        return;
    for (const auto& other : recognizers) {
        if (other == winner || other->state() != GestureRecognizer::State::Possible)
            continue;
        auto d1 = winner->delegate();
        auto d2 = other->delegate();
        const bool together = (d1 && d1->gestureRecognizerShouldRecognizeSimultaneously(*winner, *other)) ||
                              (d2 && d2->gestureRecognizerShouldRecognizeSimultaneously(*other, *winner));
        if (!together)
            other->m_state = GestureRecognizer::State::Failed;
    }
    // Once set, viewCancelled holds for the rest of the touch.
    if (winner->cancelsTouchesInView())
        active.viewCancelled = true;
}

void Window::finishSequenceIfDone() {
    if (!m_touches.empty())
        return;
    // clear() after the move guarantees an empty list, since a moved-from vector's contents are
    // unspecified.
    auto recognizers = std::move(m_sequenceRecognizers);
    m_sequenceRecognizers.clear();
    for (const auto& recognizer : recognizers) {
        recognizer->m_touches.clear();
        // Every recognizer of the sequence returns to Possible, whatever state it ended in.
        recognizer->m_state = GestureRecognizer::State::Possible;
        recognizer->reset();
    }
}

void Window::insertText(const std::string& text) {
    if (auto* input = dynamic_cast<TextInput*>(m_firstResponder))
        input->insertText(text);
}

void Window::deleteBackward() {
    if (auto* input = dynamic_cast<TextInput*>(m_firstResponder))
        input->deleteBackward();
}

void Window::deleteForward() {
    if (auto* input = dynamic_cast<TextInput*>(m_firstResponder))
        input->deleteForward();
}

void Window::moveCaret(TextMovement movement, bool extendSelection) {
    if (auto* input = dynamic_cast<TextInput*>(m_firstResponder))
        input->moveCaret(movement, extendSelection);
}

bool Window::performEditAction(EditAction action) {
    auto* input = dynamic_cast<TextInput*>(m_firstResponder);
    return input && input->performEditAction(action);
}

bool Window::scrollWheel(Point location, Point delta) {
    // A zero delta reaches no view.
    if (delta == Point())
        return false;
    layoutIfNeeded();
    Event probe(now());
    auto hit = hitTest(location, &probe);
    // Innermost first: a scroll view that declines passes the delta to the next one out.
    for (View* view = hit.get(); view; view = view->superview()) {
        if (auto* scrollView = dynamic_cast<ScrollView*>(view)) {
            // The view may leave the tree while it scrolls (a row built on the way removes it).
            auto keep = scrollView->weak_from_this().lock();
            if (scrollView->scrollByWheel(delta))
                return true;
        }
    }
    return false;
}

void Window::pressReturn() {
    // Return is a newline inserted into the first responder, like any other text.
    insertText("\n");
}

void Window::pressTab() {
    std::vector<View*> inputs;
    // Depth-first in subview order; a hidden or non-interactive view hides all its descendants
    // too.
    std::function<void(View*)> collect = [&](View* view) {
        if (view->isHidden() || !view->isUserInteractionEnabled())
            return;
        if (dynamic_cast<TextInput*>(view) && view->canBecomeFirstResponder())
            inputs.push_back(view);
        for (const auto& subview : view->subviews())
            collect(subview.get());
    };
    collect(this);
    if (inputs.empty())
        return;
    auto it = std::find(inputs.begin(), inputs.end(), m_firstResponder);
    // After the last input, or with focus outside the list, focus wraps to the first: with inputs
    // A, B and C and C focused, A is picked.
    View* next = (it == inputs.end() || std::next(it) == inputs.end()) ? inputs.front() : *std::next(it);
    // When the only input already has focus, nothing happens.
    if (next != m_firstResponder)
        next->becomeFirstResponder();
}

void Window::pressEscape() {
    endEditing(false);
}

bool Window::needsRedraw() const {
    // Compares the global display generation with the one stored by markDrawn.
    return Layer::displayGeneration() != m_drawnGeneration || Layer::hasShownRunningAnimation(layer()) ||
           clockIsBehind();
}

void Window::markDrawn(std::string clock) {
    m_drawnGeneration = Layer::displayGeneration();
    m_drawnClock = std::move(clock);
    // A hidden bar needs no timer, so any pending one is cancelled.
    if (m_drawnClock.empty()) {
        if (m_clockTimer)
            m_clockTimer->invalidate();
        m_clockTimer.reset();
        return;
    }
    waitForClockChange();
}

bool Window::clockIsBehind() const {
    // Formats the wall time as the bar would and compares it with the text last drawn.
    return !m_drawnClock.empty() && StatusBar::clockText(Clock::shared().wallNow()) != m_drawnClock;
}

void Window::waitForClockChange() {
    // Only one timer waits at a time.
    if (m_clockTimer && m_clockTimer->isValid())
        return;
    // Sleeps until the clock text should next change instead of polling.
    const double wait = StatusBar::secondsUntilClockChanges(Clock::shared().wallNow());
    m_clockTimer = RunLoop::main().after(wait, [this] {
        // Woken before the wall clock got there (the two clocks drift apart): wait for the rest. Once
        // it reads otherwise, the redraw's markDrawn waits for the next change.
        if (!clockIsBehind())
            waitForClockChange();
    });
}

} // namespace platform
