/*
 * Runs animation blocks. Each ViewAnimator entry point pushes a recorder onto AnimationRecorder's
 * stack, runs the caller's block, and pops it; each layer property change made inside becomes a
 * layer animation: a basic one for plain and spring blocks, segments of a keyframe animation for
 * keyframe blocks, and a transition animation on one view for transitions. A CompletionGroup per
 * call counts those animations, is sealed once the block has run, and calls the completion once,
 * after the last animation stops or on the next run-loop pass when none started. Keyframe blocks
 * also keep a per-thread stack so addKeyframe reaches the innermost one.
 */
#include "platform/ui/ViewAnimator.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/AnimationRecorder.h"
#include "platform/ui/Layer.h"
#include "platform/ui/OwedCompletions.h"
#include "platform/ui/View.h"

#include <cstring>
#include <map>
#include <sstream>
#include <vector>

namespace platform {
namespace {

// Process-wide, unlike the per-thread recorder stack; when false, every entry point applies its
// changes at once and still delivers the completion on the next pass with true.
bool g_animationsEnabled = true;

// Waits for every animation of one block, then runs the completion once.
class CompletionGroup : public std::enable_shared_from_this<CompletionGroup> {
public:
    // `what` names the block for the ledger of owed completions (only kept when there is a completion).
    CompletionGroup(ViewAnimator::Completion completion, const std::string& what)
        : m_completion(std::move(completion)) {
        // Only blocks with a completion are entered in the ledger, so m_owed stays null otherwise
        // and the ledger calls below are skipped.
        if (m_completion)
            m_owed = OwedCompletions::enter(what);
    }

    void attach(const std::shared_ptr<LayerAnimation>& animation, const Layer& layer,
                const std::string& key) {
        // Counted before the observer is added, so a stop reported while attaching cannot bring
        // the count below zero.
        ++m_pending;
        if (m_owed)
            OwedCompletions::waitsFor(*m_owed, animation, layer, key);
        // The observer holds the group strongly, so the group lives until its last animation stops
        // even after the caller's shared_ptr is gone; finished is AND-ed, so one interrupted
        // animation makes the completion get false.
        animation->addStopObserver([self = shared_from_this()](bool finished) {
            self->m_finished = self->m_finished && finished;
            --self->m_pending;
            self->check();
        });
    }

    // Until sealed, stops that bring the count to zero do not fire, because more animations of the
    // same block may still be attached.
    void seal() {
        m_sealed = true;
        if (m_pending == 0) {
            // Nothing animates: complete on the next pass, as the platform does.
            RunLoop::main().post([self = shared_from_this()] { self->check(); });
        }
    }

private:
    // Fires only when sealed, with nothing pending and not yet fired; the completion is moved into
    // a local first, so it is released after the call and cannot run twice.
    void check() {
        if (!m_sealed || m_pending > 0 || m_fired)
            return;
        m_fired = true;
        if (m_owed)
            OwedCompletions::settle(*m_owed);
        if (auto completion = std::move(m_completion))
            completion(m_finished);
    }

    ViewAnimator::Completion m_completion;
    std::shared_ptr<OwedCompletions::Entry> m_owed;
    int m_pending = 0;
    bool m_finished = true;
    bool m_sealed = false;
    bool m_fired = false;
};

// "HVStoreVC_iphone.cpp:268: 0.5 s block": where a block was asked for, for the ledger.
std::string describeBlock(const char* kind, double duration, const char* file, int line) {
    const char* slash = file ? std::strrchr(file, '/') : nullptr;
    std::ostringstream out;
    out << (slash ? slash + 1 : file ? file : "?") << ":" << line << ": " << duration << " s " << kind;
    return out.str();
}

// The defaults hold only for a default-built value; every caller in this file passes all four
// fields.
struct BlockParameters {
    double duration = 0.25;
    double delay = 0;
    TimingCurve curve = TimingCurve::easeInOut();
    AnimationOptions options = AnimationOptions::None;
};

void configure(LayerAnimation& animation, const BlockParameters& parameters) {
    animation.setDuration(parameters.duration);
    animation.setDelay(parameters.delay);
    animation.setTimingCurve(parameters.curve);
    animation.setFillsBackwards(true);
    // Repeat means forever; autoreverse is set either way, so a reused animation gets false when
    // the option is absent.
    if (hasOption(parameters.options, AnimationOptions::Repeat))
        animation.setRepeatCount(LayerAnimation::kRepeatForever);
    animation.setAutoreverses(hasOption(parameters.options, AnimationOptions::Autoreverse));
}

// Turns each change into a basic animation of the block.
class BlockRecorder : public AnimationRecorder {
public:
    BlockRecorder(BlockParameters parameters, std::shared_ptr<CompletionGroup> group)
        : m_parameters(parameters), m_group(std::move(group)) {}

    void record(Layer& layer, LayerProperty property, const AnimationValue& shown, const AnimationValue&,
                const AnimationValue& target) override {
        auto animation = std::make_shared<BasicAnimation>(property);
        // Starts from the value on screen, not the previous model value, so a block that
        // interrupts a running animation continues from where the layer appears.
        animation->setFromValue(shown);
        animation->setToValue(target);
        configure(*animation, m_parameters);
        const std::string key = keyPathForProperty(property);
        m_group->attach(animation, layer, key);
        // Attached to the group before it is added to the layer, so a stop reported by
        // addAnimation is already counted.
        layer.addAnimation(animation, key);
    }

private:
    BlockParameters m_parameters;
    std::shared_ptr<CompletionGroup> m_group;
};

// Collects the changes of each keyframe, per layer and property, into segments.
class KeyframeRecorder : public AnimationRecorder {
public:
    void record(Layer& layer, LayerProperty property, const AnimationValue& shown,
                const AnimationValue& previous, const AnimationValue& target) override {
        // Tracks are keyed by layer address and property; m_order keeps first-seen order, since
        // the map itself orders by address.
        auto key = std::make_pair(&layer, property);
        auto it = m_tracks.find(key);
        if (it == m_tracks.end()) {
            Track track;
            track.layer = layer.weak_from_this();
            track.initial = shown;
            it = m_tracks.emplace(key, std::move(track)).first;
            m_order.push_back(key);
        }
        auto& track = it->second;
        // The first segment starts from the shown value, later ones from the previous model value.
        // For example, alpha 1 shown, keyframe (0, 0.5) to 0.5, then (0.5, 0.5) to 0 gives
        // segments {0, 0.5, 1, 0.5} and {0.5, 0.5, 0.5, 0}.
        const AnimationValue from = track.segments.empty() ? track.initial : previous;
        track.segments.push_back({m_start, m_length, from, target});
    }

    void setSpan(double start, double length) {
        m_start = start;
        m_length = length;
    }

    // One keyframe animation per layer and property; a layer destroyed while the block ran is
    // skipped because its weak pointer no longer locks.
    void commit(const BlockParameters& parameters, CompletionGroup& group) {
        for (const auto& key : m_order) {
            auto& track = m_tracks[key];
            auto layer = track.layer.lock();
            if (!layer)
                continue;
            auto animation = std::make_shared<KeyframeAnimation>(key.second, track.initial, track.segments);
            configure(*animation, parameters);
            const std::string keyPath = keyPathForProperty(key.second);
            group.attach(animation, *layer, keyPath);
            layer->addAnimation(animation, keyPath);
        }
    }

private:
    struct Track {
        std::weak_ptr<Layer> layer;
        AnimationValue initial;
        std::vector<KeyframeAnimation::Segment> segments;
    };
    std::map<std::pair<Layer*, LayerProperty>, Track> m_tracks;
    std::vector<std::pair<Layer*, LayerProperty>> m_order;
    double m_start = 0;
    // The span (0, 1) applies outside addKeyframe, so a change made directly in the block covers
    // the whole duration.
    double m_length = 1;
};

// A stack, so a keyframe block inside another sends addKeyframe to the innermost one.
thread_local std::vector<KeyframeRecorder*> t_keyframeRecorders;

void runBlock(const BlockParameters& parameters, const ViewAnimator::Block& animations,
              const std::shared_ptr<CompletionGroup>& group) {
    // A positive delay alone still animates; only zero or negative duration together with zero or
    // negative delay applies the changes at once.
    if (!g_animationsEnabled || (parameters.duration <= 0 && parameters.delay <= 0)) {
        ViewAnimator::performWithoutAnimation(animations);
        group->seal();
        return;
    }
    BlockRecorder recorder(parameters, group);
    AnimationRecorder::push(&recorder);
    if (animations)
        animations();
    AnimationRecorder::pop();
    group->seal();
}

TransitionAnimation::Type transitionType(AnimationOptions options) {
    // Bits 20 to 23 choose the transition; 1, 2, 6 and 7 map to flips and any other nonzero value
    // to a fade (zero means no transition, see hasTransition).
    switch ((static_cast<std::uint32_t>(options) >> 20) & 0xF) {
    case 1:
        return TransitionAnimation::Type::FlipFromLeft;
    case 2:
        return TransitionAnimation::Type::FlipFromRight;
    case 6:
        return TransitionAnimation::Type::FlipFromTop;
    case 7:
        return TransitionAnimation::Type::FlipFromBottom;
    default:
        return TransitionAnimation::Type::Fade;
    }
}

bool hasTransition(AnimationOptions options) {
    return ((static_cast<std::uint32_t>(options) >> 20) & 0xF) != 0;
}

} // namespace

TimingCurve curveForOptions(AnimationOptions options) {
    // Bits 16 to 19 choose the curve; 0 and any unlisted value give ease-in-out.
    switch ((static_cast<std::uint32_t>(options) >> 16) & 0xF) {
    case 1:
        return TimingCurve::easeIn();
    case 2:
        return TimingCurve::easeOut();
    case 3:
        return TimingCurve::linear();
    default:
        return TimingCurve::easeInOut();
    }
}

void ViewAnimator::animate(double duration, const Block& animations, Completion completion, const char* file,
                           int line) {
    // No delay and no options, so the curve is ease-in-out.
    animate(duration, 0, AnimationOptions::None, animations, std::move(completion), file, line);
}

void ViewAnimator::animate(double duration, double delay, AnimationOptions options, const Block& animations,
                           Completion completion, const char* file, int line) {
    runBlock({duration, delay, curveForOptions(options), options}, animations,
             std::make_shared<CompletionGroup>(std::move(completion),
                                               describeBlock("block", duration, file, line)));
}

void ViewAnimator::animateWithSpring(double duration, double delay, double dampingRatio,
                                     double initialVelocity, AnimationOptions options,
                                     const Block& animations, Completion completion, const char* file,
                                     int line) {
    // The spring curve takes the duration as well as the damping and the initial velocity.
    runBlock({duration, delay, TimingCurve::spring(dampingRatio, initialVelocity, duration), options},
             animations,
             std::make_shared<CompletionGroup>(std::move(completion),
                                               describeBlock("spring", duration, file, line)));
}

void ViewAnimator::animateKeyframes(double duration, double delay, AnimationOptions options,
                                    const Block& animations, Completion completion, const char* file,
                                    int line) {
    auto group = std::make_shared<CompletionGroup>(std::move(completion),
                                                   describeBlock("keyframes", duration, file, line));
    if (!g_animationsEnabled || (duration <= 0 && delay <= 0)) {
        performWithoutAnimation(animations);
        group->seal();
        return;
    }
    KeyframeRecorder recorder;
    // Pushed onto both stacks: the recorder stack catches the changes, and this stack lets
    // addKeyframe set their span.
    t_keyframeRecorders.push_back(&recorder);
    AnimationRecorder::push(&recorder);
    if (animations)
        animations();
    AnimationRecorder::pop();
    t_keyframeRecorders.pop_back();
    // The curve is always linear here; options still set repeat and autoreverse through configure.
    recorder.commit({duration, delay, TimingCurve::linear(), options}, *group);
    group->seal();
}

void ViewAnimator::addKeyframe(double relativeStartTime, double relativeDuration, const Block& animations) {
    // Outside a keyframe block the changes run as they are, so whatever recorder is on top (an
    // outer plain block, say) records them.
    if (t_keyframeRecorders.empty()) {
        if (animations)
            animations();
        return;
    }
    KeyframeRecorder* recorder = t_keyframeRecorders.back();
    recorder->setSpan(relativeStartTime, relativeDuration);
    if (animations)
        animations();
    // Resets to the whole span rather than to the one before, so changes after this keyframe cover
    // the whole duration.
    recorder->setSpan(0, 1);
}

void ViewAnimator::transition(View& view, double duration, AnimationOptions options, const Block& animations,
                              Completion completion, const char* file, int line) {
    auto group = std::make_shared<CompletionGroup>(std::move(completion),
                                                   describeBlock("transition", duration, file, line));
    // With AllowAnimatedContent the changes animate over the transition's duration and curve with
    // no delay; otherwise they apply at once and only the transition animates.
    if (hasOption(options, AnimationOptions::AllowAnimatedContent)) {
        BlockRecorder recorder({duration, 0, curveForOptions(options), options}, group);
        AnimationRecorder::push(&recorder);
        if (animations)
            animations();
        AnimationRecorder::pop();
    } else {
        performWithoutAnimation(animations);
    }
    // Without a transition in the options, a zero duration, or animations off, no animation is
    // added and the completion comes on the next pass.
    if (g_animationsEnabled && duration > 0 && hasTransition(options)) {
        auto animation = std::make_shared<TransitionAnimation>(transitionType(options));
        animation->setDuration(duration);
        animation->setTimingCurve(curveForOptions(options));
        group->attach(animation, view.layer(), "transition");
        view.layer().addAnimation(animation, "transition");
    }
    group->seal();
}

void ViewAnimator::transition(const std::shared_ptr<View>& fromView, const std::shared_ptr<View>& toView,
                              double duration, AnimationOptions options, Completion completion,
                              const char* file, int line) {
    // A null view on either side leaves the tree and visibility untouched.
    if (!fromView || !toView) {
        // Nothing to put in place: the completion still comes, once, on the next pass.
        auto group = std::make_shared<CompletionGroup>(std::move(completion),
                                                       describeBlock("transition", duration, file, line));
        group->seal();
        return;
    }
    // With ShowHideTransitionViews both views stay in place and only visibility flips; otherwise
    // toView takes fromView's place among its siblings, and nothing moves when fromView has no
    // superview.
    if (hasOption(options, AnimationOptions::ShowHideTransitionViews)) {
        fromView->setHidden(true);
        toView->setHidden(false);
    } else if (View* parent = fromView->superview()) {
        parent->insertSubviewAbove(toView, fromView.get());
        fromView->removeFromSuperview();
    }
    // The transition plays on toView's layer, with no changes block of its own.
    transition(*toView, duration, options, nullptr, std::move(completion), file, line);
}

void ViewAnimator::performWithoutAnimation(const Block& changes) {
    // A null recorder hides any outer block's recorder, so the changes apply at once.
    AnimationRecorder::push(nullptr);
    if (changes)
        changes();
    AnimationRecorder::pop();
}

bool ViewAnimator::areAnimationsEnabled() {
    return g_animationsEnabled;
}
void ViewAnimator::setAnimationsEnabled(bool enabled) {
    g_animationsEnabled = enabled;
}

} // namespace platform
