#pragma once
// The splash laid over the root tab bar from launch until the home screen has its first promotions
// (or sign-in is presented); the application delegate fades it out with killSplash.
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>

namespace platform {
class ImageView;
class Label;
class TextView;
} // namespace platform
struct ifaddrs;

class SplashViewController : public platform::ViewController {
public:
    static constexpr double kTallScreenHeight = 568;
    static constexpr double kLogoShiftOnTallScreens = 10;

    static std::shared_ptr<SplashViewController> create();
    // Decodes the splash's pictures for this screen into the named-image cache, so that the launch
    // finds them ready; the program runs it on a thread of its own while it sets itself up.
    static void preloadArtwork();

    // Outlets.
    std::shared_ptr<platform::Label> versionLbl() const { return m_versionLbl.lock(); }
    std::shared_ptr<platform::Label> osLbl() const { return m_osLbl.lock(); }
    std::shared_ptr<platform::TextView> releaseNotesTextView() const { return m_releaseNotesTextView.lock(); }
    std::shared_ptr<platform::ImageView> splashScreenImage() const { return m_splashScreenImage.lock(); }
    std::shared_ptr<platform::LayoutConstraint> logoTopConstraint() const {
        return m_logoTopConstraint.lock();
    }

    // What the reachability of the general network says about the route out.
    struct NetworkFlags {
        bool reachable = false;
        bool connectionRequired = false;
        bool connectionOnDemand = false;
        bool connectionOnTraffic = false;
        bool interventionRequired = false;
        bool cellular = false;
    };
    // "NoNetwork" when not reachable; "WIFI" when reachable without a connection to make, or with
    // one made on demand or on traffic without the user; else "MOBILE" on a cellular route, else
    // "NoNetwork".
    static std::string networkStatusForFlags(const NetworkFlags& flags);
    // What a list of network interfaces (as getifaddrs gives it) says: the general network is
    // reachable when an interface other than loopback is up and running with an address; a desktop
    // has no cellular route and makes no connection on demand.
    static NetworkFlags flagsForInterfaces(const ifaddrs* interfaces);
    // The kind for this machine's network: a reachable network is "WIFI".
    std::string getNetworkStatus() const;

protected:
    void loadView() override;
    void viewWillAppear(bool animated) override;

private:
    std::weak_ptr<platform::Label> m_versionLbl;
    std::weak_ptr<platform::Label> m_osLbl;
    std::weak_ptr<platform::TextView> m_releaseNotesTextView;
    std::weak_ptr<platform::ImageView> m_splashScreenImage;
    std::weak_ptr<platform::LayoutConstraint> m_logoTopConstraint;
};
