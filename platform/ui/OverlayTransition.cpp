#include "platform/ui/OverlayTransition.h"

#include "platform/ui/View.h"
#include "platform/ui/ViewAnimator.h"

namespace platform {
namespace {

constexpr double kAlertGrowFrom = 1.2;
constexpr double kAlertShrinkTo = 0.9;

double durationFor(OverlayTransition::Kind kind) {
    return kind == OverlayTransition::Kind::Alert ? OverlayTransition::kAlertDuration
                                                  : OverlayTransition::kSheetDuration;
}

} // namespace

void OverlayTransition::appear(View& overlay, View& content, Kind kind) {
    // With animations off or no window, the overlay just shows in its final state.
    if (!ViewAnimator::areAnimationsEnabled() || !overlay.window())
        return;
    // The frame is read before it is moved, so a 300-high sheet starts 300 points lower and rises
    // back to exactly this frame.
    const Rect contentFrame = content.frame();
    ViewAnimator::performWithoutAnimation([&] {
        overlay.setAlpha(0);
        if (kind == Kind::Alert)
            content.setTransform(AffineTransform::makeScale(kAlertGrowFrom, kAlertGrowFrom));
        else
            content.setFrame(contentFrame.offsetBy(0, contentFrame.height()));
    });
    ViewAnimator::animate(durationFor(kind), 0, AnimationOptions::CurveEaseOut, [&] {
        overlay.setAlpha(1);
        if (kind == Kind::Alert)
            content.setTransform(AffineTransform());
        else
            content.setFrame(contentFrame);
    });
}

void OverlayTransition::leave(View& overlay, const std::shared_ptr<View>& content, Kind kind) {
    View* parent = overlay.superview();
    if (!parent || !content || content->superview() != &overlay || !ViewAnimator::areAnimationsEnabled())
        return;
    auto standIn = std::make_shared<View>(overlay.frame());
    standIn->setUserInteractionEnabled(false);
    standIn->setAlertLevel(overlay.isAlertLevel());
    ViewAnimator::performWithoutAnimation([&] {
        // Presentation values are used so that a fade still running continues from what is on
        // screen.
        standIn->setBackgroundColor(overlay.presentationBackgroundColor());
        standIn->setAlpha(overlay.presentationAlpha());
        parent->insertSubviewAbove(standIn, &overlay);
        standIn->addSubview(content);
    });
    const Rect contentFrame = content->frame();
    ViewAnimator::animate(
        durationFor(kind), 0, AnimationOptions::CurveEaseIn,
        [&] {
            standIn->setAlpha(0);
            if (kind == Kind::Alert)
                content->setTransform(AffineTransform::makeScale(kAlertShrinkTo, kAlertShrinkTo));
            else
                content->setFrame(contentFrame.offsetBy(0, contentFrame.height()));
        },
        // The stand-in's own animation holds this completion: hold it weakly.
        [weakStandIn = std::weak_ptr<View>(standIn)](bool) {
            if (auto view = weakStandIn.lock())
                view->removeFromSuperview();
        });
}

} // namespace platform
