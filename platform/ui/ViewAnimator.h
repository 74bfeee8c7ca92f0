#pragma once
// Block animations of views on the run loop's clock. Inside the block, changes of frame, center, bounds,
// alpha, transform, colours (and any layout done by layoutIfNeeded) animate from what is shown to the new
// values; the values themselves change at once. The completion receives whether every animation of the
// block ran to its end (false when one was replaced or removed first, or went with its layer). A block that
// changes nothing completes, finished, on the next pass of the run loop.
#include "platform/ui/TimingCurve.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class View;

enum class AnimationOptions : std::uint32_t {
    None = 0,
    LayoutSubviews = 1u << 0,
    AllowUserInteraction = 1u << 1,
    BeginFromCurrentState = 1u << 2,
    Repeat = 1u << 3,
    Autoreverse = 1u << 4,
    OverrideInheritedDuration = 1u << 5,
    OverrideInheritedCurve = 1u << 6,
    AllowAnimatedContent = 1u << 7,
    ShowHideTransitionViews = 1u << 8,
    CurveEaseInOut = 0u << 16,
    CurveEaseIn = 1u << 16,
    CurveEaseOut = 2u << 16,
    CurveLinear = 3u << 16,
    TransitionNone = 0u << 20,
    TransitionFlipFromLeft = 1u << 20,
    TransitionFlipFromRight = 2u << 20,
    TransitionCurlUp = 3u << 20,
    TransitionCurlDown = 4u << 20,
    TransitionCrossDissolve = 5u << 20,
    TransitionFlipFromTop = 6u << 20,
    TransitionFlipFromBottom = 7u << 20,
};

constexpr AnimationOptions operator|(AnimationOptions a, AnimationOptions b) {
    return static_cast<AnimationOptions>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool hasOption(AnimationOptions options, AnimationOptions flag) {
    return (static_cast<std::uint32_t>(options) & static_cast<std::uint32_t>(flag)) != 0;
}
// The curve named by the options (ease-in-out when none is).
TimingCurve curveForOptions(AnimationOptions options);

class ViewAnimator {
public:
    using Block = std::function<void()>;
    using Completion = std::function<void(bool finished)>;

    // Each block's completion runs exactly once: finished when every animation of the block ran to its
    // end, unfinished (on a later pass) when one was replaced, removed, or went with its layer. The
    // trailing arguments name where the block was asked for, for the ledger of owed completions; leave
    // them to their defaults.
    static void animate(double duration, const Block& animations, Completion completion = nullptr,
                        const char* file = __builtin_FILE(), int line = __builtin_LINE());
    static void animate(double duration, double delay, AnimationOptions options, const Block& animations,
                        Completion completion = nullptr, const char* file = __builtin_FILE(),
                        int line = __builtin_LINE());
    static void animateWithSpring(double duration, double delay, double dampingRatio, double initialVelocity,
                                  AnimationOptions options, const Block& animations,
                                  Completion completion = nullptr, const char* file = __builtin_FILE(),
                                  int line = __builtin_LINE());
    // Keyframes: inside the block, addKeyframe places changes at fractions of the duration; changes made
    // outside any keyframe span the whole duration. Each keyframe runs linearly.
    static void animateKeyframes(double duration, double delay, AnimationOptions options,
                                 const Block& animations, Completion completion = nullptr,
                                 const char* file = __builtin_FILE(), int line = __builtin_LINE());
    static void addKeyframe(double relativeStartTime, double relativeDuration, const Block& animations);
    // Runs the block at once and shows the view changing through the transition of the options
    // (cross-dissolve, flips).
    static void transition(View& view, double duration, AnimationOptions options, const Block& animations,
                           Completion completion = nullptr, const char* file = __builtin_FILE(),
                           int line = __builtin_LINE());
    // Puts `toView` in `fromView`'s place (or, with ShowHideTransitionViews, hides one and shows the other)
    // through the transition of the options.
    static void transition(const std::shared_ptr<View>& fromView, const std::shared_ptr<View>& toView,
                           double duration, AnimationOptions options, Completion completion = nullptr,
                           const char* file = __builtin_FILE(), int line = __builtin_LINE());
    static void performWithoutAnimation(const Block& changes);
    static bool areAnimationsEnabled();
    static void setAnimationsEnabled(bool enabled);
};

} // namespace platform
