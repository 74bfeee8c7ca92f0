/*
 * Exercises View in a window: hit testing, the order of subviews and their layers, move
 * notifications, tag lookup, geometry and coordinate conversion, constraint and custom layout,
 * content-mode placement and when the window asks to be redrawn. The fixture puts a 200×200
 * container tagged 1 in the window. add creates tagged views under the container or a given
 * parent. tagsOf and layerOrderOf read the subview order and the layer order, so tests can assert
 * that the two stay in step. The redraw tests check the window with a settled helper that lays
 * out, marks the window drawn and reports whether it still needs a redraw.
 */
#include "UiTestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/LayerAnimation.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/ViewAnimator.h"

using namespace platform;

namespace {

class ViewTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        container = std::make_shared<View>(Rect(0, 0, 200, 200));
        container->setTag(1);
        window->addSubview(container);
    }
    std::shared_ptr<View> add(const Rect& frame, int tag, View* parent = nullptr) {
        auto view = std::make_shared<View>(frame);
        view->setTag(tag);
        (parent ? parent : container.get())->addSubview(view);
        return view;
    }
    std::vector<int> tagsOf(const View& view) {
        std::vector<int> tags;
        for (const auto& subview : view.subviews())
            tags.push_back(subview->tag());
        return tags;
    }
    std::vector<int> layerOrderOf(const View& view) {
        std::vector<int> tags;
        for (const auto& layer : view.layer().sublayers())
            tags.push_back(layer->view() ? layer->view()->tag() : -1);
        return tags;
    }
    std::shared_ptr<View> container;
};

TEST_F(ViewTest, HitTestingSkipsHiddenTransparentDisabledAndOutsideViews) {
    struct Case {
        const char* name;
        std::function<void(View&)> setup;
        Point point;
        int expectedTag;
    };
    const std::vector<Case> cases = {
        {"plain", [](View&) {}, {60, 60}, 2},
        {"hidden", [](View& v) { v.setHidden(true); }, {60, 60}, 1},
        {"alpha zero", [](View& v) { v.setAlpha(0); }, {60, 60}, 1},
        {"alpha just visible", [](View& v) { v.setAlpha(0.02); }, {60, 60}, 2},
        {"no interaction", [](View& v) { v.setUserInteractionEnabled(false); }, {60, 60}, 1},
        {"outside the bounds", [](View&) {}, {150, 150}, 1},
        {"child outside the parent's bounds", [](View&) {}, {130, 60}, 1},
        {"child outside, hit area extended",
         [](View& v) { v.setHitAreaIncludesSubviews(true); },
         {130, 60},
         3},
        {"translated",
         [](View& v) { v.setTransform(AffineTransform::makeTranslation(100, 0)); },
         {160, 60},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The container is rebuilt for each case, so a setup change from an earlier case does not
        // carry over.
        container->removeFromSuperview();
        container = std::make_shared<View>(Rect(0, 0, 200, 200));
        container->setTag(1);
        window->addSubview(container);
        auto target = add(Rect(50, 50, 50, 50), 2);
        add(Rect(70, 0, 20, 20), 3, target.get()); // at (120..140, 50..70) in the container
        c.setup(*target);
        auto hit = window->hitTest(c.point, nullptr);
        ASSERT_TRUE(hit);
        EXPECT_EQ(c.expectedTag, hit->tag());
    }
}

TEST_F(ViewTest, DisabledControlLetsTouchesThroughToTheViewBelow) {
    auto button = std::make_shared<Button>(Rect(10, 10, 50, 50));
    button->setTag(5);
    container->addSubview(button);
    EXPECT_EQ(5, window->hitTest({20, 20}, nullptr)->tag());
    button->setEnabled(false);
    // Once disabled, the button no longer takes the touch, and the point falls through to the
    // container tagged 1.
    EXPECT_EQ(1, window->hitTest({20, 20}, nullptr)->tag());
}

TEST_F(ViewTest, SubviewOrderingOperationsKeepViewsAndLayersInStep) {
    auto a = add(Rect(), 10);
    auto b = add(Rect(), 11);
    auto c = add(Rect(), 12);
    container->addSubview(a); // re-adding brings it to the top
    EXPECT_EQ((std::vector<int>{11, 12, 10}), tagsOf(*container));
    // Working from 11,12,10: putting a below b gives 10,11,12, and putting it above c gives
    // 11,12,10 again. Sending a back and bringing b to the front then give 10,11,12 and 10,12,11.
    container->insertSubviewBelow(a, b.get());
    EXPECT_EQ((std::vector<int>{10, 11, 12}), tagsOf(*container));
    container->insertSubviewAbove(a, c.get());
    EXPECT_EQ((std::vector<int>{11, 12, 10}), tagsOf(*container));
    container->sendSubviewToBack(a.get());
    EXPECT_EQ((std::vector<int>{10, 11, 12}), tagsOf(*container));
    container->bringSubviewToFront(b.get());
    EXPECT_EQ((std::vector<int>{10, 12, 11}), tagsOf(*container));
    // Inserting at index 1 places the new view second, and it is tagged afterwards. Exchanging
    // indices 0 and 3 swaps 10 and 11.
    container->insertSubview(std::make_shared<View>(), 1);
    container->subviews()[1]->setTag(13);
    EXPECT_EQ((std::vector<int>{10, 13, 12, 11}), tagsOf(*container));
    container->exchangeSubviews(0, 3);
    EXPECT_EQ((std::vector<int>{11, 13, 12, 10}), tagsOf(*container));
    EXPECT_EQ(tagsOf(*container), layerOrderOf(*container));
    c->removeFromSuperview();
    EXPECT_EQ((std::vector<int>{11, 13, 10}), tagsOf(*container));
    EXPECT_EQ(tagsOf(*container), layerOrderOf(*container));
    EXPECT_EQ(nullptr, c->superview());
    EXPECT_EQ(nullptr, c->window());
}

// The plain layer is inserted at index 0 before the view exists, and the view's layer goes after
// it. Sending the view to the back then moves its layer ahead of the plain layer as well.
TEST_F(ViewTest, AddedLayersStayBelowLaterSubviews) {
    auto sublayer = Layer::create();
    container->layer().insertSublayer(sublayer, 0);
    auto view = add(Rect(), 20);
    ASSERT_EQ(2u, container->layer().sublayers().size());
    EXPECT_EQ(sublayer.get(), container->layer().sublayers()[0].get());
    container->sendSubviewToBack(view.get());
    EXPECT_EQ(view->layerPointer().get(), container->layer().sublayers()[0].get());
}

// Adding the probe to a view outside any window counts a superview move but no window move. Moving
// it into the container, which is in the window, counts one of each and takes it out of the old
// parent. Removing it counts one of each again.
TEST_F(ViewTest, MovingToAnotherSuperviewAndWindowNotifies) {
    struct Probe : View {
        using View::View;
        int superviewMoves = 0;
        int windowMoves = 0;
        void didMoveToSuperview() override { ++superviewMoves; }
        void didMoveToWindow() override { ++windowMoves; }
    };
    auto probe = std::make_shared<Probe>(Rect());
    auto other = std::make_shared<View>(Rect());
    other->addSubview(probe);
    EXPECT_EQ(1, probe->superviewMoves);
    EXPECT_EQ(0, probe->windowMoves);
    container->addSubview(probe);
    EXPECT_EQ(2, probe->superviewMoves);
    EXPECT_EQ(1, probe->windowMoves);
    EXPECT_EQ(window.get(), probe->window());
    EXPECT_TRUE(other->subviews().empty());
    probe->removeFromSuperview();
    EXPECT_EQ(3, probe->superviewMoves);
    EXPECT_EQ(2, probe->windowMoves);
}

// Tag 1 returns the container itself. For tag 9, the nested view under a is found before the later
// direct child, because a's subtree is searched first.
TEST_F(ViewTest, ViewWithTagSearchesDepthFirstIncludingItself) {
    auto a = add(Rect(), 7);
    auto deep = add(Rect(), 9, a.get());
    add(Rect(), 9);
    EXPECT_EQ(container, container->viewWithTag(1));
    EXPECT_EQ(deep, container->viewWithTag(9));
    EXPECT_EQ(nullptr, container->viewWithTag(99));
}

// Frame (10,20,100,50) has centre (60,45). Scaling by 2 about that centre gives a 200×100 frame at
// (60−100, 45−50) = (−40,−5), while bounds stay 100×50. A child at (5,5) inside the view at
// (50,75) sits at (55,80) in the container.
TEST_F(ViewTest, GeometryFrameBoundsCenterAndTransform) {
    auto view = add(Rect(10, 20, 100, 50), 2);
    EXPECT_EQ(Point(60, 45), view->center());
    EXPECT_EQ(Rect(0, 0, 100, 50), view->bounds());
    view->setTransform(AffineTransform::makeScale(2, 2));
    EXPECT_EQ(Rect(-40, -5, 200, 100), view->frame());
    EXPECT_EQ(Rect(0, 0, 100, 50), view->bounds());
    view->setTransform(AffineTransform::identity());
    view->setCenter({100, 100});
    EXPECT_EQ(Rect(50, 75, 100, 50), view->frame());
    auto child = add(Rect(5, 5, 10, 10), 3, view.get());
    EXPECT_EQ(Point(55, 80), child->convertPointToView({0, 0}, container.get()));
    EXPECT_EQ(Point(0, 0), child->convertPointFromView({55, 80}, container.get()));
    EXPECT_EQ(Rect(55, 80, 10, 10), child->convertRectToView(child->bounds(), nullptr));
}

// In the 200-point container, leading 10 and trailing 20 give x = 10 and width 170. Bottom 0 with
// height 50 gives y = 150. Setting the height constant to 0 marks the container for layout and
// puts the panel at y = 200 with no height.
TEST_F(ViewTest, ConstraintConstantsPlaceTheViewAndZeroHeightCollapsesIt) {
    auto panel = add(Rect(), 2);
    LayoutConstraint::make(panel, LayoutAttribute::Leading, 10);
    LayoutConstraint::make(panel, LayoutAttribute::Trailing, 20);
    LayoutConstraint::make(panel, LayoutAttribute::Bottom, 0);
    auto height = LayoutConstraint::make(panel, LayoutAttribute::Height, 50, "panelHeight");
    container->layoutIfNeeded();
    EXPECT_EQ(Rect(10, 150, 170, 50), panel->frame());
    EXPECT_EQ(height, panel->constraintWithIdentifier("panelHeight"));
    height->setConstant(0);
    EXPECT_TRUE(container->needsLayout());
    container->layoutIfNeeded();
    EXPECT_EQ(Rect(10, 200, 170, 0), panel->frame());
}

// Width 100 and height 60, centred with an x offset of 10 in the 200-point container: the centre
// is (110,100), so the frame starts at (60,70). layoutSubviews then stacks the subviews 20 points
// apart, so the second one is at y = 20.
TEST_F(ViewTest, CentreConstraintsAndCustomLayout) {
    struct Column : View {
        using View::View;
        int passes = 0;
        void layoutSubviews() override {
            ++passes;
            double y = 0;
            for (const auto& subview : subviews()) {
                subview->setFrame(Rect(0, y, bounds().width(), 20));
                y += 20;
            }
        }
    };
    auto column = std::make_shared<Column>(Rect());
    container->addSubview(column);
    LayoutConstraint::make(column, LayoutAttribute::Width, 100);
    LayoutConstraint::make(column, LayoutAttribute::Height, 60);
    LayoutConstraint::make(column, LayoutAttribute::CenterX, 10);
    LayoutConstraint::make(column, LayoutAttribute::CenterY, 0);
    add(Rect(), 30, column.get());
    add(Rect(), 31, column.get());
    window->layoutIfNeeded();
    EXPECT_EQ(Rect(60, 70, 100, 60), column->frame());
    EXPECT_EQ(Rect(0, 20, 100, 20), column->subviews()[1]->frame());
    const int passes = column->passes;
    window->layoutIfNeeded();
    // layoutIfNeeded on an unchanged tree must not call layoutSubviews again.
    EXPECT_EQ(passes, column->passes); // nothing changed: no new pass
}

TEST_F(ViewTest, SizeToFitAndContentModes) {
    auto label = std::make_shared<View>(Rect(5, 5, 10, 10));
    // A plain View keeps its frame on sizeToFit.
    label->sizeToFit();
    EXPECT_EQ(Rect(5, 5, 10, 10), label->frame());
    const Rect bounds(0, 0, 100, 50);
    // A 20×20 image in 100×50 bounds. Aspect fit scales by min(5, 2.5) = 2.5 to 50×50, centred at
    // x 25. Aspect fill scales by 5 to 100×100, centred at y −25. Center gives (40,15), and
    // bottom-right gives (80,30).
    EXPECT_EQ(Rect(25, 0, 50, 50), rectForContentMode(ContentMode::ScaleAspectFit, {20, 20}, bounds));
    EXPECT_EQ(Rect(0, -25, 100, 100), rectForContentMode(ContentMode::ScaleAspectFill, {20, 20}, bounds));
    EXPECT_EQ(Rect(40, 15, 20, 20), rectForContentMode(ContentMode::Center, {20, 20}, bounds));
    EXPECT_EQ(Rect(80, 30, 20, 20), rectForContentMode(ContentMode::BottomRight, {20, 20}, bounds));
    EXPECT_EQ(bounds, rectForContentMode(ContentMode::ScaleToFill, {20, 20}, bounds));
}

// markDrawn clears the redraw request, and a visible change such as a background colour sets it
// again.
TEST_F(ViewTest, WindowRedrawsOnlyAfterAChange) {
    window->layoutIfNeeded();
    window->markDrawn();
    EXPECT_FALSE(window->needsRedraw());
    container->setBackgroundColor(Color::redColor());
    EXPECT_TRUE(window->needsRedraw());
    window->markDrawn();
    EXPECT_FALSE(window->needsRedraw());
}

// An animation asks the window for frames only while it is drawn there: one on a view out of the window
// (a cell kept for reuse, a screen gone) or under a hidden view costs nothing, and it shows again, and
// asks for frames again, once its view is back.
TEST_F(ViewTest, OnlyAnAnimationTheWindowShowsKeepsItRedrawing) {
    auto spinner = std::make_shared<View>(Rect(0, 0, 20, 20));
    auto spin = BasicAnimation::withKeyPath("transform.rotation.z");
    spin->setFromValue(0.0);
    spin->setToValue(6.28);
    spin->setDuration(1);
    spin->setRepeatCount(LayerAnimation::kRepeatForever);
    spinner->layer().addAnimation(spin, "spin");
    auto holder = add(Rect(0, 0, 50, 50), 40);
    const auto settled = [&] {
        window->layoutIfNeeded();
        window->markDrawn();
        return !window->needsRedraw();
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        bool idle;
    };
    const std::vector<Step> steps = {
        {"out of the window", [] {}, true},
        {"in the window", [&] { holder->addSubview(spinner); }, false},
        {"under a hidden view", [&] { holder->setHidden(true); }, true},
        {"shown again", [&] { holder->setHidden(false); }, false},
        {"hidden itself", [&] { spinner->setHidden(true); }, true},
        {"shown, then taken out",
         [&] {
             spinner->setHidden(false);
             spinner->removeFromSuperview();
         },
         true},
        {"its holder taken out, then it put back",
         [&] {
             holder->removeFromSuperview();
             holder->addSubview(spinner);
         },
         true},
        {"its holder back", [&] { container->addSubview(holder); }, false},
        {"the animation removed", [&] { spinner->layer().removeAnimationForKey("spin"); }, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_EQ(settled(), step.idle);
        if (!step.idle)
            EXPECT_TRUE(window->needsRedraw()) << "frames go on while it shows";
    }
}

// A change animated after a delay shows nothing new while it waits: the window sleeps through the
// delay, with a timer for its start, and draws every frame of it once it runs.
TEST_F(ViewTest, ADelayedAnimationAsksForFramesOnlyOnceItStarts) {
    auto fading = add(Rect(0, 0, 50, 50), 41);
    const auto settled = [&] {
        window->layoutIfNeeded();
        window->markDrawn();
        return !window->needsRedraw();
    };
    ASSERT_TRUE(settled());
    ViewAnimator::animate(0.25, 5.0, AnimationOptions::CurveLinear, [&] { fading->setAlpha(0); });
    EXPECT_TRUE(window->needsRedraw()) << "the change itself is drawn once";
    EXPECT_TRUE(settled()) << "then nothing until it starts";
    ASSERT_TRUE(RunLoop::main().timeUntilNextTimer());
    EXPECT_NEAR(*RunLoop::main().timeUntilNextTimer(), 5.0, 1e-9) << "its start wakes the loop";
    advance(4.9);
    EXPECT_FALSE(window->needsRedraw());
    advance(0.1);
    EXPECT_TRUE(window->needsRedraw()) << "started";
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_FALSE(settled()) << "every frame of it is drawn";
        advance(1.0 / 60);
    }
    advance(0.25);
    EXPECT_TRUE(settled()) << "ended";
    EXPECT_EQ(fading->layer().presentation().opacity, 0);
}

} // namespace
