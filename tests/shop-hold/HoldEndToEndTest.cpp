// End to end: the program's wiring and the application delegate launch headless against the local
// sample services; a product and a store come from their answers, a guest fills in the hold form
// on the Home tab's stack, and the hold reaches REQUEST SUBMITTED with what the services received
// read back from them. The services' own checks refuse holds they could not honour.
#include "HoldTestSupport.h"
#include "shell/SampleServicesLaunch.h"

#include "shell/HVNavigationController.h"
#include "shell/HVTabBarController_iphone.h"

#include "core/service/ServiceFacade.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "support/SampleServicesFacade.h"
#include "support/SampleServicesRequest.h"

namespace {

using platform::RunLoop;

platform::Json lastHold(const testsupport::SampleServices& services) {
    platform::HttpRequest request;
    request.url = services.origin() + "/__sample-services/holds/last";
    return testsupport::askSampleServices(services, std::move(request));
}

class HoldEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        launcher = std::make_shared<platform::RecordingLauncher>();
        platform::URLOpener::shared().setLauncher(launcher);
    }
    void TearDown() override {
        HVActivityIndicator::sharedInstance()->removeActivityIndicator();
        platform::Keyboard::shared().reset();
        platform::URLOpener::shared().setLauncher(nullptr);
    }

    // The program launched and configured, with a product and a store from the services.
    bool start() {
        EXPECT_TRUE(program.started()) << program.services.failure();
        if (!program.started())
            return false;
        program.configure();
        registerStoreViewsScenes();
        registerShopScenes();
        EXPECT_TRUE(program.launch());
        EXPECT_TRUE(RunLoop::main().runUntil(
            [] { return platform::UserDefaults::standard().arrayForKey("MessagesFilters").has_value(); },
            30.0))
            << "the configuration did not arrive";
        RunLoop::main().advance(1.0);
        auto facade = ServiceFacade::sharedInstance();
        auto fetched = testsupport::askProduct(*facade, "COM-10000");
        fetched.waitForAnswer(60.0);
        product = fetched.value().value_or(nullptr);
        testsupport::AwaitedAnswer<std::vector<std::shared_ptr<Store>>> nearby;
        facade->getStoresByLatitude("44.5", "-122.5", 1, nearby.onSuccess(), nearby.onFailure());
        nearby.waitForAnswer(60.0);
        if (nearby.value() && !nearby.value()->empty())
            store = nearby.value()->front();
        EXPECT_TRUE(product && store);
        return product && store && !product->productsVariant().empty();
    }

    // The hold screen pushed on the Home tab's stack, as the product page pushes it.
    std::shared_ptr<HVHOPSVC_iphone> push(const std::shared_ptr<Store>& holdStore, int condition) {
        auto tabs = HVUtilsUI::getRootTabBarController();
        home = tabs ? std::dynamic_pointer_cast<platform::NavigationController>(tabs->viewControllers().at(0))
                    : nullptr;
        if (!home)
            return nullptr;
        auto screen = HVHOPSVC_iphone::initWithStore(holdStore, product, condition);
        home->pushViewController(screen, false);
        RunLoop::main().advance(1.0);
        return screen;
    }

    void fillAndContinue(HVHOPSVC_iphone& screen) {
        for (const auto& [field, text] :
             std::vector<std::pair<std::shared_ptr<platform::TextField>, std::string>>{
                 {screen.firstNameTextField(), "Sam"},
                 {screen.lastNameTextField(), "Ferro"},
                 {screen.emailTextField(), "sam.ferro@example.com"},
                 {screen.phoneNumberTextField(), "5415550188"}})
            field->setText(text);
        screen.onContinueAction();
        RunLoop::main().advance(1.0);
    }

    // Sends from the summary and waits for the outcome.
    void send(HVHOPSVC_iphone& screen) {
        screen.onFinishedAction();
        RunLoop::main().runUntil([] { return !HVActivityIndicator::sharedInstance()->isActive(); }, 60.0);
        RunLoop::main().advance(0.5);
    }

    shelltest::SampleServicesLaunch program{{"--enable-control"}};
    std::shared_ptr<platform::RecordingLauncher> launcher;
    std::shared_ptr<Product> product;
    std::shared_ptr<Store> store;
    std::shared_ptr<platform::NavigationController> home;
};

// One launch of the program for both: the services' own checks first (the accepted hold among them
// is then replaced by the screen's), then the screen's hold and what the services received.
TEST_F(HoldEndToEndTest, TheServicesRefuseWhatTheyCouldNotHonourAndTheScreensHoldReachesThem) {
    ASSERT_TRUE(start());
    const std::string sku = product->productsVariant().front()->variantSKU();
    const long long number = std::stoll(store->storeId());
    struct Case {
        const char* name;
        platform::Json change;
    };
    const std::vector<Case> cases = {
        {"accepted", platform::Json::object()},
        {"no SKU", {{"SKU", ""}}},
        {"unknown store", {{"StoreNumbers", platform::Json::array({99999})}}},
        {"two stores", {{"StoreNumbers", platform::Json::array({number, number})}}},
        {"e-mail without text after its @", {{"EmailAddress", "sam@"}}},
        {"phone of nine digits", {{"PhoneNumber", "541555018"}}},
        {"phone with letters", {{"PhoneNumber", "54155501ab"}}},
    };
    auto facade = ServiceFacade::sharedInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Json hold = {{"SKU", sku},
                               {"EmailAddress", "sam.ferro@example.com"},
                               {"FirstName", "Sam"},
                               {"LastName", "Ferro"},
                               {"PhoneNumber", "5415550188"},
                               {"Quantity", 1},
                               {"StoreNumbers", platform::Json::array({number})}};
        hold.update(c.change);
        std::optional<bool> accepted;
        facade->holdProduct(
            hold, [&](const platform::Json&, const platform::HttpResponse&) { accepted = true; },
            [&](const auto&, const auto&) { accepted = false; });
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return accepted.has_value(); }, 60.0));
        EXPECT_EQ(*accepted, c.change.empty());
    }

    // Through the screen, a store the services do not know leaves the customer on the summary.
    auto unknown = holdtest::riversideStore();
    unknown->setStoreId("99999");
    auto refused = push(unknown, static_cast<int>(product->productsVariant().front()->variantCondition()));
    ASSERT_TRUE(refused);
    fillAndContinue(*refused);
    ASSERT_TRUE(refused->confirmInformationOpen());
    send(*refused);
    EXPECT_TRUE(refused->confirmInformationOpen());
    EXPECT_FALSE(refused->buttonPressed());

    RunLoop::main().advance(3.0); // the toast goes
    home->popViewControllerAnimated(false);
    RunLoop::main().advance(1.0);

    const auto variant = product->productsVariant().front();
    const int condition = static_cast<int>(variant->variantCondition());
    auto screen = push(store, condition);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->firstNameTextField()->text(), "") << "a guest starts from an empty form";
    fillAndContinue(*screen);
    ASSERT_TRUE(screen->confirmInformationOpen())
        << (platform::AlertView::visibleAlert() ? platform::AlertView::visibleAlert()->message() : "");
    send(*screen);

    ASSERT_TRUE(screen->requestSentOpen());
    EXPECT_EQ(screen->title(), "REQUEST SUBMITTED");
    if (auto navigation = std::dynamic_pointer_cast<HVNavigationController>(home))
        if (navigation->currBackView())
            EXPECT_TRUE(navigation->currBackView()->isHidden());

    const auto received = lastHold(program.services);
    ASSERT_TRUE(received.is_object()) << received.dump();
    EXPECT_EQ(received["SKU"], variant->variantSKU());
    EXPECT_EQ(received["StoreNumbers"], platform::Json::array({std::stoll(store->storeId())}));
    EXPECT_EQ(received["Quantity"], 1);
    EXPECT_EQ(received["PhoneNumber"], "5415550188");
    EXPECT_EQ(received["EmailAddress"], "sam.ferro@example.com");
}

} // namespace
