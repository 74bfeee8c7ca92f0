// End to end against the sample services: the Shop tab's electronics row, and a product's code
// drawn as a Code 128 picture and shown to the scanner.
#include "shop-search/SearchTestSupport.h"

#include "shop/HVShopTVC_iphone.h"
#include "shop/HVZXingScannerVC.h"

#include "platform/services/BarcodeWriter.h"
#include "platform/services/PermissionStore.h"
#include "platform/services/ScriptedFrameSource.h"

namespace {

using namespace searchtest;

// Clears the scripted camera and the camera permission that the scanning test sets, so later tests
// start with no frame source and an undetermined permission.
class ShopEntryEndToEndTest : public SearchFixture {
public:
    void TearDown() override {
        HVZXingScannerVC::setFrameSource(nullptr);
        platform::PermissionStore::shared().setStatus(platform::PermissionKind::Camera,
                                                      platform::AuthorizationStatus::NotDetermined);
        SearchFixture::TearDown();
    }
};

TEST_F(ShopEntryEndToEndTest, TheElectronicsRowListsOnlyElectronics) {
    ASSERT_TRUE(useSampleServices()) << failure();
    auto menu = HVShopTVC_iphone::create();
    navigation = HVNavigationController::create(menu);
    platform::ViewController::setRootViewController(*shell->window, navigation);
    advance(2);
    // The test expects row 5 of section 0 to lead to a search filtered by platform-electronics;
    // the screen is reached only through the navigation stack.
    menu->shopTableView()->userSelectRowAtIndexPath({0, 5});
    // Polls until the top of the stack is a search screen showing products; assigning screen
    // inside the check lets the lines below use it.
    ASSERT_TRUE(waitFor([&] {
        screen = std::dynamic_pointer_cast<HVSearchVC_iphone>(navigation->topViewController());
        return screen && screen->showingProducts();
    }));
    EXPECT_EQ(screen->title(), "SHOP");
    EXPECT_EQ(screen->searchValues().value("filter", ""), "platform-electronics");
    ASSERT_FALSE(screen->productCellArray().empty());
    for (const auto& product : screen->productCellArray()) {
        const auto platforms = product->platforms();
        // The filter id and the platform code a product lists are different strings, so each
        // product is checked for ELECT among its platforms.
        EXPECT_NE(std::find(platforms.begin(), platforms.end(), "ELECT"), platforms.end()) << product->name();
    }
}

TEST_F(ShopEntryEndToEndTest, AScannedProductCodeFindsItsProduct) {
    ASSERT_TRUE(useSampleServices()) << failure();
    // A sample product's code, from a search answer.
    openSearch();
    screen->performSearchWithSearchTerm("Tides", "", {}, false);
    ASSERT_TRUE(waitFor([&] { return screen->showingProducts(); }));
    ASSERT_FALSE(screen->productCellArray().empty());
    const std::string wanted = screen->productCellArray().front()->name();
    // The product is fetched by its search id with a COM- prefix, and the code is taken from the
    // answer's first variant.
    auto fetched = testsupport::askProduct(*ServiceFacade::sharedInstance(),
                                           "COM-" + screen->productCellArray().front()->productID());
    ASSERT_TRUE(waitFor([&] { return fetched.answered(); }));
    std::string code;
    if (fetched.succeeded())
        code = (*fetched.value())->attributes()["Variants"][0].value("Upc", "");
    // A failed or code-less fetch leaves code empty, which stops the test here before the scanner
    // opens.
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
    // Dark modules become luminance 0 and light ones 255, pushed row by row, so the buffer is
    // width times height long in row-major order.
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            frame.luminance.push_back(matrix->get(x, y) ? 0 : 255);
    camera->push(frame);
    ASSERT_TRUE(waitFor([&] { return screen->showingProducts(); }));
    // Only the product whose name was noted before scanning may come back.
    ASSERT_EQ(screen->productCellArray().size(), 1u);
    EXPECT_EQ(screen->productCellArray().front()->name(), wanted);
}

} // namespace
