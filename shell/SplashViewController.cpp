/*
 * Builds the splash screen in code: a brand-red root view holding the full-screen splash artwork,
 * the logo near the top, a read-only release-notes text view, and two footnote labels for the
 * app's version and the system version. It keeps pointers to the pieces that viewWillAppear later
 * adjusts for the screen height. preloadArtwork loads the images the screen will use ahead of
 * time. Separately, getNetworkStatus lists the device's network interfaces, reduces them with
 * flagsForInterfaces to a NetworkFlags value, and names that value with networkStatusForFlags.
 */
#include "shell/SplashViewController.h"

#include "core/util/HVUtils.h"
#include "shell/HVUtilsUI.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextView.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace {

using platform::LayoutAttribute;
using platform::LayoutConstraint;

constexpr const char* kSplashImageName = "splash";
constexpr const char* kShortScreenSplashImageName = "splash_white_960";
constexpr const char* kLogoImageName = "splash_logo";
constexpr double kLogoTop = 160;
constexpr double kLogoWidth = 220;
constexpr double kLogoHeight = 90;
constexpr double kLabelHeight = 16;
constexpr double kLabelInset = 20;

// Ties each of the four edges with a zero constant, so the view covers its container.
void pinToEdges(const std::shared_ptr<platform::View>& view) {
    LayoutConstraint::make(view, LayoutAttribute::Leading, 0);
    LayoutConstraint::make(view, LayoutAttribute::Trailing, 0);
    LayoutConstraint::make(view, LayoutAttribute::Top, 0);
    LayoutConstraint::make(view, LayoutAttribute::Bottom, 0);
}

// bottom is the label's distance above the bottom edge: the system label uses 20 and covers 20–36,
// and the version label uses 20 + 16 = 36, sitting directly above it.
std::shared_ptr<platform::Label> makeFootnoteLabel(std::string text, double bottom) {
    auto label = std::make_shared<platform::Label>();
    label->setText(std::move(text));
    label->setFont(platform::Font::fontWithName("SolidoHV-Book", 11));
    label->setTextColor(platform::Color::whiteColor());
    label->setTextAlignment(platform::TextAlignment::Center);
    LayoutConstraint::make(label, LayoutAttribute::Leading, kLabelInset);
    LayoutConstraint::make(label, LayoutAttribute::Trailing, kLabelInset);
    LayoutConstraint::make(label, LayoutAttribute::Bottom, bottom);
    LayoutConstraint::make(label, LayoutAttribute::Height, kLabelHeight);
    return label;
}

} // namespace

std::shared_ptr<SplashViewController> SplashViewController::create() {
    return std::make_shared<SplashViewController>();
}

// Only one of the two splash images is loaded, chosen by the same height test viewWillAppear uses;
// the returned images are discarded, as these calls only load the artwork early.
void SplashViewController::preloadArtwork() {
    const bool tall = platform::Screen::main().bounds().height() >= kTallScreenHeight;
    platform::Image::imageNamed(tall ? kSplashImageName : kShortScreenSplashImageName);
    platform::Image::imageNamed(kLogoImageName);
}

void SplashViewController::loadView() {
    auto root = std::make_shared<platform::View>(platform::Screen::main().bounds());
    // The brand red shows wherever the splash artwork does not (or when it is missing).
    root->setBackgroundColor(HVUtilsUI::uiColor(HVUtils::RedColor()));

    auto splashImage = std::make_shared<platform::ImageView>();
    // Aspect-fill with clipping crops the artwork that overflows instead of leaving bars around
    // it.
    splashImage->setContentMode(platform::ContentMode::ScaleAspectFill);
    splashImage->setClipsToBounds(true);
    splashImage->setImage(platform::Image::imageNamed(kSplashImageName));
    pinToEdges(splashImage);
    root->addSubview(splashImage);

    auto logo = std::make_shared<platform::ImageView>();
    logo->setContentMode(platform::ContentMode::ScaleAspectFit);
    logo->setImage(platform::Image::imageNamed(kLogoImageName));
    // The named top constraint is kept in m_logoTopConstraint so that viewWillAppear can change
    // its constant.
    auto logoTop = LayoutConstraint::make(logo, LayoutAttribute::Top, kLogoTop, "logoTopConstraint");
    LayoutConstraint::make(logo, LayoutAttribute::CenterX, 0);
    LayoutConstraint::make(logo, LayoutAttribute::Width, kLogoWidth);
    LayoutConstraint::make(logo, LayoutAttribute::Height, kLogoHeight);
    root->addSubview(logo);

    const auto& bundle = platform::Bundle::main();
    // Gives, for example, "Version 2.3 (145)", from the bundle's version and build number.
    auto version = makeFootnoteLabel("Version " + bundle.version() + " (" + bundle.buildNumber() + ")",
                                     kLabelInset + kLabelHeight);
    root->addSubview(version);
    auto os = makeFootnoteLabel("System " + platform::Device::current().systemVersion(), kLabelInset);
    root->addSubview(os);

    auto releaseNotes = std::make_shared<platform::TextView>();
    releaseNotes->setEditable(false);
    releaseNotes->setBackgroundColor(platform::Color::clearColor());
    releaseNotes->setTextColor(platform::Color::whiteColor());
    LayoutConstraint::make(releaseNotes, LayoutAttribute::Leading, kLabelInset);
    LayoutConstraint::make(releaseNotes, LayoutAttribute::Trailing, kLabelInset);
    // The notes start 160 + 90 + 20 = 270 below the top, under the logo, and stop 20 + 3 × 16 = 68
    // above the bottom, clear of both labels, which end at 52.
    LayoutConstraint::make(releaseNotes, LayoutAttribute::Top, kLogoTop + kLogoHeight + kLabelInset);
    LayoutConstraint::make(releaseNotes, LayoutAttribute::Bottom, kLabelInset + 3 * kLabelHeight);
    root->addSubview(releaseNotes);

    // The members are set only after every view has been built and added.
    m_splashScreenImage = splashImage;
    m_logoTopConstraint = logoTop;
    m_versionLbl = version;
    m_osLbl = os;
    m_releaseNotesTextView = releaseNotes;
    setView(root);
}

void SplashViewController::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    // On tall screens the logo's top offset gets kLogoShiftOnTallScreens added; on shorter screens
    // the short-screen artwork replaces the tall one.
    if (platform::Screen::main().bounds().height() >= kTallScreenHeight) {
        if (auto constraint = logoTopConstraint())
            constraint->setConstant(constraint->constant() + kLogoShiftOnTallScreens);
    } else if (auto image = platform::Image::imageNamed(kShortScreenSplashImageName)) {
        // Without the short screen's artwork the tall one stays, cropped.
        if (auto splashImage = splashScreenImage())
            splashImage->setImage(image);
    }
}

// Example: reachable, connection required, on-traffic, intervention required and cellular falls
// past both "WIFI" tests and gives "MOBILE"; the same flags without cellular give "NoNetwork".
std::string SplashViewController::networkStatusForFlags(const NetworkFlags& flags) {
    if (!flags.reachable)
        return "NoNetwork";
    if (!flags.connectionRequired)
        return "WIFI";
    if ((flags.connectionOnDemand || flags.connectionOnTraffic) && !flags.interventionRequired)
        return "WIFI";
    return flags.cellular ? "MOBILE" : "NoNetwork";
}

SplashViewController::NetworkFlags SplashViewController::flagsForInterfaces(const ifaddrs* interfaces) {
    NetworkFlags flags;
    // The loop stops at the first qualifying interface; only the reachable field is set here.
    for (const ifaddrs* entry = interfaces; entry && !flags.reachable; entry = entry->ifa_next) {
        if (!entry->ifa_addr)
            continue;
        const int family = entry->ifa_addr->sa_family;
        const unsigned state = entry->ifa_flags;
        // An up, running IPv4 or IPv6 interface counts; an up, running loopback interface does
        // not, and neither do other address families.
        flags.reachable = (family == AF_INET || family == AF_INET6) && (state & IFF_UP) &&
                          (state & IFF_RUNNING) && !(state & IFF_LOOPBACK);
    }
    return flags;
}

std::string SplashViewController::getNetworkStatus() const {
    ifaddrs* interfaces = nullptr;
    // When the interface list cannot be read, a default NetworkFlags is named instead.
    if (getifaddrs(&interfaces) != 0)
        return networkStatusForFlags({});
    const NetworkFlags flags = flagsForInterfaces(interfaces);
    // The list is freed only after the flags are computed; the flags hold no pointers into it.
    freeifaddrs(interfaces);
    return networkStatusForFlags(flags);
}
