#pragma once
// The application helpers that need the screen: the storyboards, the root tab bar, the transient
// toasts, the forced sign-out after the server stops accepting the customer's token, the hand-offs
// of a store to the phone and to Maps, the cart button and image tinting. (The screen-free helpers
// are HVUtils in core/util.)
#include "core/util/Color.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/SceneRegistry.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Button;
class ViewController;
class Window;
} // namespace platform
class HVTabBarController_iphone;
class Store;

class HVUtilsUI {
public:
    static constexpr const char* kMainStoryboardKey = "UIMainStoryboardFile";
    static constexpr const char* kDefaultMainStoryboard = "Main~iphone";
    static constexpr int kReauthorizeAlertTag = 9020;
    static constexpr double kToastDuration = 2.0;
    static constexpr double kToastHeight = 50;
    static constexpr double kToastBottomOffset = 100;
    static constexpr const char* kToastFontName = "SolidoHV-Book";
    static constexpr const char* kCheckMarkImageName = "green_check_mark_solid";
    static constexpr const char* kReauthorizeMessage =
        "This app is no longer authorized to access your Vantorra account. Click OK to Sign In.";

    // A helper colour (brand colours of HVUtils) as the view layer draws it.
    static platform::Color uiColor(const Color& color) { return {color.r, color.g, color.b, color.a}; }

    // The storyboard named by the bundle's "UIMainStoryboardFile" ("Main~iphone" when unset).
    static platform::Storyboard getMainStoryboard();
    static platform::Storyboard getTradeCenterStoryboard() {
        return platform::Storyboard::named("TradeCenter~iphone");
    }
    static platform::Storyboard getPopUpStoryboard() { return platform::Storyboard::named("Popup~iphone"); }
    static platform::Storyboard getStoreLocatorStoryboard() {
        return platform::Storyboard::named("StoreLocator~iphone");
    }
    static platform::Storyboard getShopStoryboard() { return platform::Storyboard::named("Shop~iphone"); }

    // The application's first window, and its root controller as the tab bar (null when none).
    static platform::Window* getFirstWindow();
    static std::shared_ptr<HVTabBarController_iphone> getRootTabBarController();

    // Any thread: the toast appears on the main queue, over the first window, for two seconds.
    static void displayToast(const std::string& text);
    static void displayGreenCheckMarkToast(const std::string& text);

    // Any thread; nothing for a guest. Removes the loading overlay, signs out, shows the
    // re-authorisation alert (tag 9020, the application delegate as its delegate), pops every tab to
    // its root and selects tab 0.
    static void resetAppState();
    // Main thread: the re-authorisation alert alone ("CANCEL", "OK" opens sign-in), as the forced
    // sign-out shows it; also for a customer whose saved sign-in came back without its token.
    static void showReauthorizationAlert();

    // Store hand-offs through the URL opener, each followed by its analytics event (the call event,
    // or the directions event for both Maps forms). The phone gets the store's number as digits; Maps
    // gets driving directions from where the customer is to the store, or the store's place alone.
    // A store without a usable position opens nothing.
    static void launchPhoneUIWithNumber(const Store& store);
    static void launchMapsWithCoordinate(const Store& store);
    static void launchMapsWithOutDirectionsWithCoordinate(const Store& store);
    // Main thread: from now on, a link for the desktop that could not be handed on (no opener on
    // the machine, it would not start, or it found nothing to open the link with) is told to the
    // customer in one alert, whose message says what could not be opened; a second failure while it
    // is up adds no other.
    static void installHandOffFailureAlert();
    static constexpr const char* kHandOffFailedTitle = "Cannot Open";

    // A custom button showing the cart icon for the screen: the home screen's own colour on the home
    // screen, the brand red elsewhere. No frame, title or action: the caller sets them.
    static std::shared_ptr<platform::Button>
    creatCartBtnForViewController(const platform::ViewController* controller);
    // The image's shape filled with the colour (the colour only where the image is opaque), with the
    // image itself laid over it at `fraction` opacity when the fraction is above 0. No colour: the
    // image unchanged. Drawn at the screen's scale.
    static platform::ImagePtr imageTintedWithColor(const platform::ImagePtr& image,
                                                   const std::optional<platform::Color>& color,
                                                   double fraction);
    // The system version read as a number is below 7.
    static bool deviceVersionLessThan7();

    // The fade pop of the screens that close themselves: inside one transaction with implicit actions
    // off, a fade under the layer key "someAnimation" on the navigation controller's view, and the
    // screen popped without the push animation. Nothing when the screen is on no navigation stack.
    static constexpr const char* kFadePopAnimationKey = "someAnimation";
    static void popWithFade(platform::ViewController& screen);
    // Re-authentication: the root of a fresh "Home~iphone"/"SignInViewController" scene, told to show
    // its re-authentication layout, pushed (animated) on the screen's navigation stack. Returns the
    // sign-in screen, or null when there is no scene or the screen is on no navigation stack.
    static std::shared_ptr<platform::ViewController>
    pushSignInForReauthentication(platform::ViewController& screen);
    // Performs the screen's segue; true when it brought a new screen on top. The navigation's push filter
    // drops a push that follows the last one too closely: a button that guards itself for its push lets
    // the guard go when this is false, or it stays dead.
    static bool performSegueThatPushes(platform::ViewController& screen, const std::string& identifier);
};
