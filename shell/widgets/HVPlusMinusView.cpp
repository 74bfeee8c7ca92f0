/*
 * Builds a 20-point square holding two identical red bars stacked on the same spot. It switches
 * the sign between plus and minus by turning the second bar a quarter turn or back. The
 * constructor copies the built views into members, keeping the square strongly and the bars
 * weakly. Every make method goes through turnMovingBar, either with or without animation.
 */
#include "shell/widgets/HVPlusMinusView.h"

#include "shell/widgets/HVWidgetColor.h"

#include "platform/ui/ViewAnimator.h"

#include <numbers>

namespace {

constexpr double kSide = 20;
constexpr double kBarLength = 14;
constexpr double kBarThickness = 2;

// The nib's content: the square and its two bars, the moving one above the fixed one.
struct PlusMinusNib {
    std::shared_ptr<platform::View> mainView;
    std::shared_ptr<platform::View> fixedBar;
    std::shared_ptr<platform::View> movingBar;
};

PlusMinusNib loadNib() {
    PlusMinusNib nib;
    nib.mainView = std::make_shared<platform::View>(platform::Rect(0, 0, kSide, kSide));
    // With side 20, length 14 and thickness 2, the bar's frame starts at (3, 9), so both bars are
    // centred on (10, 10).
    const platform::Rect bar((kSide - kBarLength) / 2, (kSide - kBarThickness) / 2, kBarLength,
                             kBarThickness);
    // The fixed bar is added first and the moving bar second, so the moving one lies above it.
    for (auto* slot : {&nib.fixedBar, &nib.movingBar}) {
        *slot = std::make_shared<platform::View>(bar);
        (*slot)->setBackgroundColor(HVWidgetColor::ui(HVUtils::RedColor()));
        nib.mainView->addSubview(*slot);
    }
    return nib;
}

} // namespace

HVPlusMinusView::HVPlusMinusView(const platform::Rect& frame) : View(frame) {
    PlusMinusNib nib = loadNib();
    m_mainView = nib.mainView;
    m_nonAnimatingPlusView = nib.fixedBar;
    m_animatingPlusView = nib.movingBar;
    // Only the origin of the passed frame is kept; the size becomes the nib square's 20 x 20.
    setFrame(platform::Rect(frame.origin, m_mainView->frame().size));
    addSubview(m_mainView);
    for (const auto& bar : {nib.fixedBar, nib.movingBar}) {
        // A corner radius of 1 on a 2-point-thick bar rounds its ends fully; clipping makes the
        // rounding show.
        bar->layer().setCornerRadius(1);
        bar->setClipsToBounds(true);
    }
}

void HVPlusMinusView::turnMovingBar(double radians, bool animated) {
    auto bar = animatingPlusView();
    // The bar is held weakly; if it no longer exists, nothing is turned.
    if (!bar)
        return;
    // Zero maps to the identity rather than a zero rotation, restoring the plain minus.
    const auto transform = radians == 0 ? platform::AffineTransform::identity()
                                        : platform::AffineTransform::makeRotation(radians);
    if (!animated) {
        bar->setTransform(transform);
        return;
    }
    // The transform is captured by value, so a later call with another angle does not alter this
    // animation's target.
    platform::ViewAnimator::animate(kAnimationDuration, 0, platform::AnimationOptions::CurveEaseIn,
                                    [bar, transform] { bar->setTransform(transform); });
}

void HVPlusMinusView::makePlusNonAnimating() {
    // A quarter turn, pi / 2, stands the moving bar upright across the fixed one to form the plus.
    turnMovingBar(std::numbers::pi / 2, false);
}

void HVPlusMinusView::makeMinusNonAnimating() {
    turnMovingBar(0, false);
}

void HVPlusMinusView::makePlusAnimating() {
    turnMovingBar(std::numbers::pi / 2, true);
}

void HVPlusMinusView::makeMinusAnimating() {
    turnMovingBar(0, true);
}
