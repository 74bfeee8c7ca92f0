#pragma once
// The home screen in the running shell: the application delegate over the scripted transport (see
// AppDelegateTestSupport.h) with the home tab in its real navigation controller, a recording double
// over the search screen's placeholder, the tutorial overlay's scene and hooks, a recording launcher
// behind the URL opener and a recorder of the widgets' toasts.
#include "shell/AppDelegateTestSupport.h"

#include "core/model/Promo.h"
#include "platform/foundation/Text.h"
#include "platform/net/FakeTransport.h"
#include "platform/services/RecordingLauncher.h"
#include "platform/services/URLOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/StatusBar.h"
#include "shell/HVHomeVC_iphone.h"
#include "shell/HVNavigationController.h"
#include "shell/HVSearchPerforming.h"
#include "shell/HVTutorialVC_iphone.h"
#include "shell/widgets/HVActivityIndicator.h"
#include "shell/widgets/HVWidgetToast.h"

#include <memory>
#include <string>
#include <vector>

namespace hometest {

// What reached the search screen, one line per call: "search:<term>|<sort>|<filters>" or
// "facet:<facet>|<value>"; "|shop" when for the shop, "|no view" when its view was not loaded.
inline std::vector<std::string>& searchLog() {
    static std::vector<std::string> log;
    return log;
}

class SearchDouble : public shelltest::StandIn, public HVSearchPerforming {
public:
    SearchDouble() : StandIn("HVSearchVC_iphone") {}
    void performSearchWithSearchTerm(const std::string& term, const std::string& sortBy,
                                     const std::vector<std::string>& filters, bool forShop) override {
        searchLog().push_back("search:" + term + "|" + sortBy + "|" + platform::text::join(filters, ";") +
                              suffix(forShop));
    }
    void performSearchFilterCategoryName(const std::string& filterName, const std::string& categoryName,
                                         bool forShop) override {
        searchLog().push_back("facet:" + filterName + "|" + categoryName + suffix(forShop));
    }

private:
    std::string suffix(bool forShop) const {
        return std::string(forShop ? "|shop" : "") + (isViewLoaded() ? "" : "|no view");
    }
};

// A server banner of the configuration's form.
inline platform::Json banner(int number, const std::string& type = "search") {
    const std::string n = std::to_string(number);
    return {{"CallToActionText", "BANNER " + n},
            {"ImageUri", "https://img.example/banner-" + n + ".png"},
            {"Uri", "term-" + n},
            {"UriType", type}};
}

inline platform::Json bannerList(int count) {
    platform::Json list = platform::Json::array();
    for (int i = 1; i <= count; ++i)
        list.push_back(banner(i));
    return list;
}

inline std::shared_ptr<Promo> promo(const std::string& id, const std::string& callToAction,
                                    PromoType type = PromoType::Search, const std::string& url = "") {
    auto result = std::make_shared<Promo>();
    result->setPromoId(id);
    result->setCallToAction(callToAction);
    result->setType(type);
    result->setUrl(url);
    result->setImgURL("https://img.example/" + id + ".png");
    return result;
}

class HomeFixture : public delegatetest::DelegateFixture {
protected:
    void SetUp() override {
        DelegateFixture::SetUp();
        searchLog().clear();
        HVTutorialVC_iphone::forgetSharedStateForTesting();
        auto& scenes = platform::SceneRegistry::shared();
        scenes.registerScene(
            "Home~iphone", "root", [] { return HVNavigationController::create(HVHomeVC_iphone::create()); },
            true);
        scenes.registerScene("Popup~iphone", "Pop_Up_Search_ID",
                             [] { return std::make_shared<SearchDouble>(); });
        scenes.registerScene(HVTutorialVC_iphone::kStoryboard, HVTutorialVC_iphone::kSceneIdentifier,
                             [] { return HVTutorialVC_iphone::create(); });
        HVTutorialVC_iphone::installShellHooks();
        // The coach marks were seen, unless a test says otherwise: they would cover the screen.
        markTutorialsSeen(true);
        launcher = std::make_shared<platform::RecordingLauncher>();
        platform::URLOpener::shared().setLauncher(launcher);
        HVWidgetToast::setHandler([this](const std::string& text) { toasts.push_back(text); });
        // Pictures of banners answer with a small PNG unless a test says otherwise.
        transport->onRegex(
            "GET", "img\\.example/.*\\.png",
            platform::FakeTransport::Reply::status(200, pngBytes()).header("Content-Type", "image/png"));
    }

    void TearDown() override {
        HVActivityIndicator::sharedInstance()->removeActivityIndicator();
        platform::Keyboard::shared().reset();
        HVTutorialVC_iphone::forgetSharedStateForTesting();
        HVWidgetToast::setHandler(nullptr);
        platform::URLOpener::shared().setLauncher(nullptr);
        platform::StatusBar::shared().reset();
        searchLog().clear();
        DelegateFixture::TearDown();
    }

    static void markTutorialsSeen(bool seen) {
        platform::Json state = platform::Json::object();
        for (const char* key : {HVTutorialVC_iphone::kSeenHome, HVTutorialVC_iphone::kSeenDashboard,
                                HVTutorialVC_iphone::kSeenRewards, HVTutorialVC_iphone::kSeenGameLibrary})
            state[key] = seen;
        platform::UserDefaults::standard().setObject(state, HVTutorialVC_iphone::kStateKey);
    }

    static std::string pngBytes() {
        const auto data = platform::Image::imageWithColor(platform::Color::blueColor(), {16, 26})->pngData();
        return std::string(data.begin(), data.end());
    }

    // Answers the configuration (and so the banner request) with these banners.
    void answerBanners(const platform::Json& banners) {
        transport->on("GET", "app/configuration",
                      platform::FakeTransport::Reply::json(platform::Json{{"HomeBanners", banners}}.dump()));
    }
    void failBanners() {
        transport->on("GET", "app/configuration", platform::FakeTransport::Reply::status(500));
    }
    std::size_t bannerRequests() const { return transport->requestsMatching("app/configuration").size(); }
    std::size_t pictureRequests(const std::string& name) const {
        return transport->requestsMatching("img.example/" + name + ".png").size();
    }

    // The launch's first banner picture arrives.
    void firstPictureArrives() {
        ASSERT_TRUE(bannerImageSuccess) << "the first banner's picture was asked for";
        bannerImageSuccess(platform::Image::imageWithColor(platform::Color::redColor(), {16, 26}));
        settle();
    }

    // Lets answers land and animations end.
    void settle(double seconds = 1.0) {
        DelegateFixture::settle();
        platform::RunLoop::main().advance(seconds);
        DelegateFixture::settle();
    }

    platform::Window& window() const { return *delegate->window(); }

    // The home screen's carousel item count and the title of its button.
    int items() const { return home()->collectionView()->numberOfItemsInSection(0); }
    std::string buttonTitle() const { return home()->callToActionButton()->titleForState({}).value_or(""); }

    // Shows banner `page` as a swipe would leave it.
    void swipeTo(int page) {
        auto collection = home()->collectionView();
        collection->setContentOffset({page * collection->bounds().width(), 0});
        home()->scrollViewDidEndDecelerating(*collection);
        settle();
    }

    std::vector<platform::Json> bannerEvents() const {
        std::vector<platform::Json> found;
        for (const auto& event : events())
            if (event.value("event", "") == "BannerClicked")
                found.push_back(event);
        return found;
    }

    std::shared_ptr<platform::RecordingLauncher> launcher;
    std::vector<std::string> toasts;
};

} // namespace hometest
