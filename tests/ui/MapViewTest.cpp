/*
 * Checks MapView: regions built from a centre and a distance, fitting pins inside padding,
 * selecting a pin by tapping it, panning, and user location with annotation-view reuse. MapLog,
 * the delegate, makes or dequeues the "store" annotation views, records whether each region change
 * was animated, and logs the titles of selected annotations. The fixture puts a 320 by 400 map
 * into the test window.
 */
#include "UiTestSupport.h"

#include "platform/ui/MapView.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace platform;

namespace {

class MapLog : public MapViewDelegate {
public:
    // Returns nullptr for the user-location annotation. For every other annotation it first tries
    // a dequeued "store" view, counting a reuse, and creates a new one only when none is queued.
    // Either way the view is allowed a callout.
    std::shared_ptr<AnnotationView> mapViewViewForAnnotation(MapView& map,
                                                             const std::shared_ptr<Annotation>& a) override {
        if (std::dynamic_pointer_cast<UserLocationAnnotation>(a))
            return nullptr;
        auto view = map.dequeueReusableAnnotationViewWithIdentifier("store");
        if (view)
            ++reused;
        else
            view = std::make_shared<AnnotationView>(a, "store");
        view->setCanShowCallout(true);
        return view;
    }
    void mapViewRegionDidChange(MapView&, bool animated) override { changes.push_back(animated); }
    void mapViewDidSelectAnnotationView(MapView&, AnnotationView& view) override {
        selected.push_back(view.annotation()->title());
    }
    std::vector<bool> changes;
    std::vector<std::string> selected;
    int reused = 0;
};

class MapViewTest : public uitest::UiTest {
protected:
    void SetUp() override {
        uitest::UiTest::SetUp();
        map = std::make_shared<MapView>(Rect(0, 0, 320, 400));
        log = std::make_shared<MapLog>();
        map->setDelegate(log);
        window->addSubview(map);
    }
    std::shared_ptr<MapView> map;
    std::shared_ptr<MapLog> log;
};

// A 2000-metre square region on a 320 by 400 map leaves the width as the narrower side, and the
// width must span about 2000 metres give or take 20. setRegion without animation logs false; the
// animated recentring logs true once the 1-second advance has run.
TEST_F(MapViewTest, RegionFromCentreAndMetres) {
    const Coordinate centre{51.5, -0.12};
    map->setRegion(regionMakeWithDistance(centre, 2000, 2000), false);
    EXPECT_NEAR(map->centerCoordinate().latitude, centre.latitude, 1e-6);
    EXPECT_NEAR(map->centerCoordinate().longitude, centre.longitude, 1e-6);
    // The narrower side (the width) shows the 2 km asked for.
    const auto region = map->region();
    // Measures the horizontal span along the centre's latitude, from its west edge to its east
    // edge.
    const double wide = metersBetween({centre.latitude, centre.longitude - region.span.longitudeDelta / 2},
                                      {centre.latitude, centre.longitude + region.span.longitudeDelta / 2});
    EXPECT_NEAR(wide, 2000, 20);
    EXPECT_THAT(log->changes, ::testing::ElementsAre(false));
    map->setCenterCoordinate({51.51, -0.12}, true);
    advance(1);
    EXPECT_THAT(log->changes, ::testing::ElementsAre(false, true));
}

TEST_F(MapViewTest, FitsThreePinsInsideThePadding) {
    std::vector<std::shared_ptr<Annotation>> pins = {
        std::make_shared<PointAnnotation>(Coordinate{40.75, -73.99}, "Midtown"),
        std::make_shared<PointAnnotation>(Coordinate{40.70, -74.01}, "Downtown"),
        std::make_shared<PointAnnotation>(Coordinate{40.80, -73.95}, "Harlem"),
    };
    map->addAnnotations(pins);
    map->showAnnotations(pins, false);
    // An inset of 39.9 rather than 40 lets a pin placed exactly on a 40-point padding still count
    // as inside.
    const Rect inner = map->bounds().insetBy(39.9, 39.9);
    double nearestEdge = 1e9;
    for (const auto& pin : pins) {
        const Point p = map->convertCoordinateToPoint(pin->coordinate(), map.get());
        EXPECT_TRUE(inner.contains(p)) << pin->title() << " " << p.x << "," << p.y;
        nearestEdge = std::min(
            {nearestEdge, p.y - inner.minY(), inner.maxY() - p.y, p.x - inner.minX(), inner.maxX() - p.x});
        ASSERT_NE(map->viewForAnnotation(pin), nullptr);
        // The pin's foot is on the coordinate.
        const Rect f = map->viewForAnnotation(pin)->frame();
        // The pin view's bottom-centre, its foot, sits on the converted point within 1e-6.
        EXPECT_NEAR(f.maxY(), p.y, 1e-6);
        EXPECT_NEAR(f.midX(), p.x, 1e-6);
    }
    EXPECT_LT(nearestEdge, 1); // tight: one pin sits on the padding
}

// Tapping the centre of the pin's view selects it and logs "Store". The callout's frame ends above
// 0, so it sits above the pin. A tap at (10, 390), away from the pin, clears the selection and
// removes the callout.
TEST_F(MapViewTest, TappingAPinSelectsItWithACallout) {
    auto pin = std::make_shared<PointAnnotation>(Coordinate{48.85, 2.35}, "Store", "Open till 8");
    map->addAnnotation(pin);
    map->setRegion(regionMakeWithDistance(pin->coordinate(), 1000, 1000), false);
    window->layoutIfNeeded();
    auto view = map->viewForAnnotation(pin);
    ASSERT_NE(view, nullptr);
    window->tap(view->convertPointToView(view->bounds().center(), nullptr));
    EXPECT_THAT(log->selected, ::testing::ElementsAre("Store"));
    ASSERT_NE(view->calloutView(), nullptr);
    EXPECT_LT(view->calloutView()->frame().maxY(), 0); // above the pin
    window->tap({10, 390});
    EXPECT_TRUE(map->selectedAnnotations().empty());
    EXPECT_EQ(view->calloutView(), nullptr);
}

// A drag of 100 points east in ten steps, one frame apart, moves the centre west and leaves the
// latitude unchanged. Only one region change is reported for the whole gesture.
TEST_F(MapViewTest, PanMovesTheMapAndReportsTheRegionOnce) {
    map->setRegion(regionMakeWithDistance({48.85, 2.35}, 1000, 1000), false);
    log->changes.clear();
    const Coordinate before = map->centerCoordinate();
    window->touchDown(1, {160, 200});
    for (int i = 1; i <= 10; ++i) {
        advance(1.0 / 60);
        window->touchMove(1, {160.0 + 10 * i, 200});
    }
    window->touchUp(1, {260, 200});
    EXPECT_EQ(log->changes.size(), 1u);
    EXPECT_LT(map->centerCoordinate().longitude,
              before.longitude); // dragged east: the map shows further west
    EXPECT_NEAR(map->centerCoordinate().latitude, before.latitude, 1e-9);
}

// The user-location view exists even though MapLog returns nullptr for it. Recentring on (10, 10)
// takes the user location and pin A off screen. Pin B then gets a dequeued "store" view, so reused
// becomes 1.
TEST_F(MapViewTest, UserLocationAndReuse) {
    map->setShowsUserLocation(true);
    map->updateUserLocation({48.85, 2.35});
    map->setRegion(regionMakeWithDistance({48.85, 2.35}, 1000, 1000), false);
    EXPECT_TRUE(map->isUserLocationVisible());
    EXPECT_NE(map->viewForAnnotation(map->userLocation()), nullptr);
    auto pin = std::make_shared<PointAnnotation>(Coordinate{48.851, 2.351}, "A");
    map->addAnnotation(pin);
    window->layoutIfNeeded();
    map->setCenterCoordinate({10, 10}); // both leave the view
    auto other = std::make_shared<PointAnnotation>(Coordinate{10, 10}, "B");
    map->addAnnotation(other);
    window->layoutIfNeeded();
    EXPECT_NE(map->viewForAnnotation(other), nullptr);
    EXPECT_EQ(log->reused, 1);
}

} // namespace
