// The store details' screen: its texts and hours, the map with the store's pin, the questions before the
// phone and Maps hand-offs, making the store the home store, and the store pin's view with its callout.
#include "StoreDetailTestSupport.h"

#include "stores/views/HVAnnotationView.h"
#include "stores/views/HVMapAnnotation.h"
#include "stores/views/HVStoreMapView.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Window.h"

namespace {

using namespace storedetailtest;
using platform::FakeTransport;

// Adds two helpers that read the screen's map through its annotations. Both go through onlyPin, so
// every use also checks that the map holds exactly one pin.
class StoreDetailScreenTest : public StoreDetailFixture {
protected:
    // Records a failure unless the map holds exactly one annotation, then returns the first one
    // cast to HVMapAnnotation. It gives nullptr when the map is empty or the annotation is of
    // another type, so callers ASSERT on the result before using it.
    std::shared_ptr<HVMapAnnotation> onlyPin(HVStoreDetailVC_iphone& screen) {
        const auto pins = screen.mapView()->annotations();
        EXPECT_EQ(pins.size(), 1u);
        return pins.empty() ? nullptr : std::dynamic_pointer_cast<HVMapAnnotation>(pins.front());
    }
    // The map is laid out first so that it can give the view for the pin. Returns nullptr when
    // there is no single store pin.
    std::shared_ptr<platform::AnnotationView> pinView(HVStoreDetailVC_iphone& screen) {
        screen.mapView()->layoutIfNeeded();
        auto pin = onlyPin(screen);
        return pin ? screen.mapView()->viewForAnnotation(pin) : nullptr;
    }
};

// The phone here is nine digits and shows unformatted. The sample store's ten-digit number appears
// as "(503) 555-0110" in the call question further down.
TEST_F(StoreDetailScreenTest, ShowsTheStoreItsHoursAndItsPin) {
    auto store = sampleStore();
    store->setPhoneNumber("503555011");
    auto screen = open(store);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), "DETAILS");
    EXPECT_EQ(screen->titleLbl()->text(), "BRIGHTWATER MARKETPLACE");
    EXPECT_EQ(screen->addressLbl()->text(), "100 LANTERN WAY");
    EXPECT_EQ(screen->phoneLbl()->text(), "503555011") << "a short number is shown as it is";
    // The sample store has two hours lines. The second line is expected at y 29 and the first at
    // 26 points left of the view's middle, so a change to the hours layout fails here.
    ASSERT_EQ(screen->hoursLabels().size(), 2u);
    EXPECT_EQ(screen->hoursLabels()[1]->text(), "Sun 11AM-6PM");
    EXPECT_EQ(screen->hoursLabels()[1]->frame().y(), 29);
    EXPECT_EQ(screen->hoursLabels()[0]->frame().x(), screen->view()->bounds().width() / 2 - 26);
    // With two hours lines the store view keeps its base height; the four-line test below expects
    // 40 more.
    EXPECT_EQ(screen->storeViewHeightConstraint()->constant(), HVStoreDetailVC_iphone::kStoreViewBaseHeight);
    auto pin = onlyPin(*screen);
    ASSERT_TRUE(pin);
    EXPECT_EQ(pin->storeIdString(), "1001");
    EXPECT_EQ(pin->title(), "BRIGHTWATER MARKETPLACE");
    // The map must be centred on the store's coordinates within 1e-6 degrees.
    const auto centre = screen->mapView()->centerCoordinate();
    EXPECT_NEAR(centre.latitude, kStoreLatitude, 1e-6);
    EXPECT_NEAR(centre.longitude, kStoreLongitude, 1e-6);
    // eventNames waits for the analytics queue to go idle first, so the count sees every event.
    // Opening the screen once must queue "Store_Details" exactly once.
    const auto events = eventNames();
    EXPECT_EQ(std::count(events.begin(), events.end(), "Store_Details"), 1);
}

// An empty geocode leaves the map with no annotation at all.
TEST_F(StoreDetailScreenTest, AStoreWithoutAPositionGetsNoPin) {
    auto store = sampleStore();
    store->setGeoCode({});
    auto screen = open(store);
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->mapView()->annotations().empty());
}

// The device is placed 3 * kMileOfLatitude degrees north of the store, and "/stores" answers store
// 1001 at 3.0 miles, which storesAnswer marks available for check-in since 3.0 <= 4.5. The screen
// then switches to check-in mode and lays itself out again.
TEST_F(StoreDetailScreenTest, LayingOutAgainAfterTheRangeCheckAddsTheHoursHeightAndPinOnce) {
    auto store = sampleStore();
    store->setHours({"Mon-Thu 10AM-9PM", "Fri 10AM-10PM", "Sat 9AM-10PM", "Sun 11AM-6PM"});
    transport->on("GET", "/stores", FakeTransport::Reply::json(storesAnswer({{"1001", 3.0}})));
    auto screen = open(store, false, GeoCoordinate{kStoreLatitude + 3 * kMileOfLatitude, kStoreLongitude});
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->isCheckIn()) << "the range answer laid the screen out again";
    EXPECT_FALSE(screen->checkInControl()->isHidden());
    EXPECT_EQ(screen->hoursLabels().size(), 4u);
    // Four hours lines give five subviews (a heading plus one label per line) and 40 points more
    // than the two-line base height.
    EXPECT_EQ(screen->storeHoursView()->subviews().size(), 5u) << "the heading and four lines";
    EXPECT_EQ(screen->storeViewHeightConstraint()->constant(),
              HVStoreDetailVC_iphone::kStoreViewBaseHeight + 40);
    EXPECT_EQ(screen->mapView()->annotations().size(), 1u);
    // Running setupUI again must not duplicate the hours labels, grow the height a second time or
    // add a second pin.
    screen->setupUI();
    EXPECT_EQ(screen->hoursLabels().size(), 4u);
    EXPECT_EQ(screen->storeViewHeightConstraint()->constant(),
              HVStoreDetailVC_iphone::kStoreViewBaseHeight + 40);
    EXPECT_EQ(screen->mapView()->annotations().size(), 1u);
}

// Each case pairs a hand-off button with its alert tag, the "title|message" text that alertText
// builds, a piece the launched link must contain, and the event expected once. Directions and Maps
// both record "GetDirections".
TEST_F(StoreDetailScreenTest, EachHandOffAsksFirstOpensOnYesAndIsRecordedOnce) {
    auto screen = open(sampleStore());
    ASSERT_TRUE(screen);
    struct Case {
        const char* name;
        std::shared_ptr<platform::Button> button;
        int tag;
        std::string text;
        std::string link;
        std::string event;
    };
    const std::vector<Case> cases = {
        {"call", screen->callButton(), 103, "Call Store?|(503) 555-0110", "tel:", "CallStore"},
        {"directions", screen->directionsButton(), 104, "|Get Directions?", "dir/?api=1", "GetDirections"},
        {"maps", screen->mapsButton(), 105, "|Open in Maps?", "search/?api=1", "GetDirections"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the queue per case makes the event count below cover only this button.
        queue().removeAllEvents();
        const auto before = launcher->launched().size();
        tap(c.button);
        // The second tap comes while the question is up; the queued count staying at 1 shows it
        // asked nothing new.
        tap(c.button);
        EXPECT_EQ(platform::AlertView::queuedCount(), 1u) << "a second tap opens no second question";
        auto alert = platform::AlertView::visibleAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->tag(), c.tag);
        EXPECT_EQ(alertText(), c.text);
        ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("No"));
        // Half a second passes after "No" so any delayed launch would already show up in the
        // launcher.
        advance(0.5);
        EXPECT_EQ(launcher->launched().size(), before) << "No opens nothing";
        // After "No", a new tap asks again, and "Yes" launches exactly one link.
        tap(c.button);
        ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("Yes"));
        advance(0.5);
        ASSERT_EQ(launcher->launched().size(), before + 1);
        EXPECT_NE(launcher->launched().back().find(c.link), std::string::npos) << launcher->launched().back();
        const auto events = eventNames();
        // Three taps and two questions still record the event exactly once.
        EXPECT_EQ(std::count(events.begin(), events.end(), c.event), 1);
        // Once "Yes" has been answered, no modal stays on screen.
        EXPECT_FALSE(screen->modalShowing());
    }
}

TEST_F(StoreDetailScreenTest, MakingItTheHomeStoreStoresItTellsTheDelegateAndChangesLabelAndPin) {
    auto screen = open(sampleStore());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->homeStoreLabel()->text(), HVStoreDetailVC_iphone::kMakeHomeStoreText);
    auto before = pinView(*screen);
    ASSERT_TRUE(before);
    // Before the change, the pin has the plain pin picture.
    EXPECT_EQ(before->image(), platform::Image::imageNamed(HVMapAnnotation::kPinImage));

    // One tap stores 1001 as the profile's home store and tells the delegate once. It also swaps
    // the label and the two icons, and turns off touches on the control so it cannot be tapped
    // again. The pin is redrawn with the home-store picture.
    tap(screen->homeStoreControl());
    auto home = facade->user()->profile()->homeStore();
    ASSERT_TRUE(home);
    EXPECT_EQ(home->storeId(), "1001");
    EXPECT_EQ(delegate->homeStoreUpdates, 1);
    EXPECT_EQ(screen->homeStoreLabel()->text(), "YOUR HOME STORE");
    EXPECT_TRUE(screen->homeStoreIcon()->isHidden());
    EXPECT_FALSE(screen->currentHomeStoreIcon()->isHidden());
    EXPECT_FALSE(screen->homeStoreControl()->isUserInteractionEnabled());
    auto after = pinView(*screen);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->image(), platform::Image::imageNamed(HVMapAnnotation::kHomeStoreImage));
    EXPECT_TRUE(onlyPin(*screen)->isHomeStoreAnnotationView());

    // The next visit finds it the home store from the start, in choose-home-store mode titled so.
    auto again =
        std::dynamic_pointer_cast<HVStoreDetailVC_iphone>(platform::SceneRegistry::shared().instantiate(
            HVStoreDetailVC_iphone::kStoryboard, HVStoreDetailVC_iphone::kIdentifier));
    // A fresh screen for the same store, set to choose-home-store mode before it is pushed. It
    // must read the stored home store and show the home-store title and label from the start.
    again->setStore(sampleStore());
    again->chooseHomeStoreActive();
    navigation->pushViewController(again, false);
    settleAnswers();
    EXPECT_EQ(again->title(), "HOME STORE");
    EXPECT_EQ(again->homeStoreLabel()->text(), "YOUR HOME STORE");
}

TEST_F(StoreDetailScreenTest, LeavingTellsTheDelegateAndPops) {
    auto screen = open(sampleStore());
    ASSERT_TRUE(screen);
    screen->willDismiss();
    advance(1.0);
    EXPECT_EQ(delegate->finished, 1);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

// The pin's picture comes from matching the profile's home store against the pin's store id
// string. An empty id, or no home store, gives the plain pin.
TEST_F(StoreDetailScreenTest, TheHomeStoresPinShowsTheHomeStorePicture) {
    struct Case {
        const char* name;
        const char* homeStore; // the customer's home store, nullptr for none
        const char* pinStore;  // the pin's store number
        bool homePicture;
    };
    for (const Case& c :
         {Case{"the home store's pin", "1001", "1001", true},
          Case{"another store's pin", "1001", "1002", false},
          Case{"a pin without a store", "1001", "", false}, Case{"no home store", nullptr, "1001", false}}) {
        SCOPED_TRACE(c.name);
        // The home store is set or cleared before the pin is built, since the view made next is
        // expected to reflect it.
        facade->user()->profile()->setHomeStore(c.homeStore ? sampleStore(c.homeStore) : nullptr);
        auto pin = HVMapAnnotation::initWithTitle("STORE", GeoCoordinate{44, -122});
        pin->setStoreIdString(c.pinStore);
        auto view = pin->annotationView();
        EXPECT_EQ(view->image(), platform::Image::imageNamed(c.homePicture ? HVMapAnnotation::kHomeStoreImage
                                                                           : HVMapAnnotation::kPinImage));
        EXPECT_EQ(pin->isHomeStoreAnnotationView(), c.homePicture);
        // The reuse identifier is the same whichever picture is shown.
        EXPECT_EQ(view->reuseIdentifier(), "HVMapAnnotation");
    }
}

TEST(StoreMapPinTest, WithoutACustomerEveryPinIsPlain) {
    // No facade: no customer, no home store.
    ServiceFacade::clearSharedInstanceForTesting();
    auto plain = HVMapAnnotation::initWithTitle("STORE", GeoCoordinate{44, -122});
    plain->setStoreIdString("1001");
    EXPECT_EQ(plain->annotationView()->image(), platform::Image::imageNamed(HVMapAnnotation::kPinImage));
    EXPECT_FALSE(plain->isHomeStoreAnnotationView());
    EXPECT_EQ(plain->annotationView()->reuseIdentifier(), "HVMapAnnotation");
    // Setting the id string leaves the numeric storeId at 0, and a pin built without an id has an
    // empty id string.
    EXPECT_EQ(plain->storeId(), 0);
    EXPECT_EQ(HVMapAnnotation::initWithTitle("X", GeoCoordinate{})->storeIdString(), "");
}

TEST(StoreMapPinTest, ATapOnTheCalloutAboveThePinReachesTheCalloutAndHighlightsIt) {
    shelltest::ShellWindow shell;
    auto root = std::make_shared<shelltest::StandIn>("Map");
    platform::ViewController::setRootViewController(*shell.window, root);
    auto map = std::make_shared<HVStoreMapView>(platform::Rect(0, 0, 320, 300));
    root->view()->addSubview(map);
    auto pin = HVMapAnnotation::initWithTitle("STORE", GeoCoordinate{44, -122});
    map->setRegion(platform::regionMakeWithDistance({44, -122}, 500, 500));
    map->addAnnotation(pin);
    map->layoutIfNeeded();
    auto view = std::dynamic_pointer_cast<HVAnnotationView>(map->viewForAnnotation(pin));
    // When the map does not give an HVAnnotationView, the pin's own view is used, added to the map
    // and centred at (160, 150).
    if (!view) {
        // The map's default delegate is none: make the store pin's own view.
        view = pin->annotationView();
        map->addSubview(view);
        view->setCenter({160, 150});
    }
    // The callout the locator lays above the pin: a background picture and a button.
    auto callout = HVAnnotationView::initWithFrame(platform::Rect(-80, -70, 180, 60));
    auto background = std::make_shared<platform::ImageView>();
    background->setFrame(callout->bounds());
    callout->addSubview(background);
    auto button = std::make_shared<platform::Button>();
    button->setFrame(platform::Rect(10, 10, 160, 40));
    int taps = 0;
    button->addTarget(
        nullptr, [&taps](platform::Control&) { ++taps; }, platform::ControlEvents::TouchUpInside);
    callout->addSubview(button);
    view->addSubview(callout);
    view->setCalloutBGImg(background);

    // The button's centre is (90, 30) in the callout, which puts it at (10, -40) in the pin view.
    // That point is above the bounds, yet pointInside must accept it so the window's tap reaches
    // the button.
    const platform::Point above = button->convertPointToView(button->bounds().center(), nullptr);
    EXPECT_FALSE(view->bounds().contains(view->convertPointFromView(above, nullptr))) << "outside the pin";
    EXPECT_TRUE(view->pointInside(view->convertPointFromView(above, nullptr), nullptr));
    shell.window->tap(above);
    platform::RunLoop::main().advance(0.3);
    EXPECT_EQ(taps, 1);

    // The highlight follows the finger on the view itself.
    platform::TouchSet touches;
    platform::Event event;
    view->touchesBegan(touches, event);
    EXPECT_TRUE(background->isHighlighted());
    view->touchesCancelled(touches, event);
    EXPECT_FALSE(background->isHighlighted());
    view->touchesBegan(touches, event);
    view->touchesEnded(touches, event);
    EXPECT_FALSE(background->isHighlighted());
    // The root is detached so nothing of this window stays attached after the test.
    platform::ViewController::setRootViewController(*shell.window, nullptr);
}

} // namespace
