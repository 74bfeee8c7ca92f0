// End to end against the sample services: the Shop tab's electronics row, and a product's code
// drawn as a Code 128 picture and shown to the scanner.
#include "shop-search/SearchTestSupport.h"

#include "shop/HVShopTVC_iphone.h"
#include "shop/HVZXingScannerVC.h"

#include "platform/foundation/Bundle.h"
#include "platform/net/CurlTransport.h"
#include "platform/services/BarcodeWriter.h"
#include "platform/services/PermissionStore.h"
#include "platform/services/ScriptedFrameSource.h"
#include "support/SampleServices.h"

namespace {

using namespace searchtest;

class ShopEntryEndToEndTest : public SearchFixture {
public:
    void TearDown() override {
        HVZXingScannerVC::setFrameSource(nullptr);
        platform::PermissionStore::shared().setStatus(platform::PermissionKind::Camera,
                                                      platform::AuthorizationStatus::NotDetermined);
        Product::setWebHost("www.vantorra.com");
        SearchFixture::TearDown();
    }
    bool useSampleServices() {
        if (!services.started())
            return false;
        const std::string& origin = services.origin();
        Product::setWebHost(origin.substr(origin.find("://") + 3));
        auto settings = options();
        platform::CurlTransport::Options curl;
        curl.extraCAFile = services.caCertificate();
        settings.services.transport = std::make_shared<platform::CurlTransport>(curl);
        settings.bundle =
            std::make_shared<platform::Bundle>(services.resourcesFolder(), services.overlayFolder());
        auto live = ServiceFacade::resetSharedInstanceForTesting(settings);
        live->setProtocolDefinition("HVRestProtocol", "production");
        return true;
    }
    bool waitFor(const std::function<bool()>& condition, double seconds = 30.0) {
        const bool met = platform::RunLoop::main().runUntil(
            [&] {
                advance(0.02);
                return condition();
            },
            seconds);
        advance(0.5);
        return met;
    }
    testsupport::SampleServices services;
};

TEST_F(ShopEntryEndToEndTest, TheElectronicsRowListsOnlyElectronics) {
    ASSERT_TRUE(useSampleServices()) << services.failure();
    auto menu = HVShopTVC_iphone::create();
    navigation = HVNavigationController::create(menu);
    platform::ViewController::setRootViewController(*shell->window, navigation);
    advance(2);
    menu->shopTableView()->userSelectRowAtIndexPath({0, 5});
    ASSERT_TRUE(waitFor([&] {
        screen = std::dynamic_pointer_cast<HVSearchVC_iphone>(navigation->topViewController());
        return screen && screen->showingProducts();
    }));
    EXPECT_EQ(screen->title(), "SHOP");
    EXPECT_EQ(screen->searchValues().value("filter", ""), "platform-electronics");
    ASSERT_FALSE(screen->productCellArray().empty());
    for (const auto& product : screen->productCellArray()) {
        const auto platforms = product->platforms();
        EXPECT_NE(std::find(platforms.begin(), platforms.end(), "ELECT"), platforms.end()) << product->name();
    }
}

TEST_F(ShopEntryEndToEndTest, AScannedProductCodeFindsItsProduct) {
    ASSERT_TRUE(useSampleServices()) << services.failure();
    // A sample product's code, from a search answer.
    openSearch();
    screen->performSearchWithSearchTerm("Tides", "", {}, false);
    ASSERT_TRUE(waitFor([&] { return screen->showingProducts(); }));
    ASSERT_FALSE(screen->productCellArray().empty());
    const std::string wanted = screen->productCellArray().front()->name();
    bool done = false;
    std::string code;
    ServiceFacade::sharedInstance()->getProduct(
        "COM-" + screen->productCellArray().front()->productID(),
        [&](const std::shared_ptr<Product>& product, const platform::HttpResponse&) {
            code = product->attributes()["Variants"][0].value("Upc", "");
            done = true;
        },
        [&](const auto&, const auto&) { done = true; });
    ASSERT_TRUE(waitFor([&] { return done; }));
    ASSERT_FALSE(code.empty());

    auto camera = std::make_shared<platform::ScriptedFrameSource>();
    HVZXingScannerVC::setFrameSource(camera);
    platform::PermissionStore::shared().setStatus(platform::PermissionKind::Camera,
                                                  platform::AuthorizationStatus::Authorized);
    openSearch();
    screen->onBarcodePicker();
    ASSERT_TRUE(waitFor([&] { return camera->isRunning(); }, 5));
    auto matrix = platform::BarcodeWriter::encode(code, platform::BarcodeFormat::Code128, 480, 160, 20);
    ASSERT_TRUE(matrix);
    platform::CameraFrame frame;
    frame.width = matrix->width();
    frame.height = matrix->height();
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            frame.luminance.push_back(matrix->get(x, y) ? 0 : 255);
    camera->push(frame);
    ASSERT_TRUE(waitFor([&] { return screen->showingProducts(); }));
    ASSERT_EQ(screen->productCellArray().size(), 1u);
    EXPECT_EQ(screen->productCellArray().front()->name(), wanted);
}

} // namespace
