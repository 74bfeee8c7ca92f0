/*
 * Exercises the HVUtilsUI helpers against platform fakes. Phone and maps hand-offs go through the
 * shared URLOpener, whose launcher is swapped for a RecordingLauncher so each opened address can
 * be checked next to the analytics event queued with it. Tinting is checked pixel by pixel on a
 * small drawn picture at scales 1 and 2. The cart button's artwork is checked against the system
 * version and the class name of its screen. The last test drives resetAppState while a loading
 * overlay is up, and each fixture's TearDown puts the shared singletons it touched back.
 */
#include "OverlaysTestSupport.h"
#include "analytics/AnalyticsTestSupport.h"

#include "core/model/Store.h"
#include "shell/HVUtilsUI.h"

#include "platform/services/MapsLinks.h"
#include "platform/services/RecordingLauncher.h"
#include "platform/services/URLOpener.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Screen.h"

#include <functional>

using namespace platform;

namespace {

// A store of our sample world.
std::shared_ptr<Store> riversideStore() {
    // The store number and phone set here are what the hand-off tests expect back: the number in
    // each analytics event and the digits in the tel: address.
    auto store = std::make_shared<Store>();
    store->setStoreId("0417");
    store->setMall("Riverside Commons");
    store->setPhoneNumber("(512) 555-0147");
    store->setGeoCode({30.2672, -97.7431});
    return store;
}

class StoreHandOffTest : public analyticstest::AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        // Keeps the opener's own launcher so TearDown can restore it; otherwise later tests would
        // keep sending URLs to this recorder.
        m_previous = URLOpener::shared().launcher();
        launcher = std::make_shared<RecordingLauncher>();
        URLOpener::shared().setLauncher(launcher);
    }
    void TearDown() override {
        URLOpener::shared().setLauncher(m_previous);
        AnalyticsFixture::TearDown();
    }
    std::shared_ptr<RecordingLauncher> launcher;

private:
    std::shared_ptr<HandOffLauncher> m_previous;
};

TEST_F(StoreHandOffTest, ThePhoneAndMapsGetTheStoreAndEachHandOffIsCounted) {
    const auto store = riversideStore();
    const Coordinate where{30.2672, -97.7431};
    struct Case {
        const char* label;
        std::function<void(const Store&)> handOff;
        std::string opened;
        const char* event;
    };
    // The maps address places the store by its coordinates alone, so that the maps page never looks
    // the store up by its mall's name instead.
    const std::vector<Case> cases = {
        {"call", HVUtilsUI::launchPhoneUIWithNumber, "tel:5125550147", "CallStore"},
        {"directions", HVUtilsUI::launchMapsWithCoordinate,
         "https://www.google.com/maps/dir/?api=1&destination=30.267200%2C-97.743100&travelmode=driving",
         "GetDirections"},
        {"place", HVUtilsUI::launchMapsWithOutDirectionsWithCoordinate,
         "https://www.google.com/maps/search/?api=1&query=30.267200%2C-97.743100", "GetDirections"},
    };
    // Each case starts from an empty recorder and event queue, so the single opened URL and the
    // last queued event belong to that hand-off alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        launcher->clear();
        queue().removeAllEvents();
        c.handOff(*store);
        // The tel: address keeps only the digits of (512) 555-0147, and the maps addresses write
        // each coordinate with six decimals and the comma between them as %2C.
        EXPECT_EQ(launcher->launched(), std::vector<std::string>{c.opened});
        const auto event = lastQueued();
        EXPECT_EQ(event.value("event", ""), c.event);
        EXPECT_EQ(event["data"].value("storeNumber", ""), "0417");
    }
    // For the same point, directions and a plain place search must build different addresses, so
    // the two maps helpers cannot be swapped unnoticed.
    EXPECT_NE(MapsLinks::directionsFromCurrentLocation(where), MapsLinks::place(where));
}

TEST_F(StoreHandOffTest, AStoreWithoutAUsablePositionOpensNoMaps) {
    auto store = riversideStore();
    // A latitude that is not a number and a longitude of 200, past the ±180 range, leave no usable
    // position; both maps helpers must then open nothing and queue no event.
    store->setGeoCode({std::nan(""), 200});
    HVUtilsUI::launchMapsWithCoordinate(*store);
    HVUtilsUI::launchMapsWithOutDirectionsWithCoordinate(*store);
    EXPECT_TRUE(launcher->launched().empty());
    EXPECT_TRUE(queued().empty());
}

class UtilsUIPictureTest : public overlaytest::OverlayTest {
protected:
    void TearDown() override {
        // The picture tests set the scale to 1; restoring 2 keeps later tests from inheriting it.
        Screen::main().setScale(2);
        OverlayTest::TearDown();
    }
};

// An 8 x 8 point picture at scale 1: blue on its left half, transparent on its right half.
ImagePtr halfBlueSquare() {
    // At scale 1 the 8-point square is 8 pixels wide, so pixel column 1 lies in the blue half and
    // column 6 in the clear half.
    ImageContext canvas({8, 8}, false, 1);
    canvas.context().setFillColor(platform::Color(0, 0, 1, 1));
    canvas.context().fillRect(Rect(0, 0, 4, 8));
    return canvas.image();
}

TEST_F(UtilsUIPictureTest, TintingColoursOnlyWhereThePictureIsOpaqueAndMixesThePictureByTheFraction) {
    Screen::main().setScale(1);
    const auto picture = halfBlueSquare();
    const platform::Color red(1, 0, 0, 1);
    struct Case {
        double fraction;
        platform::Color left; // the colour of the opaque half
    };
    // The fraction weighs the picture against the tint: 0 gives pure red, and 0.8 mixes 0.8 of the
    // blue with 0.2 of the red, giving (0.2, 0, 0.8). A negative fraction is expected to give the
    // same as 0.
    for (const Case& c : {Case{0, red}, Case{0.8, platform::Color(0.2, 0, 0.8, 1)}, Case{-1, red}}) {
        SCOPED_TRACE("fraction " + std::to_string(c.fraction));
        auto tinted = HVUtilsUI::imageTintedWithColor(picture, red, c.fraction);
        ASSERT_NE(tinted, nullptr);
        EXPECT_EQ(tinted->size(), Size(8, 8));
        const platform::Color left = tinted->pixelColor(1, 4);
        EXPECT_NEAR(left.red(), c.left.red(), 0.02);
        EXPECT_NEAR(left.green(), c.left.green(), 0.02);
        EXPECT_NEAR(left.blue(), c.left.blue(), 0.02);
        EXPECT_NEAR(left.alpha(), 1, 0.01);
        EXPECT_NEAR(tinted->pixelColor(6, 4).alpha(), 0, 0.01) << "no colour where the picture is clear";
    }
    // With no tint colour the same picture object comes back; a null picture yields null.
    EXPECT_EQ(HVUtilsUI::imageTintedWithColor(picture, std::nullopt, 0.5), picture);
    EXPECT_EQ(HVUtilsUI::imageTintedWithColor(nullptr, red, 0.5), nullptr);

    // At the screen's scale.
    Screen::main().setScale(2);
    // The result follows the screen's scale, not the source's: 8 points at scale 2 give 16 pixels.
    EXPECT_EQ(HVUtilsUI::imageTintedWithColor(picture, red, 0)->pixelWidth(), 16);
}

// A screen that reports the class it stands for, as placeholders do.
class NamedScreen : public ViewController {
public:
    explicit NamedScreen(std::string name) : m_name(std::move(name)) {}
    // Overriding className lets a plain ViewController pose as any screen class for the cart
    // helper.
    std::string className() const override { return m_name; }

private:
    std::string m_name;
};

TEST_F(UtilsUIPictureTest, TheCartButtonTakesTheHomeScreensColourOnlyThere) {
    struct Case {
        const char* version;
        const char* screen; // null: no screen
        const char* icon;
    };
    // As text, 10.2 sorts before 7.0, so its case shows the version is compared as a number; only
    // 6.1 counts as earlier than 7.
    for (const Case& c :
         {Case{"9.3", "HVHomeVC_iphone", "icon_cart_accent"},
          Case{"7.0", "HVSearchVC_iphone", "icon_nav_cart_red"}, Case{"7.0", nullptr, "icon_nav_cart_red"},
          Case{"6.1", "HVHomeVC_iphone", "icon_cart_red"},
          Case{"10.2", "HVHomeVC_iphone", "icon_cart_accent"}}) {
        SCOPED_TRACE(std::string(c.version) + " " + (c.screen ? c.screen : "no screen"));
        Device::current().setSystemVersion(c.version);
        NamedScreen screen(c.screen ? c.screen : "");
        auto button = HVUtilsUI::creatCartBtnForViewController(c.screen ? &screen : nullptr);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->buttonType(), ButtonType::Custom);
        const auto icon = Image::imageNamed(c.icon);
        ASSERT_NE(icon, nullptr) << "our artwork has " << c.icon;
        EXPECT_EQ(button->imageForState(ControlState::Normal), icon);
        // The helper sets no frame and no action, so the caller has to size the button and wire
        // its taps.
        EXPECT_EQ(button->frame(), Rect());
        EXPECT_EQ(button->actionCount(ControlEvents::AllEvents), 0u);
        EXPECT_EQ(HVUtilsUI::deviceVersionLessThan7(), std::string(c.version) == "6.1");
    }
}

class ResetRemovesOverlayTest : public facadetest::FacadeFixture {
protected:
    void TearDown() override {
        // The overlay, alerts and application are shared singletons, so each is cleared here or
        // the next test would start with this one's overlay and windows.
        HVActivityIndicator::sharedInstance()->removeActivityIndicator();
        AlertView::dismissAll();
        Application::shared().reset();
        facadetest::FacadeFixture::TearDown();
    }
};

TEST_F(ResetRemovesOverlayTest, AForcedSignOutTakesTheLoadingOverlayAway) {
    auto facade = startFacade();
    auto window = std::make_shared<Window>();
    window->makeKeyAndVisible();
    Application::shared().addWindow(window.get());
    auto screen = std::make_shared<View>(Rect(0, 0, 320, 568));
    window->addSubview(screen);
    auto& overlay = *HVActivityIndicator::sharedInstance();

    // A guest's unauthorised answer changes nothing.
    overlay.showLargeActivityIndicator(screen);
    HVUtilsUI::resetAppState();
    // Turning the run loop lets any reset posted to the main queue run, so the overlay staying up
    // is a real result.
    RunLoop::main().advance(0);
    EXPECT_TRUE(overlay.isActive());

    ASSERT_TRUE(signIn(*facade));
    HVUtilsUI::resetAppState();
    EXPECT_TRUE(overlay.isActive()) << "not before the main queue runs it";
    // One turn of the main run loop runs the posted reset: the overlay leaves its view, the
    // network spinner hides and the user is signed out.
    RunLoop::main().advance(0);
    EXPECT_FALSE(overlay.isActive());
    EXPECT_EQ(overlay.superview(), nullptr);
    EXPECT_FALSE(StatusBar::shared().isNetworkActivityIndicatorVisible());
    EXPECT_FALSE(facade->user()->isSignedIn());
}

} // namespace
