#include "tools/screen-gallery/ScreenGallery.h"

#include "collection/HVPreorderDetailsVC_iphone.h"
#include "shell/HVDashboardVC_iphone.h"
#include "shell/HVImagePaging.h"
#include "shell/HVPlaceholderVC.h"
#include "shell/HVSearchPerforming.h"
#include "shell/HVStoreListLinking.h"
#include "shell/HVTabBarController_iphone.h"
#include "shell/HVTutorialVC_iphone.h"
#include "shell/HVUtilsUI.h"
#include "shop/HVDetailsVC_iphone.h"
#include "shop/HVProductDetailVC_iphone.h"
#include "shop/HVProductImageVC.h"
#include "shop/HVVideosVC.h"
#include "stores/HVStoreDetailVC_iphone.h"
#include "tools/screen-gallery/CountingTransport.h"
#include "tools/screen-gallery/GalleryEmbeddedLists.h"
#include "tools/screen-gallery/GalleryRewardProduct.h"
#include "tools/screen-gallery/GalleryTradeDevices.h"
#include "tools/screen-gallery/GalleryTradeSummary.h"
#include "trade/HVTradeCenterConAccSearchVC_iphone.h"
#include "trade/HVTradeCenterGameSearchVC_iphone.h"
#include "trade/HVTradeCenterMainVC_iphone.h"

#include "core/model/Preorder.h"
#include "core/model/Product.h"
#include "core/model/Store.h"
#include "core/service/ServiceFacade.h"
#include "core/util/HVUtils.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/render/ViewRenderer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationBarAppearance.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <cairo.h>
#include <nlohmann/json.hpp>

#include <exception>
#include <functional>
#include <map>
#include <memory>

namespace gallery {
namespace {

using platform::RunLoop;

// Virtual seconds a scene is given before its picture: appearance, answers, entrance animations.
constexpr double kSceneSeconds = 2.0;
// Scenes whose entrance outlasts that (the avatar grid's cells rise one after the other), with
// the extra seconds they get.
double extraSceneSeconds(const std::string& className) {
    static const std::map<std::string, double> extra = {{"HVSelectAvatarVC_iphone", 0.5}};
    auto it = extra.find(className);
    return it == extra.end() ? 0 : it->second;
}
// The games of the sample world's series that reaches past one page.
constexpr const char* kGamesGalleryTerm = "saga";
// The clock moves in steps this long, so that what a step starts is answered before the next.
constexpr double kStep = 0.05;
// White space round a nib smaller than the screen.
constexpr double kNibMargin = 16;

// The tab a storyboard's screens are pushed on; screens of other storyboards open from Home.
std::size_t tabForStoryboard(const std::string& storyboard) {
    static const std::map<std::string, std::size_t> tabs = {
        {"Home~iphone", 0},           {"Shop~iphone", 1},         {"TradeCenter~iphone", 2},
        {"SavedTrades~iphone", 2},    {"StoreLocator~iphone", 3}, {"RewardsHome~iphone", 4},
        {"RewardsCatalog~iphone", 4},
    };
    auto it = tabs.find(storyboard);
    return it == tabs.end() ? 0 : it->second;
}

// Screens the application lays over the whole window rather than pushing them.
bool isLaidOverEverything(const std::string& className) {
    return className == "SplashViewController" || className == "HVTutorialVC_iphone";
}

std::shared_ptr<platform::NavigationController> navigationAt(HVTabBarController_iphone& tabBar,
                                                             std::size_t index) {
    const auto& tabs = tabBar.viewControllers();
    return index < tabs.size() ? std::dynamic_pointer_cast<platform::NavigationController>(tabs[index])
                               : nullptr;
}

// What a scene shows: a navigation container's first screen, else the scene itself.
std::shared_ptr<platform::ViewController>
shownScreen(const std::shared_ptr<platform::ViewController>& controller) {
    if (auto navigation = std::dynamic_pointer_cast<platform::NavigationController>(controller))
        if (!navigation->viewControllers().empty())
            return navigation->viewControllers().front();
    return controller;
}

std::string describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return std::string("threw: ") + e.what();
    } catch (...) {
        return "threw something that is not an exception";
    }
}

} // namespace

ScreenGallery::ScreenGallery(GalleryOptions options, std::shared_ptr<CountingTransport> transport,
                             std::shared_ptr<platform::Window> window)
    : m_options(std::move(options)), m_transport(std::move(transport)), m_window(std::move(window)) {}

std::string ScreenGallery::fileNameFor(const std::string& storyboard, const std::string& identifier) {
    auto clean = [](const std::string& text) {
        std::string out;
        for (char c : text) {
            const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                               c == '_' || c == '.' || c == '-';
            out += plain ? c : '-';
        }
        return out;
    };
    return clean(storyboard) + "__" + clean(identifier) + ".png";
}

void ScreenGallery::startSceneClock() {
    m_deadline =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(m_options.waitSeconds));
    m_timedOut = false;
}

void ScreenGallery::waitForAnswers(double seconds) {
    if (!m_transport)
        return;
    const auto bound =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(seconds));
    if (m_deadline < bound)
        m_deadline = bound;
    // Each answer may ask for more (a list, then its pictures): wait until a quiet moment.
    while (m_transport->inFlight() > 0 || m_transport->sent() != m_lastSent) {
        m_lastSent = m_transport->sent();
        const double left =
            std::chrono::duration<double>(m_deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0 || !RunLoop::main().runUntil([this] { return m_transport->inFlight() == 0; }, left)) {
            m_timedOut = true;
            m_lastSent = m_transport->sent();
            return;
        }
        // Answers hop to the main queue; let them land and start what they start.
        for (int turn = 0; turn < 4; ++turn)
            RunLoop::main().runOnce(0.003);
    }
}

void ScreenGallery::settle(double seconds) {
    for (double moved = 0; moved < seconds - 1e-9; moved += kStep) {
        RunLoop::main().advance(kStep);
        waitForAnswers(0);
    }
}

void ScreenGallery::settleLaunch() {
    startSceneClock();
    // The splash waits for the home screen's banner, then fades for half a second.
    settle(3.0);
}

std::string ScreenGallery::alertNote() const {
    auto alert = platform::AlertView::visibleAlert();
    if (!alert)
        return {};
    return "alert \"" + (alert->title().empty() ? alert->message() : alert->title()) + "\"";
}

bool ScreenGallery::writeWindow(const std::filesystem::path& path) {
    m_window->layoutIfNeeded();
    const double scale = m_options.scale;
    const int width = static_cast<int>(m_window->bounds().width() * scale);
    const int height = static_cast<int>(m_window->bounds().height() * scale);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    platform::ViewRenderer::renderWindow(*m_window, surface, scale);
    auto image = platform::Image::fromSurface(surface, scale);
    return image && image->writePng(path);
}

std::string ScreenGallery::host(const std::shared_ptr<platform::ViewController>& controller,
                                const std::shared_ptr<platform::ViewController>& shown,
                                const std::string& storyboard) {
    auto tabBar = HVUtilsUI::getRootTabBarController();
    if (!tabBar) {
        platform::ViewController::setRootViewController(*m_window, controller);
        return "alone";
    }
    const bool container = std::dynamic_pointer_cast<platform::NavigationController>(controller) ||
                           std::dynamic_pointer_cast<platform::TabBarController>(controller);
    // The drawer lies under the tabs: the running application's own is opened.
    if (auto drawer = tabBar->getDashboard(); drawer && drawer->className() == shown->className()) {
        tabBar->showDashboard(true);
        m_openedDrawer = true;
        return "the running drawer";
    }
    // The coach-mark overlay shows its home screen's mark over the window, as at a first launch.
    if (auto tutorial = std::dynamic_pointer_cast<HVTutorialVC_iphone>(shown)) {
        tutorial->prepareView();
        tutorial->showTutorialView(tutorial->homeTutorialView());
        m_overlay = tutorial;
        return "over the window";
    }
    if (!container && isLaidOverEverything(shown->className())) {
        tabBar->presentViewController(controller, false);
        m_presented = controller;
        return "presented";
    }
    if (container) {
        // The running application already shows this scene: the root itself, or one of its tabs.
        if (controller->className() == tabBar->className()) {
            tabBar->setSelectedIndex(0);
            return "the running root";
        }
        for (std::size_t index = 0; index < tabBar->viewControllers().size(); ++index) {
            auto navigation = navigationAt(*tabBar, index);
            if (navigation && !navigation->viewControllers().empty() &&
                navigation->viewControllers().front()->className() == shown->className() &&
                tabForStoryboard(storyboard) == index) {
                tabBar->setSelectedIndex(index);
                navigation->popToRootViewControllerAnimated(false);
                return "tab " + std::to_string(index);
            }
        }
        tabBar->presentViewController(controller, false);
        m_presented = controller;
        return "presented";
    }
    const std::size_t index = tabForStoryboard(storyboard);
    tabBar->setSelectedIndex(index);
    if (auto navigation = navigationAt(*tabBar, index)) {
        navigation->popToRootViewControllerAnimated(false);
        navigation->pushViewController(controller, false);
        if (navigation->topViewController() == controller)
            return "pushed on tab " + std::to_string(index);
    }
    // A push the navigation refused (the same class as its root): shown over the tabs instead.
    tabBar->presentViewController(controller, false);
    m_presented = controller;
    return "presented";
}

void ScreenGallery::unhost() {
    platform::AlertView::dismissAll();
    if (auto tabBar = HVUtilsUI::getRootTabBarController()) {
        if (m_presented)
            tabBar->dismissViewController(false);
        if (m_openedDrawer)
            tabBar->showDashboard(false);
        for (std::size_t index = 0; index < tabBar->viewControllers().size(); ++index)
            if (auto navigation = navigationAt(*tabBar, index))
                navigation->popToRootViewControllerAnimated(false);
        tabBar->setSelectedIndex(0);
    }
    if (m_overlay && m_overlay->tapGestureRecognizer())
        m_overlay->onUserTap(*m_overlay->tapGestureRecognizer());
    m_overlay.reset();
    m_presented.reset();
    m_openedDrawer = false;
    // Each screen is drawn as a member first sees it: a look the terms page gave the bars ends here.
    platform::NavigationBarAppearance::shared() = {};
    // The navigation ignores pushes that follow each other too closely.
    settle(0.5);
}

void ScreenGallery::fillStoreList(HVStoreListLinking& list) {
    auto facade = ServiceFacade::sharedInstance();
    std::shared_ptr<Product> product;
    bool done = false;
    facade->getProduct(
        m_options.productId,
        [&](const std::shared_ptr<Product>& answer, const platform::HttpResponse&) {
            product = answer;
            done = true;
        },
        [&](const auto&, const auto&) { done = true; });
    platform::RunLoop::main().runUntil([&] { return done; }, 10.0);
    if (!product)
        return;
    const GeoCoordinate where{44.5, -122.5};
    done = false;
    facade->getProductAvailabilityWithProductID(
        product->productID(), "44.500000", "-122.500000", 1,
        [&](const std::vector<std::shared_ptr<Store>>& stores, const platform::HttpResponse& response) {
            list.setStores(
                stores,
                HVUtils::getTotalCountFromHeaderStr(response.headers.get("X-Content-Range").value_or("")),
                where);
            done = true;
        },
        [&](const auto&, const auto&) { done = true; });
    platform::RunLoop::main().runUntil([&] { return done; }, 10.0);
    list.setType(1);
    list.setProduct(product);
    m_keptProduct = product;
}

void ScreenGallery::handProductTo(const std::shared_ptr<platform::ViewController>& shown,
                                  const std::shared_ptr<Product>& product) {
    if (auto page = std::dynamic_pointer_cast<HVProductDetailVC_iphone>(shown))
        page->setProduct(product);
    if (auto details = std::dynamic_pointer_cast<HVDetailsVC_iphone>(shown))
        details->setDescriptionText(
            HVUtils::stringByStrippingHTML(product->getStringAttributeForKey("Description")));
    if (auto videos = std::dynamic_pointer_cast<HVVideosVC>(shown))
        videos->setVideos(product->getArrayAttributeForKey("Videos"));
    if (auto images = std::dynamic_pointer_cast<HVProductImageVC>(shown))
        images->setImages(product->getArrayAttributeForKey("Images"));
    if (auto pager = std::dynamic_pointer_cast<HVImagePaging>(shown)) {
        std::vector<std::string> pictures;
        for (const auto& entry : product->getArrayAttributeForKey("Images"))
            if (entry.is_object() && entry.contains("LargeUrl") && entry["LargeUrl"].is_string())
                pictures.push_back(entry["LargeUrl"].get<std::string>());
        pager->initalizeWithImages(pictures, 0);
    }
}

std::optional<GalleryRow> ScreenGallery::renderScene(const platform::SceneRegistry::SceneKey& key) {
    GalleryRow row{key.storyboard, key.identifier, "", "FAILED", "", ""};
    startSceneClock();
    std::shared_ptr<platform::ViewController> controller;
    try {
        controller = platform::SceneRegistry::shared().instantiate(key.storyboard, key.identifier);
    } catch (...) {
        if (!m_options.selects(key.storyboard, key.identifier, ""))
            return std::nullopt;
        row.note = "building " + describe(std::current_exception());
        return row;
    }
    auto shown = controller ? shownScreen(controller) : nullptr;
    row.className = shown ? shown->className() : "";
    if (!m_options.selects(key.storyboard, key.identifier, row.className))
        return std::nullopt;
    if (!controller) {
        row.note = "the scene's factory made nothing";
        return row;
    }
    const bool placeholder = dynamic_cast<HVPlaceholderVC*>(shown.get()) != nullptr;
    if (m_options.listOnly) {
        row.state = placeholder ? "placeholder" : "built";
        return row;
    }

    // The product page shows the product its caller fetched: fetch one as the search screen would.
    // Its media tabs and the image pager get that product's content as the page hands it over.
    auto page = std::dynamic_pointer_cast<HVProductDetailVC_iphone>(shown);
    const bool media = std::dynamic_pointer_cast<HVImagePaging>(shown) ||
                       std::dynamic_pointer_cast<HVDetailsVC_iphone>(shown) ||
                       std::dynamic_pointer_cast<HVVideosVC>(shown) ||
                       std::dynamic_pointer_cast<HVProductImageVC>(shown);
    if ((page && !page->product()) || media) {
        std::shared_ptr<Product> product;
        bool done = false;
        ServiceFacade::sharedInstance()->getProduct(
            m_options.productId,
            [&](const std::shared_ptr<Product>& answer, const platform::HttpResponse&) {
                product = answer;
                done = true;
            },
            [&](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
                done = true;
            });
        platform::RunLoop::main().runUntil([&] { return done; }, 10.0);
        if (product)
            handProductTo(shown, product);
    }
    // A pre-order's details show the pre-order the list hands them: the member's first pick-up.
    if (auto details = std::dynamic_pointer_cast<HVPreorderDetailsVC_iphone>(shown);
        details && !details->selectedPreorder()) {
        bool done = false;
        ServiceFacade::sharedInstance()->getNewPreOrdersWithParameters(
            platform::Json::object(),
            [&](const std::vector<std::shared_ptr<Preorder>>& preorders, const platform::HttpResponse&) {
                for (const auto& preorder : preorders)
                    if (preorder && preorder->storePickup() && !details->selectedPreorder())
                        details->loadPreorder(preorder);
                if (!details->selectedPreorder() && !preorders.empty())
                    details->loadPreorder(preorders.front());
                done = true;
            },
            [&](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
                done = true;
            });
        platform::RunLoop::main().runUntil([&] { return done; }, 10.0);
    }

    // The electronics search opens on the device categories; the picker shows a device's variants.
    prepareTradeDevices(
        shown, [](const std::function<bool()>& done) { platform::RunLoop::main().runUntil(done, 10.0); });

    // The estimate summary shows a saved quote as the saved trades open it.
    std::function<void()> restore = prepareTradeSummary(
        shown, [](const std::function<bool()>& done) { platform::RunLoop::main().runUntil(done, 10.0); },
        m_options.deviceName);
    struct Restore {
        std::function<void()>& restore;
        ~Restore() {
            if (restore)
                restore();
        }
    } restoreAfterward{restore};

    // The reward product page shows a reward the catalogue fetched.
    prepareRewardProduct(
        shown, [](const std::function<bool()>& done) { platform::RunLoop::main().runUntil(done, 10.0); });

    // The embedded rewards catalogue and the game library's alerts page, filled as their screens do.
    prepareEmbeddedLists(
        shown, [](const std::function<bool()>& done) { platform::RunLoop::main().runUntil(done, 10.0); });

    // The store details show the store the locator hands them: the nearest to the sample world's
    // first store, as the locator lists it.
    if (auto details = std::dynamic_pointer_cast<HVStoreDetailVC_iphone>(shown);
        details && !details->store()) {
        bool done = false;
        ServiceFacade::sharedInstance()->getStoresByLatitude(
            "44.000000", "-122.000000", 1,
            [&](const std::vector<std::shared_ptr<Store>>& stores, const platform::HttpResponse&) {
                if (!stores.empty())
                    details->setStore(stores.front());
                done = true;
            },
            [&](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
                done = true;
            });
        platform::RunLoop::main().runUntil([&] { return done; }, 10.0);
    }

    // The pick-up list shows the stores near the device that have the product, as the product page
    // hands them over.
    if (auto list = std::dynamic_pointer_cast<HVStoreListLinking>(shown))
        fillStoreList(*list);

    std::string where;
    try {
        controller->view();
        where = host(controller, shown, key.storyboard);
        // The first frame of the scene: laid out now, as the window would before drawing it, so
        // that what its layout starts (cells rising into view) runs while the scene settles rather
        // than begin in the picture itself.
        m_window->layoutIfNeeded();
        // The search screen shows a page of results, as after a search from the home screen.
        if (auto search = dynamic_cast<HVSearchPerforming*>(shown.get()); search && m_options.searchResults)
            search->performSearchWithSearchTerm(m_options.searchTerm, "", {}, false);
        // The consoles search opens on the roll-ups, as the hub hands them over.
        if (auto conacc = std::dynamic_pointer_cast<HVTradeCenterConAccSearchVC_iphone>(shown)) {
            std::optional<platform::Json> rollups;
            ServiceFacade::sharedInstance()->getTCPlatformRollupsOnSuccess(
                [&](const platform::Json& answer, const platform::HttpResponse&) { rollups = answer; },
                [&](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
                    rollups = platform::Json::array();
                });
            platform::RunLoop::main().runUntil([&] { return rollups.has_value(); }, 10.0);
            conacc->consolesSelected(rollups.value_or(platform::Json::array()));
        }
        // The hub as the landing's cross-fade opens it: its picture springs in, and on a first visit
        // the tutorial comes over it.
        if (auto hub = std::dynamic_pointer_cast<HVTradeCenterMainVC_iphone>(shown)) {
            platform::UserDefaults::standard().setBool(!m_options.firstVisit,
                                                       HVTradeCenterMainVC_iphone::kHideTutorialKey);
            hub->segueFinished();
        }
        // The games search shows the games of a sample series, as after a typed search.
        if (auto games = std::dynamic_pointer_cast<HVTradeCenterGameSearchVC_iphone>(shown);
            games && m_options.searchResults)
            games->performSearchWithSearchTerm(std::string(kGamesGalleryTerm));
        settle(kSceneSeconds + extraSceneSeconds(shown->className()));
    } catch (...) {
        row.note = "showing " + describe(std::current_exception());
        unhost();
        return row;
    }
    if (!controller->isViewLoaded()) {
        row.note = "no view";
        unhost();
        return row;
    }
    const std::string file = fileNameFor(key.storyboard, key.identifier);
    bool written = false;
    try {
        written = writeWindow(m_options.outputFolder / file);
    } catch (...) {
        row.note = "drawing " + describe(std::current_exception());
    }
    if (written) {
        row.state = placeholder ? "placeholder" : "built";
        row.picture = file;
        row.note = where;
        if (auto alert = alertNote(); !alert.empty())
            row.note += ", " + alert;
        if (m_timedOut)
            row.note += ", still waiting for the services";
    } else if (row.note.empty()) {
        row.note = "the picture could not be written";
    }
    try {
        unhost();
    } catch (...) {
        row.state = "FAILED";
        row.note = "closing " + describe(std::current_exception());
    }
    return row;
}

std::vector<GalleryRow> ScreenGallery::renderScenes() {
    std::vector<GalleryRow> rows;
    for (const auto& key : platform::SceneRegistry::shared().scenes())
        if (auto row = renderScene(key))
            rows.push_back(std::move(*row));
    return rows;
}

std::optional<GalleryRow> ScreenGallery::renderNib(const std::string& name) {
    GalleryRow row{"(nib)", name, "", "FAILED", "", ""};
    std::shared_ptr<platform::View> view;
    try {
        view = platform::SceneRegistry::shared().loadNib(name, nullptr);
    } catch (...) {
        if (!m_options.selects("(nib)", name, ""))
            return std::nullopt;
        row.note = "building " + describe(std::current_exception());
        return row;
    }
    row.className = view ? view->className() : "";
    if (!m_options.selects("(nib)", name, row.className))
        return std::nullopt;
    if (!view) {
        row.note = "the nib's factory made nothing";
        return row;
    }
    if (m_options.listOnly) {
        row.state = "nib";
        return row;
    }
    // A nib without a size of its own fills the screen; a smaller one is drawn with a margin round it.
    const platform::Rect screen = m_window->bounds();
    if (view->frame().size.isEmpty())
        view->setFrame(screen);
    const platform::Size size = view->frame().size;
    const bool fills = size.width >= screen.width() && size.height >= screen.height();
    const double margin = fills ? 0 : kNibMargin;
    auto backdrop = std::make_shared<platform::View>(
        platform::Rect(0, 0, size.width + 2 * margin, size.height + 2 * margin));
    backdrop->setBackgroundColor(platform::Color::whiteColor());
    view->setFrame(platform::Rect(margin, margin, size.width, size.height));
    const std::string file = fileNameFor("nib", name);
    try {
        backdrop->addSubview(view);
        backdrop->layoutIfNeeded();
        if (platform::ViewRenderer::writePng(*backdrop, m_options.outputFolder / file, m_options.scale)) {
            row.state = "nib";
            row.picture = file;
        } else {
            row.note = "the picture could not be written";
        }
    } catch (...) {
        row.note = "drawing " + describe(std::current_exception());
    }
    return row;
}

std::vector<GalleryRow> ScreenGallery::renderNibs() {
    std::vector<GalleryRow> rows;
    for (const auto& name : platform::SceneRegistry::shared().nibNames())
        if (auto row = renderNib(name))
            rows.push_back(std::move(*row));
    return rows;
}

} // namespace gallery
