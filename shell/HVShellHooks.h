#pragma once
// Screens and helpers of the shell that other parts of the program provide: the deep-link router,
// the member card overlay, the tutorial overlay, the Trade Center's link entry and the shop's check-out
// at the end of the program. Each slot may stay empty; the shell then does without (no routing, no
// card, no coach marks, links stop at the Trade tab's root, no check-out to decide).
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class View;
}

// Routes a URL of the application's own scheme to a screen.
class HVDeepLinkRouter {
public:
    virtual ~HVDeepLinkRouter() = default;
    virtual void dispatchDeepLink(const std::string& url) = 0;
};

// The full-screen landscape member card laid over the window.
class HVMemberCardOverlay {
public:
    virtual ~HVMemberCardOverlay() = default;
    virtual std::shared_ptr<platform::View> view() = 0;
    virtual void loadProCard() = 0;
    virtual void loadBasicCard() = 0;
    virtual void animateOnScreenWithBackgroundImage(platform::ImagePtr image) = 0;
    virtual void animateOffScreen() = 0;
    virtual bool isHidden() = 0;
};

// The Trade Center categories a link can open.
enum HVTradeCenterLinkCategory : long {
    HVTradeCenterLinkGames = 0,
    HVTradeCenterLinkElectronics = 1,
    HVTradeCenterLinkConsoles = 2,
    HVTradeCenterLinkAccessories = 3,
    HVTradeCenterLinkHub = 4, // the hub alone, no category
};

struct HVShellHooks {
    std::shared_ptr<HVDeepLinkRouter> deepLinkRouter;
    // Makes the card overlay over the window's frame.
    std::function<std::shared_ptr<HVMemberCardOverlay>(const platform::Rect& frame)> makeCardView;
    // The coach-mark overlay: its seen-state at launch, and the drawer's coach mark.
    std::function<void()> updateTutorialStateForApp;
    std::function<void()> displayDashboardTutorial;
    // Settings' reset: every coach mark counts as unseen again.
    std::function<void()> resetTutorials;
    // The Trade Center hub's entry for links: shows the hub on the Trade tab set up for the category
    // (an HVTradeCenterLinkCategory) and the search term (nullopt: none).
    std::function<void(long category, const std::optional<std::string>& term)> handleDeepLinkWithSearchTerm;
    // The program ends: a check-out still waiting for the browser is decided before the cart is
    // stored for the last time.
    std::function<void()> decideWaitingCheckOut;

    static HVShellHooks& shared();
};
