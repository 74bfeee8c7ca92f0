/*
 * Tests ViewAnimator blocks on the main run loop. Inside a block the model values change at once,
 * while the presentation values move as advance() steps time. A completion gets true when its
 * animations run to the end and false when they are replaced, interrupted or lose their view; it
 * comes on a later pass. The tests cover curves, delays, springs, keyframes, constraint layout,
 * transitions and performWithoutAnimation. They also cover the OwedCompletions ledger, which names
 * each pending completion until it runs and flags those nothing can settle.
 */
#include "UiTestSupport.h"

#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/OwedCompletions.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/ViewAnimator.h"

#include <cmath>
#include <functional>

using namespace platform;

namespace {

class ViewAnimatorTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        box = std::make_shared<View>(Rect(0, 0, 100, 100));
        window->addSubview(box);
    }
    std::shared_ptr<View> box;
    // Completion labels, appended in the order the completions run.
    std::vector<std::string> log;
};

TEST_F(ViewAnimatorTest, QuarterSecondAnimationShowsMidpointThenFinalAndCompletesFinished) {
    std::optional<bool> finished;
    ViewAnimator::animate(
        0.25, 0, AnimationOptions::CurveLinear,
        [&] {
            box->setFrame(Rect(100, 0, 100, 100));
            box->setAlpha(0.5);
        },
        [&](bool done) { finished = done; });
    // The values are the new ones at once; what is shown moves.
    EXPECT_EQ(Rect(100, 0, 100, 100), box->frame());
    EXPECT_EQ(0.5, box->alpha());
    EXPECT_EQ(Rect(0, 0, 100, 100), box->presentationFrame());
    // The animation is linear over 0.25 s, so at 0.125 s x is halfway from 0 to 100, which is 50,
    // and alpha is halfway from 1 to 0.5, which is 0.75.
    advance(0.125);
    EXPECT_NEAR(50, box->presentationFrame().x(), 1e-9);
    EXPECT_NEAR(0.75, box->presentationAlpha(), 1e-9);
    EXPECT_FALSE(finished);
    advance(0.125);
    EXPECT_EQ(Rect(100, 0, 100, 100), box->presentationFrame());
    EXPECT_EQ(0.5, box->presentationAlpha());
    ASSERT_TRUE(finished);
    EXPECT_TRUE(*finished);
    // Once complete, no layer animation is left running.
    EXPECT_EQ(0u, Layer::runningAnimationCount());
}

TEST_F(ViewAnimatorTest, CurvesShapeTheMidpoint) {
    struct Case {
        AnimationOptions curve;
        double low, high;
    };
    // At the half-time point, ease-in lags below half, ease-out leads above it, and linear and
    // ease-in-out sit at exactly half.
    for (const auto& c :
         {Case{AnimationOptions::CurveLinear, 0.499, 0.501}, Case{AnimationOptions::CurveEaseIn, 0.1, 0.4},
          Case{AnimationOptions::CurveEaseOut, 0.6, 0.9},
          Case{AnimationOptions::CurveEaseInOut, 0.499, 0.501}}) {
        // Set outside any block, so each case starts shown at 0 with nothing running.
        box->setAlpha(0);
        ViewAnimator::animate(1.0, 0, c.curve, [&] { box->setAlpha(1); });
        advance(0.5);
        EXPECT_GT(box->presentationAlpha(), c.low);
        EXPECT_LT(box->presentationAlpha(), c.high);
        advance(0.5);
        EXPECT_EQ(1.0, box->presentationAlpha());
    }
}

TEST_F(ViewAnimatorTest, ReplacedAnimationCompletesUnfinishedAndNewOneStartsFromWhatIsShown) {
    ViewAnimator::animate(
        1.0, 0, AnimationOptions::CurveLinear,
        [&] {
            box->setCenter({150, 50});
        },
        [&](bool done) { log.push_back(done ? "first YES" : "first NO"); });
    advance(0.5);
    EXPECT_NEAR(100, box->presentationCenter().x, 1e-9);
    // The second block starts from the shown x of 100, not the model's 150. Halfway to 50 gives
    // 75, and the first completion arrives with false on the next pass.
    ViewAnimator::animate(
        1.0, 0, AnimationOptions::CurveLinear,
        [&] {
            box->setCenter({50, 50});
        },
        [&](bool done) { log.push_back(done ? "second YES" : "second NO"); });
    EXPECT_NEAR(100, box->presentationCenter().x, 1e-9);
    advance(0.5);
    EXPECT_EQ((std::vector<std::string>{"first NO"}), log);
    EXPECT_NEAR(75, box->presentationCenter().x, 1e-9);
    advance(0.5);
    EXPECT_EQ((std::vector<std::string>{"first NO", "second YES"}), log);
}

TEST_F(ViewAnimatorTest, SettingTheValueOutsideAnAnimationOrRemovingAnimationsInterrupts) {
    struct Case {
        const char* name;
        std::function<void(View&)> interrupt;
    };
    const std::vector<Case> cases = {
        {"set directly", [](View& v) { v.setAlpha(0.2); }},
        {"remove all", [](View& v) { v.layer().removeAllAnimations(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        box->setAlpha(1);
        std::optional<bool> finished;
        // This overload takes only the duration, the block and the completion.
        ViewAnimator::animate(
            0.25, [&] { box->setAlpha(0); }, [&](bool done) { finished = done; });
        advance(0.1);
        // Both ways of interrupting cut the animation short. The completion gets false on the next
        // pass, and the shown alpha jumps to the model value.
        c.interrupt(*box);
        advance(0.01);
        ASSERT_TRUE(finished);
        EXPECT_FALSE(*finished);
        EXPECT_EQ(box->alpha(), box->presentationAlpha());
    }
}

TEST_F(ViewAnimatorTest, DelayHoldsTheStartValueAndNothingToAnimateCompletesAtOnce) {
    bool done = false;
    ViewAnimator::animate(
        0.2, 0.3, AnimationOptions::CurveLinear, [&] { box->setAlpha(0); },
        [&](bool finished) { done = finished; });
    // The 0.3 s delay holds alpha at 1 up to 0.25 s. At 0.4 s the animation is 0.1 into its 0.2 s
    // run, so alpha is linearly 0.5, and it ends at 0.5 s.
    advance(0.25);
    EXPECT_EQ(1.0, box->presentationAlpha());
    advance(0.15);
    EXPECT_NEAR(0.5, box->presentationAlpha(), 1e-9);
    advance(0.1);
    EXPECT_TRUE(done);

    bool emptyDone = false;
    ViewAnimator::animate(
        5.0, [] {}, [&](bool finished) { emptyDone = finished; });
    advance(0);
    EXPECT_TRUE(emptyDone);
}

TEST_F(ViewAnimatorTest, SpringsAndKeyframesEndExactlyAtTheirTargets) {
    bool springDone = false;
    ViewAnimator::animateWithSpring(
        0.5, 0, 0.4, 0.5, AnimationOptions::None,
        [&] {
            box->setCenter({250, 50});
        },
        [&](bool f) { springDone = f; });
    double highest = 0;
    // Samples 49 steps of 0.01 s, up to 0.49 s, to catch the peak before the 0.5 s end.
    for (int step = 0; step < 49; ++step) {
        advance(0.01);
        highest = std::max(highest, box->presentationCenter().x);
    }
    EXPECT_GT(highest, 250.0); // an under-damped spring overshoots
    // This passes the 0.5 s end, and the shown centre lands exactly on the target.
    advance(0.02);
    EXPECT_EQ(Point(250, 50), box->presentationCenter());
    EXPECT_TRUE(springDone);

    std::vector<double> shown;
    bool keyframesDone = false;
    ViewAnimator::animateKeyframes(
        1.0, 0, AnimationOptions::None,
        [&] {
            // Keyframe times are fractions of the 1 s run. The first scales to 0 over 0 to 0.5,
            // and the second returns to identity over 0.75 to 1.
            ViewAnimator::addKeyframe(0, 0.5, [&] { box->setTransform(AffineTransform::makeScale(0, 0)); });
            ViewAnimator::addKeyframe(0.75, 0.25,
                                      [&] { box->setTransform(AffineTransform::makeScale(1, 1)); });
        },
        [&](bool f) { keyframesDone = f; });
    for (int step = 0; step < 4; ++step) {
        advance(0.25);
        shown.push_back(box->presentationTransform().a);
    }
    EXPECT_NEAR(0.5, shown[0], 1e-9); // halfway through the first keyframe
    EXPECT_NEAR(0.0, shown[1], 1e-9); // held between the keyframes
    EXPECT_NEAR(0.0, shown[2], 1e-9); // the second keyframe starts
    EXPECT_EQ(1.0, shown[3]);         // exactly at the end
    EXPECT_TRUE(keyframesDone);
    // The model keeps the last keyframe's value, the identity scale.
    EXPECT_TRUE(box->transform().isIdentity());
}

TEST_F(ViewAnimatorTest, ConstraintChangeAnimatesThroughLayoutIfNeeded) {
    auto panel = std::make_shared<View>(Rect());
    box->addSubview(panel);
    LayoutConstraint::make(panel, LayoutAttribute::Leading, 0);
    LayoutConstraint::make(panel, LayoutAttribute::Top, 0);
    LayoutConstraint::make(panel, LayoutAttribute::Width, 100);
    auto height = LayoutConstraint::make(panel, LayoutAttribute::Height, 50);
    window->layoutIfNeeded();
    // The constant changes first, and layoutIfNeeded inside the block turns the new frame into an
    // animation: the model height is 0 at once and the shown height is 25 at the midpoint.
    height->setConstant(0);
    bool done = false;
    ViewAnimator::animate(
        0.25, 0, AnimationOptions::CurveLinear, [&] { window->layoutIfNeeded(); }, [&](bool f) { done = f; });
    EXPECT_EQ(0, panel->frame().height());
    advance(0.125);
    EXPECT_NEAR(25, panel->presentationFrame().height(), 1e-9);
    advance(0.125);
    EXPECT_TRUE(done);
    EXPECT_EQ(0, panel->presentationFrame().height());
}

TEST_F(ViewAnimatorTest, CompletionsRunInTimeOrder) {
    auto other = std::make_shared<View>(Rect());
    window->addSubview(other);
    ViewAnimator::animate(
        0.3, [&] { box->setAlpha(0); }, [&](bool) { log.push_back("long"); });
    ViewAnimator::animate(
        0.1, [&] { other->setAlpha(0); }, [&](bool) { log.push_back("short"); });
    ViewAnimator::animate(
        0.2, [&] { other->setBackgroundColor(Color::redColor()); }, [&](bool) { log.push_back("colour"); });
    // The completions come in order of end time (0.1, 0.2, 0.3 s), not in the order they were
    // started.
    advance(0.35);
    EXPECT_EQ((std::vector<std::string>{"short", "colour", "long"}), log);
}

TEST_F(ViewAnimatorTest, TransitionsFadeOrFlipAndWithoutAnimationNothingAnimates) {
    bool done = false;
    ViewAnimator::transition(
        *box, 0.5, AnimationOptions::TransitionCrossDissolve, [&] { box->setTag(42); },
        [&](bool f) { done = f; });
    EXPECT_EQ(42, box->tag());
    advance(0.25);
    EXPECT_NEAR(0.5, box->presentationAlpha(), 0.1);
    advance(0.25);
    EXPECT_TRUE(done);
    EXPECT_EQ(1.0, box->presentationAlpha());

    ViewAnimator::transition(
        *box, 0.5, AnimationOptions::TransitionFlipFromRight | AnimationOptions::CurveLinear, nullptr);
    advance(0.25);
    // With a linear flip, the x scale reaches about 0 at 0.25 s and is back to 1 at the end.
    EXPECT_LT(box->presentationTransform().a, 0.01); // edge-on at the midpoint
    advance(0.25);
    EXPECT_EQ(1.0, box->presentationTransform().a);

    // Changes made in performWithoutAnimation show at once, even inside an animating block.
    ViewAnimator::animate(1.0, [&] { ViewAnimator::performWithoutAnimation([&] { box->setAlpha(0.3); }); });
    EXPECT_EQ(0.3, box->presentationAlpha());
}

// Whatever becomes of the views a block moves, its completion runs exactly once: finished when every
// animation ran to its end, unfinished (on a later pass) when one went with its view. Until then the
// ledger of owed completions names it; afterwards nothing is owed.
TEST_F(ViewAnimatorTest, EveryCompletionRunsExactlyOnceWhateverBecomesOfTheViewsItWaitsFor) {
    // Holds the references a case drops to make its views go; the window starts null and only one
    // case creates it.
    struct Views {
        std::shared_ptr<View> first;
        std::shared_ptr<View> second;
        std::shared_ptr<Window> otherWindow;
    };
    using Completion = std::function<void(bool)>;
    struct Case {
        const char* name;
        std::function<void(Views&, Completion)> start; // runs the block
        std::function<void(Views&)> midway;            // a quarter second in
        double comesAfter;                             // when the completion comes after midway
        bool finished;
    };
    // Detaches the view and drops the test's reference, so the view goes.
    const auto release = [](std::shared_ptr<View>& view) {
        view->removeFromSuperview();
        view.reset();
    };
    // One 0.5 s block that moves the first view and fades the second.
    const auto moveBoth = [](Views& v, Completion done) {
        ViewAnimator::animate(
            0.5, 0, AnimationOptions::CurveLinear,
            [&] {
                v.first->setCenter({200, 50});
                v.second->setAlpha(0);
            },
            std::move(done));
    };
    const std::vector<Case> cases = {
        {"one of two moved views released: the block waits for the other", moveBoth,
         [&](Views& v) { release(v.first); }, 0.25, false},
        {"both moved views released", moveBoth,
         [&](Views& v) {
             release(v.first);
             release(v.second);
         },
         0, false},
        {"a moved view removed from the window but kept: it runs to its end", moveBoth,
         [](Views& v) { v.first->removeFromSuperview(); }, 0.25, true},
        {"a delayed block whose view goes before it starts",
         [](Views& v, Completion done) {
             ViewAnimator::animate(
                 0.5, 0.5, AnimationOptions::None, [&] { v.first->setAlpha(0); }, std::move(done));
         },
         [&](Views& v) { release(v.first); }, 0, false},
        {"a spring whose view goes",
         [](Views& v, Completion done) {
             ViewAnimator::animateWithSpring(
                 0.5, 0, 0.5, 0, AnimationOptions::None,
                 [&] {
                     v.first->setCenter({250, 50});
                 },
                 std::move(done));
         },
         [&](Views& v) { release(v.first); }, 0, false},
        {"keyframes whose view goes",
         [](Views& v, Completion done) {
             ViewAnimator::animateKeyframes(
                 0.5, 0, AnimationOptions::None,
                 [&] {
                     ViewAnimator::addKeyframe(0, 0.5, [&] { v.first->setAlpha(0); });
                     ViewAnimator::addKeyframe(0.5, 0.5, [&] { v.first->setAlpha(1); });
                 },
                 std::move(done));
         },
         [&](Views& v) { release(v.first); }, 0, false},
        {"a transition of a view that goes",
         [](Views& v, Completion done) {
             ViewAnimator::transition(*v.first, 0.5, AnimationOptions::TransitionCrossDissolve, nullptr,
                                      std::move(done));
         },
         [&](Views& v) { release(v.first); }, 0, false},
        {"a transition to a view that goes",
         [](Views& v, Completion done) {
             ViewAnimator::transition(v.first, v.second, 0.5, AnimationOptions::TransitionFlipFromLeft,
                                      std::move(done));
             // Drops the test's reference to the outgoing view, so only v.second keeps the
             // incoming one.
             v.first.reset();
         },
         [&](Views& v) { release(v.second); }, 0, false},
        {"a block in another window that is closed",
         [](Views& v, Completion done) {
             // The new window is never made key. Once v.first is dropped, the block reaches the
             // view through the window's subviews, and midway closes the window by dropping it.
             v.otherWindow = std::make_shared<Window>();
             v.otherWindow->addSubview(v.first);
             v.first.reset();
             ViewAnimator::animate(
                 0.5, [&] { v.otherWindow->subviews().front()->setAlpha(0); }, std::move(done));
         },
         [](Views& v) { v.otherWindow.reset(); }, 0, false},
        {"a transaction waiting for an animation of a layer that goes",
         [](Views& v, Completion done) {
             Transaction::begin();
             // The completion block always forwards false. The case checks that it comes once,
             // after the layer's view goes, and that the ledger empties.
             Transaction::setCompletionBlock([done] { done(false); });
             auto fade = BasicAnimation::withKeyPath("opacity");
             fade->setFromValue(1.0);
             fade->setToValue(0.0);
             fade->setDuration(0.5);
             v.first->layer().addAnimation(fade, "fade");
             Transaction::commit();
         },
         [&](Views& v) { release(v.first); }, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Views views{std::make_shared<View>(Rect(0, 0, 100, 100)),
                    std::make_shared<View>(Rect(0, 100, 100, 100)), nullptr};
        window->addSubview(views.first);
        window->addSubview(views.second);
        std::vector<bool> calls;
        // Right after the start exactly one completion is owed and none is stuck.
        c.start(views, [&calls](bool finished) { calls.push_back(finished); });
        EXPECT_EQ(OwedCompletions::describe().size(), 1u) << "owed while it runs";
        EXPECT_EQ(OwedCompletions::stuck(), std::vector<std::string>{}) << "and not stuck";
        advance(0.25);
        ASSERT_TRUE(calls.empty());
        c.midway(views);
        // With comesAfter 0.25, nothing has come and one is still owed at 0.375 s; the next 0.125
        // s reaches the 0.5 s end.
        if (c.comesAfter > 0) {
            advance(c.comesAfter - 0.125);
            EXPECT_TRUE(calls.empty()) << "still waiting for what runs";
            EXPECT_EQ(OwedCompletions::describe().size(), 1u);
            advance(0.125);
        } else {
            advance(0); // the next pass
        }
        EXPECT_EQ(calls, std::vector<bool>{c.finished}) << "once, as it ended";
        // Two more seconds show that the completion never repeats and the ledger is empty.
        advance(2);
        EXPECT_EQ(calls, std::vector<bool>{c.finished}) << "and never again";
        EXPECT_EQ(OwedCompletions::describe(), std::vector<std::string>{});
        // Detaches the views that remain, so the next case starts with only box in the window.
        for (const auto& view : {views.first, views.second})
            if (view)
                view->removeFromSuperview();
    }
}

// The ledger names each owed completion by where it was asked for and what it waits for; one whose
// waiting can never end (what it waited for went without ending) stays named as lost, and stuck.
TEST_F(ViewAnimatorTest, TheLedgerNamesEachOwedCompletionByWhereAndWhatItWaitsFor) {
    auto other = std::make_shared<View>(Rect());
    window->addSubview(other);
    ViewAnimator::animate(
        0.5, [&] { box->setAlpha(0); }, [](bool) {});
    // Only the block with a completion enters the ledger.
    ViewAnimator::animate(0.5, [&] { other->setAlpha(0); }); // no completion: nothing owed
    const auto owed = OwedCompletions::describe();
    ASSERT_EQ(owed.size(), 1u);
    // The entry begins with this file's name, then gives the duration, the kind, the animated view
    // property and its state.
    EXPECT_EQ(owed[0].rfind("ViewAnimatorTest.cpp:", 0), 0u) << owed[0];
    EXPECT_NE(owed[0].find(": 0.5 s block: View opacity (running)"), std::string::npos) << owed[0];
    // stuck lists only entries that nothing can settle; a running animation will settle this one.
    EXPECT_EQ(OwedCompletions::stuck(), std::vector<std::string>{}) << "its animation will bring it";
    advance(0.5);
    EXPECT_EQ(OwedCompletions::describe(), std::vector<std::string>{});

    // A transition with nothing to put in place still completes, once, on the next pass.
    std::vector<bool> calls;
    ViewAnimator::transition(box, nullptr, 0.5, AnimationOptions::TransitionCrossDissolve,
                             [&](bool finished) { calls.push_back(finished); });
    // advance(0) is the pass that delivers the completion; the further second shows it does not
    // come again.
    advance(0);
    advance(1);
    EXPECT_EQ(calls, std::vector<bool>{true});
    EXPECT_EQ(OwedCompletions::describe(), std::vector<std::string>{});

    // An entry made directly has nothing to settle it, so it is reported as lost and also as
    // stuck. The fixture's SetUp clears the ledger for the next test.
    OwedCompletions::enter("a waiter dropped unsettled");
    const std::vector<std::string> lost{
        "a waiter dropped unsettled; lost: what it waited for went without ending"};
    EXPECT_EQ(OwedCompletions::describe(), lost);
    EXPECT_EQ(OwedCompletions::stuck(), lost) << "nothing will bring it";
}

} // namespace
