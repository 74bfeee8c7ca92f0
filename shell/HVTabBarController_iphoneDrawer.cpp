// The slide-out drawer: opening and closing by code, by the tap on the dimmed tab view, and by the
// pan from the tab view's left edge.
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewAnimator.h"
#include "shell/HVDashboardVC_iphone.h"
#include "shell/HVShellHooks.h"
#include "shell/HVTabBarController_iphone.h"

#include <algorithm>
#include <cmath>

using platform::AnimationOptions;
using platform::GestureRecognizer;
using platform::ViewAnimator;

namespace {

// Posted on the default notification centre when an open or close starts, and on every pan move.
constexpr const char* kDashboardOpening = "DashboardOpening";
constexpr const char* kDashboardClosing = "DashboardClosing";
constexpr double kCoverAlphaOpen = 0.8;
constexpr double kCoverFadeIn = 0.1;
constexpr double kCoverFadeOut = 0.2;
constexpr double kFlingDuration = 0.1;

// Moves a view sideways, keeping its y, width and height.
void setX(platform::View& view, double x) {
    platform::Rect frame = view.frame();
    frame.origin.x = x;
    view.setFrame(frame);
}

void post(const char* name) {
    platform::NotificationCenter::defaultCenter().post(name);
}

} // namespace

void HVTabBarController_iphone::showDashboard(bool show) {
    if (show)
        showDashboard();
    else
        hideDashboard();
}

// Decided by the flag alone. Opening clears the flag only when its slide ends, so a call made
// while the drawer is still opening opens it again.
void HVTabBarController_iphone::activateDashboard() {
    if (m_isDashboardHidden)
        showDashboard();
    else
        hideDashboard();
}

// Both animations start together; `finished` runs when the tab view's slide ends uninterrupted.
void HVTabBarController_iphone::slideDashboard(double drawerX, double drawerDuration, double tabX,
                                               double tabDuration, bool opening,
                                               std::function<void()> finished) {
    auto drawer = m_dashboard->view();
    auto tabView = view();
    // The drawer slides on its own duration with no completion. Only the tab view's slide decides
    // when `finished` runs.
    ViewAnimator::animate(drawerDuration, [&] { setX(*drawer, drawerX); });
    auto weak = weakSelf();
    ViewAnimator::animate(
        tabDuration, 0, opening ? AnimationOptions::CurveEaseIn : AnimationOptions::CurveEaseOut,
        [&] { setX(*tabView, tabX); },
        [weak, finished = std::move(finished)](bool done) {
            // Held while the steps run: the dashboard's block may let go of the tab bar.
            auto self = weak.lock();
            // An interrupted slide (done false) runs none of the finishing steps. The appearance
            // transition and the flags then stay as the start of the slide left them.
            if (done && self && finished)
                finished();
        });
}

void HVTabBarController_iphone::showDashboard() {
    openDashboard(kTabViewSlide, true);
}

// The pan's quick open.
void HVTabBarController_iphone::showDashboardWithDuration(double duration) {
    openDashboard(duration, false);
}

// Does nothing until the view is loaded and a dashboard exists. The drawer is unhidden, told it
// will show, scrolled to its top and given its appearance start. Then it slides from -80 to 0 in
// half the time, while the tab view moves right by the drawer's width.
void HVTabBarController_iphone::openDashboard(double duration, bool raiseCover) {
    if (!isViewLoaded() || !m_dashboard)
        return;
    post(kDashboardOpening);
    m_dashboard->view()->setHidden(false);
    m_dashboard->dashboardWillShow();
    if (const auto& scroll = m_dashboard->mDashboardScrollView())
        scroll->setContentOffset({0, 0});
    // The drawer's view lies in the window by hand: its appearance follows the slides.
    m_dashboard->beginAppearanceTransition(true, true);
    const double width = m_dashboard->view()->frame().width();
    // `this` is captured directly; slideDashboard calls this only after locking the weak pointer.
    slideDashboard(0, duration / 2, width, duration, true, [this, raiseCover] {
        m_dashboard->endAppearanceTransition();
        m_isDashboardHidden = false;
        setTapGestureForClosingDashboard(true);
        handleDashboardAnimationBlock();
        showDashboardTutorial();
        // addSubview on the gesture view brings the cover to the front of the tab view again.
        if (raiseCover)
            view()->addSubview(m_gestureView);
    });
}

void HVTabBarController_iphone::hideDashboard() {
    if (!isViewLoaded() || !m_dashboard)
        return;
    post(kDashboardClosing);
    // The flag turns true at once, so a call to activateDashboard during the slide opens the
    // drawer rather than closing it again.
    m_isDashboardHidden = true;
    m_dashboard->dashboardWillHide();
    m_dashboard->beginAppearanceTransition(false, true);
    setTapGestureForClosingDashboard(false);
    // The drawer returns to -80 in 0.1 s, and the tab view returns to 0 in 0.2 s.
    slideDashboard(kDrawerClosedX, kDrawerSlide, 0, kTabViewSlide, false, [this] {
        m_dashboard->endAppearanceTransition();
        m_isDashboardHidden = true;
        tuckDashboardAway();
        handleDashboardAnimationBlock();
    });
}

// The pan's quick close: the flag changes only when the slide has ended.
void HVTabBarController_iphone::hideDashboardWithDuration(double duration) {
    if (!isViewLoaded() || !m_dashboard)
        return;
    post(kDashboardClosing);
    m_dashboard->beginAppearanceTransition(false, true);
    setTapGestureForClosingDashboard(false);
    slideDashboard(kDrawerClosedX, duration / 2, 0, duration, false, [this] {
        m_dashboard->endAppearanceTransition();
        m_isDashboardHidden = true;
        tuckDashboardAway();
        handleDashboardAnimationBlock();
    });
}

void HVTabBarController_iphone::tuckDashboardAway() {
    // Goes by the tab view's position, not the flag: the drawer stays drawn unless the tab view
    // covers it fully.
    if (view()->frame().x() <= 0)
        m_dashboard->view()->setHidden(true);
}

// Without a gesture view nothing changes, the fade overlay included. Otherwise the cover is
// raised, takes taps only while closing is true, and fades to 0.8 in 0.1 s while the overlay goes
// to 0. The reverse runs over 0.2 s.
void HVTabBarController_iphone::setTapGestureForClosingDashboard(bool closing) {
    if (!m_gestureView)
        return;
    view()->addSubview(m_gestureView);
    m_gestureView->setUserInteractionEnabled(closing);
    auto cover = m_gestureView;
    auto overlay = m_dashboardFadeOverlay;
    ViewAnimator::animate(closing ? kCoverFadeIn : kCoverFadeOut, [&] {
        cover->setAlpha(closing ? kCoverAlphaOpen : 0);
        overlay->setAlpha(closing ? 0 : kCoverAlphaOpen);
    });
}

void HVTabBarController_iphone::hideDashBoardFromTapGesture(GestureRecognizer&) {
    hideDashboard();
}

void HVTabBarController_iphone::handleDashboardAnimationBlock() {
    // Cleared before it runs, so a block that sets the next one keeps it.
    auto block = std::move(m_dashboardCompletionBlock);
    m_dashboardCompletionBlock = nullptr;
    if (block)
        block();
}

void HVTabBarController_iphone::showDashboardTutorial() {
    if (const auto& display = HVShellHooks::shared().displayDashboardTutorial)
        display();
}

bool HVTabBarController_iphone::gestureRecognizerShouldBegin(GestureRecognizer& recognizer) {
    if (&recognizer != m_pan.get())
        return true;
    const auto& tabView = view();
    // Only the pan is limited: it begins only in the left 15% of the tab view, for example below x
    // = 48 on a 320-point view. Every other recognizer begins freely.
    return recognizer.locationInView(tabView.get()).x < tabView->bounds().width() * kPanStartZone;
}

bool HVTabBarController_iphone::gestureRecognizerShouldReceiveTouch(GestureRecognizer&,
                                                                    const platform::Touch&) {
    // Every touch is accepted; while the drawer is closed, each touch also scrolls the drawer's
    // list back to its top.
    if (m_isDashboardHidden && m_dashboard)
        if (const auto& scroll = m_dashboard->mDashboardScrollView())
            scroll->setContentOffset({0, 0});
    return true;
}

void HVTabBarController_iphone::handlePanGesture(platform::PanGestureRecognizer& recognizer) {
    // With swipes off or no dashboard, every state is ignored, Ended included. A drag under way
    // when swipes go off is then left where it stopped.
    if (m_ignoreSwipes || !m_dashboard)
        return;
    using State = GestureRecognizer::State;
    platform::View& tabView = *view();
    platform::View& drawer = *m_dashboard->view();
    const double drawerWidth = drawer.frame().width();

    switch (recognizer.state()) {
    case State::Began:
        m_lastTouchPoint = recognizer.locationInView(&tabView);
        break;
    case State::Changed: {
        post(kDashboardOpening);
        drawer.setHidden(false);
        // A drag out from closed brings the drawer on screen.
        using Appearance = platform::ViewController::Appearance;
        // The appearance start is sent only when the drawer was gone or going, so it is sent once
        // per drag from closed.
        if (const auto state = m_dashboard->appearance();
            state == Appearance::Disappeared || state == Appearance::Disappearing)
            m_dashboard->beginAppearanceTransition(true, true);
        // The translation is reset after each applied move, so t is the movement since the
        // previous Changed event.
        const double t = recognizer.translationInView(&tabView).x;
        const double tabX = tabView.frame().x();
        // At either end the translation is kept, so the finger has to come back past the limit.
        if (tabX + t > drawerWidth) {
            setX(tabView, drawerWidth);
            m_isDashboardHidden = false;
            return;
        }
        if (tabX + t < 0) {
            setX(tabView, 0);
            m_isDashboardHidden = true;
            return;
        }
        platform::Point center = tabView.center();
        center.x += t;
        // The drawer follows at 0.3 times the finger's movement, within -80 to 0, so t = 10 moves
        // it 3 points.
        double drawerX = std::clamp(drawer.frame().x() + kParallax * t, kDrawerClosedX, 0.0);
        // The drawer never leaves a gap between its right edge and the tab view.
        if (drawerX + drawerWidth < tabX)
            drawerX = tabX - drawerWidth;
        setX(drawer, drawerX);
        tabView.setCenter(center);
        recognizer.setTranslation({0, 0}, &tabView);

        // ratio runs from 0 (closed) to 1 (open). The overlay fades as 1 − ratio, while the cover
        // tracks ratio up to 0.8 and then holds.
        const double ratio = tabView.frame().x() / drawerWidth;
        m_dashboardFadeOverlay->setAlpha(1 - ratio);
        if (ratio <= kCoverAlphaOpen)
            m_gestureView->setAlpha(ratio);
        tabView.addSubview(m_gestureView);
        // While dragging, this field holds the pan's velocity, not a location.
        m_lastTouchPoint = recognizer.velocityInView(&tabView);
        break;
    }
    case State::Ended:
    case State::Cancelled:
    case State::Failed: {
        const double velocity = recognizer.velocityInView(&tabView).x;
        // Faster than 1000 points per second, the fling's direction decides, with a 0.1 s slide.
        // Slower, the position decides: on a 375-point view, a tab view at x = 200 opens.
        if (std::abs(velocity) > kFlingSpeed) {
            // The fling's direction decides.
            if (velocity > 0)
                showDashboardWithDuration(kFlingDuration);
            else
                hideDashboardWithDuration(kFlingDuration);
        } else {
            if (tabView.frame().x() >= tabView.frame().width() / 2)
                showDashboard();
            else
                hideDashboard();
            m_lastTouchPoint = {0, 0};
        }
        break;
    }
    case State::Possible:
        break;
    }
}
