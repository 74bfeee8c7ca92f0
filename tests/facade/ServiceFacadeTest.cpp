#include "FacadeTestSupport.h"

#include "core/model/CartItem.h"
#include "core/model/Product.h"
#include "core/model/Session.h"
#include "core/service/PersistentCache.h"
#include "core/service/Profile.h"
#include "core/service/User.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/DispatchQueue.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <thread>

namespace {

using facadetest::FacadeFixture;
using facadetest::NotificationRecorder;
using platform::FakeTransport;
using platform::RunLoop;

std::shared_ptr<CartItem> cartLine(const std::string& productID, int quantity) {
    auto product = std::make_shared<Product>();
    product->setProductID(productID);
    auto item = std::make_shared<CartItem>();
    item->setProduct(product);
    item->setQuantity(quantity);
    return item;
}

class ServiceFacadeTest : public FacadeFixture {};

TEST_F(ServiceFacadeTest, StartUpLoadsTheAnalyticsQueueBeforeTheUserAndTheCart) {
    std::vector<std::string> steps;
    auto placeholderRequested = [&] { return !transport->requestsMatching("no_image_b.jpg").empty(); };
    hooks.loadEventQueueFromDisk = [&] {
        auto facade = ServiceFacade::existingInstance();
        ASSERT_TRUE(facade) << "the facade exists before it loads anything";
        steps.push_back(facade->user() ? "queue after user" : "queue");
        EXPECT_FALSE(placeholderRequested());
    };
    auto facade = ServiceFacade::resetSharedInstanceForTesting(options());
    EXPECT_EQ(steps, (std::vector<std::string>{"queue"}));
    ASSERT_TRUE(facade->user());
    EXPECT_FALSE(facade->user()->isSignedIn());
    EXPECT_EQ(facade->accessToken(), "");
    EXPECT_EQ(facade->getCartItemCount(), 0);
    EXPECT_TRUE(placeholderRequested()) << "the placeholder download starts with the facade";
}

TEST_F(ServiceFacadeTest, ThePlaceholderIsRequestedAfterTheSavedUserIsRestored) {
    ASSERT_TRUE(signIn(*startFacade()));
    transport->clearRequests();
    std::vector<bool> requestedAtSignIn;
    auto token = platform::NotificationCenter::defaultCenter().addObserver("user.onSignIn", [&] {
        requestedAtSignIn.push_back(!transport->requestsMatching("no_image_b.jpg").empty());
    });
    auto facade = ServiceFacade::resetSharedInstanceForTesting(options());
    ASSERT_TRUE(facade->isSignedIn());
    EXPECT_EQ(requestedAtSignIn, std::vector<bool>{false});
    EXPECT_EQ(transport->requestsMatching("no_image_b.jpg").size(), 1u);
}

TEST_F(ServiceFacadeTest, SignInPostsUserInfoThenSignInThenCallsSuccessWithTheNewUser) {
    auto facade = startFacade();
    scriptSignIn();
    facade->setUserName("Robin@Example.com", facadetest::kPassword);
    NotificationRecorder recorder({"updateuserinfo", "user.onSignIn"});
    std::shared_ptr<User> received;
    facade->getUserInformationOnSuccess(
        [&](const std::shared_ptr<User>& user, const platform::HttpResponse& response) {
            EXPECT_TRUE(platform::isMainThread());
            EXPECT_EQ(response.statusCode, 200);
            received = user;
            recorder.record("success");
        },
        [&](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
            ADD_FAILURE() << "sign-in failed";
        });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return received != nullptr; }));

    auto entries = recorder.entries();
    ASSERT_GE(entries.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(entries.begin(), entries.begin() + 3),
              (std::vector<std::string>{"updateuserinfo", "user.onSignIn", "success"}));
    EXPECT_EQ(received, facade->user());
    EXPECT_EQ(received->userType(), User::kPro);
    EXPECT_EQ(received->displayName(), "Robin Okafor");
    const std::string token = platform::text::base64Encode(std::string(facadetest::kTokenHeaderValue));
    EXPECT_EQ(facade->accessToken(), token);
    EXPECT_EQ(received->session()->accessToken(), token);
    EXPECT_FALSE(facade->hasPassword()) << "the password is dropped once sign-in completes";

    auto request = transport->requestsMatching("user/information");
    ASSERT_EQ(request.size(), 1u);
    EXPECT_EQ(request[0].headers.get("x-device"), "DEVICE-UUID-1");
    EXPECT_TRUE(request[0].headers.get("Authorization")->starts_with("Basic "));
    settle();
}

TEST_F(ServiceFacadeTest, SignInFailuresLeaveTheGuestAndTheCredentials) {
    struct Case {
        const char* name;
        FakeTransport::Reply reply;
    };
    const std::vector<Case> cases = {
        {"wrong password", FakeTransport::Reply::json(R"({"Message":"no"})", 401)},
        {"answer without a token", FakeTransport::Reply::json(facadetest::signInAnswer())},
        {"empty token", FakeTransport::Reply::json(facadetest::signInAnswer()).header("X-Access-Token", "")},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto facade = startFacade();
        transport->removeAllRules();
        transport->on("GET", "user/information", test.reply);
        facade->setUserName("robin@example.com", facadetest::kPassword);
        NotificationRecorder recorder({"user.onSignIn", "updateuserinfo"});
        bool failed = false;
        facade->getUserInformationOnSuccess(
            [&](const std::shared_ptr<User>&, const platform::HttpResponse&) {
                ADD_FAILURE() << "succeeded";
            },
            [&](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
                failed = true;
            });
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return failed; }));
        EXPECT_FALSE(facade->user()->isSignedIn());
        EXPECT_EQ(facade->accessToken(), "");
        EXPECT_TRUE(facade->hasPassword());
        EXPECT_TRUE(recorder.entries().empty());
    }
}

TEST_F(ServiceFacadeTest, ARestartRestoresTheUserTheTokenAndTheCart) {
    auto facade = startFacade();
    ASSERT_TRUE(signIn(*facade));
    facade->addCartItemToCart(cartLine("P-1", 2));
    settle();
    const std::string token = facade->accessToken();
    facade.reset();

    NotificationRecorder recorder({"user.onSignIn", "user.oncreditupdate"});
    auto restarted = startFacade();
    EXPECT_EQ(recorder.entries(), (std::vector<std::string>{"user.onSignIn", "user.oncreditupdate"}));
    ASSERT_TRUE(restarted->user()->isSignedIn());
    EXPECT_EQ(restarted->user()->displayName(), "Robin Okafor");
    EXPECT_EQ(restarted->user()->uniqueID(), "open-id-1");
    EXPECT_EQ(restarted->user()->accountNumber(), "LR0012345678");
    EXPECT_EQ(restarted->accessToken(), token);
    ASSERT_EQ(restarted->getUserCart().size(), 1u);
    EXPECT_EQ(restarted->getCartItemCount(), 2);
    EXPECT_EQ(restarted->getUserCart()[0]->product()->productID(), "P-1");
}

TEST_F(ServiceFacadeTest, ARestartAfterTheSavedSignInLapsedComesUpAsAGuest) {
    auto facade = startFacade();
    ASSERT_TRUE(signIn(*facade));
    settle();
    facade->userCache()->stopEviction();
    facade.reset();
    testsupport::virtualClock()->advanceBy(Cache::kDefaultTimeToLive + 1);
    NotificationRecorder recorder({"user.onSignIn", "user.oncreditupdate"});
    ASSERT_TRUE(m_secrets->load(Session::kAccessTokenSecretKey)) << "the token the lapsed sign-in left";
    auto restarted = startFacade();
    EXPECT_FALSE(restarted->user()->isSignedIn());
    EXPECT_EQ(restarted->accessToken(), "");
    EXPECT_TRUE(recorder.entries().empty());
    EXPECT_FALSE(m_secrets->load(Session::kAccessTokenSecretKey)) << "cleared as a sign-out clears it";
}

TEST_F(ServiceFacadeTest, ADeleteOrAnAnalyticsBatchAnsweredWithoutABodyGoesThrough) {
    struct Case {
        const char* name;
        FakeTransport::Reply reply;
        bool succeeds;
    };
    const std::vector<Case> cases = {
        {"no content", FakeTransport::Reply::status(204), true},
        {"empty", FakeTransport::Reply::json(""), true},
        {"blank", FakeTransport::Reply::json(" \r\n"), true},
        {"not JSON", FakeTransport::Reply::json("<html></html>"), false},
    };
    using Send = std::function<void(ServiceFacade&, ServiceFacade::JsonSuccess, RESTFailure)>;
    const std::vector<std::pair<const char*, Send>> requests = {
        {"game-library delete",
         [](ServiceFacade& facade, ServiceFacade::JsonSuccess success, RESTFailure failure) {
             facade.gameLibraryDeleteItem("P-1", "currentlyown", std::move(success), std::move(failure));
         }},
        {"analytics batch",
         [](ServiceFacade& facade, ServiceFacade::JsonSuccess success, RESTFailure failure) {
             facade.sendAnalyticsEvent(platform::Json::array({{{"event", "ti.start"}}}), std::move(success),
                                       std::move(failure));
         }},
    };
    auto facade = startFacade();
    for (const auto& c : cases) {
        for (const auto& [request, send] : requests) {
            SCOPED_TRACE(std::string(c.name) + ", " + request);
            transport->removeAllRules();
            transport->on("DELETE", "library/", c.reply);
            transport->on("POST", "analytics/events", c.reply);
            std::optional<bool> succeeded;
            platform::Json answer;
            send(
                *facade,
                [&](const platform::Json& json, const platform::HttpResponse&) {
                    answer = json;
                    succeeded = true;
                },
                [&](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
                    succeeded = false;
                });
            ASSERT_TRUE(RunLoop::main().runUntil([&] { return succeeded.has_value(); }));
            EXPECT_EQ(*succeeded, c.succeeds);
            if (c.succeeds)
                EXPECT_EQ(answer, platform::Json::object());
        }
    }
}

TEST_F(ServiceFacadeTest, ASavedGuestIsRestoredWithoutNotifications) {
    auto facade = startFacade();
    facade->saveUser();
    facade.reset();
    NotificationRecorder recorder({"user.onSignIn", "user.oncreditupdate"});
    auto restarted = startFacade();
    EXPECT_FALSE(restarted->user()->isSignedIn());
    EXPECT_TRUE(recorder.entries().empty());
}

TEST_F(ServiceFacadeTest, SignOutKeepsTheCartAndClearsTheUserAndTheSecrets) {
    auto facade = startFacade();
    ASSERT_TRUE(signIn(*facade));
    facade->addCartItemToCart(cartLine("P-1", 1));
    settle();
    NotificationRecorder recorder({"user.onSignOut"});
    facade->signOut();

    EXPECT_EQ(recorder.entries(), std::vector<std::string>{"user.onSignOut"});
    EXPECT_FALSE(facade->user()->isSignedIn());
    EXPECT_EQ(facade->accessToken(), "");
    EXPECT_FALSE(facade->hasPassword());
    EXPECT_FALSE(m_secrets->load(Session::kAccessTokenSecretKey));
    EXPECT_EQ(facade->getCartItemCount(), 1);
    // The emptied cache is written on a background queue.
    ASSERT_TRUE(RunLoop::main().runUntil([&] {
        auto stored = PersistentCache::initWithName(ServiceFacade::kUserCacheName);
        stored->stopEviction();
        return stored->isEmpty();
    }));
    facade.reset();
    auto restarted = startFacade();
    EXPECT_FALSE(restarted->user()->isSignedIn());
    EXPECT_EQ(restarted->getCartItemCount(), 1);
}

// Requests are built on other threads while the main thread signs out: they must always find a
// user, and the store-credit request sends a card number only when the customer has one.
TEST_F(ServiceFacadeTest, AUserIsThereWhileTheCustomerSignsOut) {
    auto facade = startFacade();
    transport->on("GET", "user/storecredit", FakeTransport::Reply::json(R"({"Balance":1})"));
    std::atomic<bool> stop{false};
    std::atomic<int> missing{0};
    std::atomic<int> reads{0};
    std::thread reader([&] {
        while (!stop) {
            if (!facade->user())
                ++missing;
            facade->getStoreCreditonSuccess(nullptr, nullptr);
            ++reads;
        }
    });
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(signIn(*facade));
        facade->signOut();
    }
    while (reads < 50)
        std::this_thread::yield();
    stop = true;
    reader.join();
    settle();
    EXPECT_EQ(missing.load(), 0);
    for (const auto& request : transport->requestsMatching("user/storecredit")) {
        const auto card = request.headers.get("x-card-number");
        EXPECT_TRUE(!card || *card == "LR0012345678");
    }
}

TEST_F(ServiceFacadeTest, TheRefreshOfAGuestSendsNothingAndCallsNoCallback) {
    auto facade = startFacade();
    bool called = false;
    facade->updateUserInformation(
        [&](const std::shared_ptr<User>&, const platform::HttpResponse&) { called = true; },
        [&](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
            called = true;
        });
    settle();
    EXPECT_FALSE(called);
    EXPECT_EQ(transport->requestCount(), 0u);
}

TEST_F(ServiceFacadeTest, ThePlainAnswersRefreshTheSignedInUsersPointsOnTheMainThread) {
    auto facade = startFacade();
    ASSERT_TRUE(signIn(*facade));
    settle();
    transport->on(
        "GET", "rewards/card/balance",
        FakeTransport::Reply::json(R"({"Balance":12.5,"Points":{"Lifetime":50000,"Available":300}})"));
    bool done = false;
    facade->getLoyaltyCardBalanceOnSuccess(
        [&](const platform::Json&, const platform::HttpResponse&) { done = true; }, nullptr);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return done; }));
    EXPECT_EQ(facade->user()->lumoraPoints(), 300);
    EXPECT_EQ(facade->user()->lifeTimePoints(), 50000);
}

TEST_F(ServiceFacadeTest, TheUserRefreshRotatesTheTokenButNeverEmptiesIt) {
    auto facade = startFacade();
    ASSERT_TRUE(signIn(*facade));
    settle();
    const std::string signInToken = facade->accessToken();
    struct Case {
        const char* headerValue;
        bool rotates;
    };
    for (const Case& test : {Case{"", false}, Case{"rotated-token", true}}) {
        transport->removeAllRules();
        transport->on("GET", "user/profile",
                      FakeTransport::Reply::json("{}").header("X-Access-Token", test.headerValue));
        bool done = false;
        facade->updateUserInformation(
            [&](const std::shared_ptr<User>&, const platform::HttpResponse&) { done = true; }, nullptr);
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return done; }));
        EXPECT_EQ(facade->accessToken(),
                  test.rotates ? platform::text::base64Encode(std::string(test.headerValue)) : signInToken);
    }
    // The newest token is the one kept for the next start.
    EXPECT_EQ(facade->user()->session()->accessToken(), "cm90YXRlZC10b2tlbg==");
    EXPECT_EQ(m_secrets->load(Session::kAccessTokenSecretKey),
              platform::dataFromString("cm90YXRlZC10b2tlbg=="));
}

// A token that an answer rotates is what the next start sends, whichever answer brought it.
TEST_F(ServiceFacadeTest, ARotatedTokenIsWhatTheNextStartSends) {
    struct Case {
        const char* name;
        const char* method;
        const char* path;
    };
    for (const Case& test : {Case{"the user refresh", "GET", "user/profile"},
                             Case{"another member request", "GET", "rewards/card/balance"}}) {
        SCOPED_TRACE(test.name);
        auto facade = startFacade();
        ASSERT_TRUE(signIn(*facade));
        settle();
        transport->removeAllRules();
        transport->on(
            test.method, test.path,
            FakeTransport::Reply::json(R"({"Balance":1})").header("X-Access-Token", "rotated-token-2"));
        if (std::string(test.path) == "user/profile")
            facade->updateUserInformation(nullptr, nullptr);
        else
            facade->getLoyaltyCardBalanceOnSuccess(nullptr, nullptr);
        settle();
        facade.reset();

        auto restarted = startFacade();
        ASSERT_TRUE(restarted->user()->isSignedIn());
        transport->removeAllRules();
        transport->on("GET", "rewards/card/balance", FakeTransport::Reply::json(R"({"Balance":1})"));
        restarted->getLoyaltyCardBalanceOnSuccess(nullptr, nullptr);
        settle();
        auto sent = transport->requestsMatching("rewards/card/balance");
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back().headers.get("Authorization"), "HV cm90YXRlZC10b2tlbi0y");
        restarted->signOut();
        settle();
    }
}

// A secret store that holds back the first write of the access token made by a request worker
// until the test lets it go (or half a second has passed), so that a sign-out can come while a
// rotated token is being stored.
class HeldTokenWrites : public platform::MemorySecretStore {
public:
    bool save(const std::string& key, const platform::Data& value) override {
        if (key == Session::kAccessTokenSecretKey && !platform::isMainThread()) {
            std::unique_lock lock(m_heldMutex);
            if (!m_entered) {
                m_entered = true;
                m_changed.notify_all();
                m_changed.wait_for(lock, std::chrono::milliseconds(500), [this] { return m_released; });
            }
        }
        return MemorySecretStore::save(key, value);
    }
    bool waitForHeldWrite() {
        std::unique_lock lock(m_heldMutex);
        return m_changed.wait_for(lock, std::chrono::seconds(5), [this] { return m_entered; });
    }
    void release() {
        std::lock_guard lock(m_heldMutex);
        m_released = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_heldMutex;
    std::condition_variable m_changed;
    bool m_entered = false;
    bool m_released = false;
};

// A rotated token still being stored when the customer signs out is not left behind in the store.
TEST_F(ServiceFacadeTest, ASignOutDuringARotationLeavesNoStoredToken) {
    auto held = std::make_shared<HeldTokenWrites>();
    m_secrets = held;
    platform::SecretStore::setShared(held);
    auto facade = startFacade();
    ASSERT_TRUE(signIn(*facade));
    settle();
    transport->removeAllRules();
    transport->on("GET", "rewards/card/balance",
                  FakeTransport::Reply::json(R"({"Balance":1})").header("X-Access-Token", "late-token"));
    facade->getLoyaltyCardBalanceOnSuccess(nullptr, nullptr);
    ASSERT_TRUE(held->waitForHeldWrite());
    facade->signOut();
    held->release();
    settle();
    EXPECT_FALSE(m_secrets->load(Session::kAccessTokenSecretKey));
    EXPECT_EQ(facade->accessToken(), "");
    EXPECT_FALSE(facade->user()->isSignedIn());
}

// The refreshes that the new customer starts while the sign-in answer is applied are sent on the
// member's behalf: a refused one signs the customer out and asks for a new sign-in.
TEST_F(ServiceFacadeTest, ARefusedRefreshOfTheSignInSignsTheMemberOut) {
    auto facade = startFacade();
    transport->on("GET", "rewards/card/balance", FakeTransport::Reply::json("{}", 401));
    NotificationRecorder recorder({"user.onSignIn", "user.onSignOut"});
    ASSERT_TRUE(signIn(*facade));
    settle();
    auto sent = transport->requestsMatching("rewards/card/balance");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].headers.get("Authorization"), "HV c2VydmVyLXRva2VuLTdmM2E5Yw==");
    EXPECT_EQ(recorder.entries(), (std::vector<std::string>{"user.onSignIn", "user.onSignOut"}));
    EXPECT_FALSE(facade->user()->isSignedIn());
    EXPECT_EQ(facade->accessToken(), "");
}

TEST_F(ServiceFacadeTest, TheConfigurationFallsBackToTheDefaultOnTheMainQueue) {
    struct Case {
        const char* name;
        FakeTransport::Reply reply;
    };
    const std::vector<Case> cases = {
        {"server error", FakeTransport::Reply::json(R"({"Message":"down"})", 500)},
        {"transport failure",
         FakeTransport::Reply::failure({.code = platform::NetError::kCannotConnectToHost})},
        {"undecodable answer", FakeTransport::Reply::json("{not json")},
    };
    auto facade = startFacade();
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        transport->removeAllRules();
        transport->on("GET", "app/configuration", test.reply);
        std::optional<platform::Json> received;
        int status = -1;
        facade->getConfigInformationOnSuccess(
            [&](const platform::Json& config, const platform::HttpResponse& response) {
                EXPECT_TRUE(platform::isMainThread());
                received = config;
                status = response.statusCode;
            },
            [&](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
                ADD_FAILURE() << "the configuration never fails";
            });
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return received.has_value(); }));
        EXPECT_TRUE(received->contains("PreOrderSortBy"));
        EXPECT_TRUE(received->contains("MessageCategories"));
        EXPECT_EQ(status, 0) << "an empty response";
    }
}

TEST_F(ServiceFacadeTest, AConfigurationAnswerIsHandedOverOnTheRequestsQueue) {
    auto facade = startFacade();
    transport->on("GET", "app/configuration", FakeTransport::Reply::json(R"({"HomeBanners":[{"Uri":"x"}]})"));
    std::atomic<bool> done = false;
    std::atomic<bool> onMain = true;
    platform::Json received;
    facade->getConfigInformationOnSuccess(
        [&](const platform::Json& config, const platform::HttpResponse&) {
            received = config;
            onMain = platform::isMainThread();
            done = true;
        },
        nullptr);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return done.load(); }));
    EXPECT_FALSE(onMain);
    EXPECT_EQ(received["HomeBanners"][0]["Uri"], "x");
}

TEST_F(ServiceFacadeTest, TheCartCountsQuantitiesAndAnnouncesEveryChangeOnce) {
    std::vector<std::string> cartEvents;
    hooks.addProductToCart = [&](const std::string& productID) { cartEvents.push_back(productID); };
    auto facade = startFacade();
    NotificationRecorder recorder({"Update_Cart_Msg"});
    auto two = cartLine("P-2", 2);
    auto three = cartLine("P-3", 3);

    facade->addCartItemToCart(two);
    facade->addCartItemToCart(three);
    EXPECT_EQ(facade->getCartItemCount(), 5);
    EXPECT_EQ(facade->getUserCart().size(), 2u);

    facade->addCartItemToCart(two);
    EXPECT_EQ(facade->getUserCart().size(), 3u) << "the same line twice is two entries";
    facade->removeCartItemFromCart(two);
    EXPECT_EQ(facade->getUserCart().size(), 1u) << "removing it once removes both";

    facade->removeCartItemFromCart(cartLine("P-9", 1));
    facade->addCartItemToCart(nullptr);
    facade->removeCartItemFromCart(nullptr);
    three->setQuantity(4);
    facade->updateCartQuantityCount();
    EXPECT_EQ(facade->getCartItemCount(), 4);
    facade->clearCart();
    EXPECT_EQ(facade->getCartItemCount(), 0);

    EXPECT_EQ(recorder.count("Update_Cart_Msg"), 7) << "3 adds, 2 removals, 1 quantity change, 1 clear";
    EXPECT_EQ(cartEvents, (std::vector<std::string>{"P-2", "P-3", "P-2"}));
}

TEST_F(ServiceFacadeTest, SavingWritesTheUserCacheThenImagesThenTheQueueThenTheCart) {
    std::vector<std::string> steps;
    hooks.persistEventQueue = [&] {
        const auto& defaults = platform::UserDefaults::standard();
        if (defaults.hasKey(ServiceFacade::kUserCacheName))
            steps.push_back("users");
        if (defaults.hasKey(ImageLoader::kDiskCacheName))
            steps.push_back("images");
        steps.push_back("queue");
        if (defaults.hasKey(ServiceFacade::kUserCartKey))
            steps.push_back("cart");
    };
    auto facade = startFacade();
    facade->savePersistantCache();
    EXPECT_EQ(steps, (std::vector<std::string>{"users", "images", "queue"}));
    EXPECT_TRUE(platform::UserDefaults::standard().hasKey(ServiceFacade::kUserCartKey));
}

TEST_F(ServiceFacadeTest, AStaleAnswerAfterSignOutIsLeftUnapplied) {
    auto facade = startFacade();
    // The credit and saved-trade answers of the sign-in's fan-out wait 2 s of the virtual clock.
    transport->on(
        "GET", "rewards/card/balance",
        FakeTransport::Reply::json(R"({"Balance":99.5})").header("X-Access-Token", "late-token").after(2));
    transport->on("GET", "trade/quotes", FakeTransport::Reply::json("[]").after(2));
    ASSERT_TRUE(signIn(*facade));
    facade->signOut();
    NotificationRecorder recorder({"user.oncreditupdate", "SaveTradesUpdated", "updateuserinfo"});
    RunLoop::main().advance(3);
    settle();
    EXPECT_FALSE(facade->user()->isSignedIn());
    EXPECT_EQ(facade->user()->profile()->credit(), 0);
    EXPECT_EQ(facade->accessToken(), "") << "a late answer gives the guest no token";
    EXPECT_TRUE(recorder.entries().empty());
}

TEST_F(ServiceFacadeTest, TheDataFolderNeverHoldsTheTokenThePasswordOrThePin) {
    auto facade = startFacade();
    ASSERT_TRUE(signIn(*facade));
    settle();
    facade->user()->setPin("4729");
    facade->user()->setSvsNumber("6006491234567890");
    facade->user()->profile()->setCredit(12.5);
    facade->savePersistantCache();
    platform::UserDefaults::standard().synchronize();

    const std::string token = facadetest::kTokenHeaderValue;
    const std::vector<std::string> secrets = {token, platform::text::base64Encode(token),
                                              facadetest::kPassword, "4729", "6006491234567890"};
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dataFolder())) {
        if (!entry.is_regular_file())
            continue;
        ++files;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const auto& secret : secrets)
            EXPECT_EQ(bytes.find(secret), std::string::npos) << secret << " found in " << entry.path();
    }
    EXPECT_GT(files, 0);
    // The values are still there, in the secret store.
    EXPECT_EQ(facade->user()->pin(), "4729");
    EXPECT_EQ(facade->user()->svsNumber(), "6006491234567890");
}

// Two refused answers in flight: the screens' reset runs once, while the customer is still signed
// in (it does its own sign-out after checking that); without screens the facade signs out itself.
TEST_F(ServiceFacadeTest, UnauthorisedAnswersResetTheApplicationOnceWhileTheCustomerIsSignedIn) {
    for (const bool withScreens : {true, false}) {
        SCOPED_TRACE(withScreens ? "with the screens' reset" : "facade alone");
        int screenResets = 0;
        bool signedInAtReset = false;
        hooks = ServiceFacadeHooks{};
        if (withScreens)
            hooks.resetAppState = [&] {
                auto facade = ServiceFacade::existingInstance();
                signedInAtReset = facade->user()->isSignedIn();
                ++screenResets;
                facade->signOut();
            };
        auto facade = startFacade();
        ASSERT_TRUE(signIn(*facade));
        settle();
        transport->on("GET", "rewards/card/balance", FakeTransport::Reply::json("{}", 401));
        NotificationRecorder recorder({"user.onSignOut"});
        transport->clearRequests();
        int callbacks = 0;
        for (int i = 0; i < 2; ++i)
            facade->getLoyaltyCardBalanceOnSuccess(
                [&](const platform::Json&, const platform::HttpResponse&) { ++callbacks; },
                [&](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
                    ++callbacks;
                });
        ASSERT_TRUE(RunLoop::main().runUntil(
            [&] { return transport->requestsMatching("card/balance").size() == 2; }));
        settle();
        EXPECT_FALSE(facade->user()->isSignedIn());
        EXPECT_EQ(facade->accessToken(), "");
        EXPECT_EQ(recorder.count("user.onSignOut"), 1);
        EXPECT_EQ(callbacks, 0);
        EXPECT_EQ(screenResets, withScreens ? 1 : 0);
        EXPECT_EQ(signedInAtReset, withScreens);
        transport->removeAllRules();
        transport->clearRequests();
    }
}

// Without a keyring the token does not outlive the process: the customer saved as signed in comes
// back as a guest, is told so once, keeps the e-mail for the next sign-in and the cart, and
// nothing is sent on their behalf.
TEST_F(ServiceFacadeTest, ARestartThatLostTheTokenComesBackSignedOutWithTheEmailKept) {
    auto facade = startFacade();
    ASSERT_TRUE(signIn(*facade));
    facade->addCartItemToCart(cartLine("P-1", 2));
    settle();
    facade.reset();
    ServiceFacade::clearSharedInstanceForTesting();
    // A new process whose secret store is memory only.
    m_secrets = std::make_shared<platform::MemorySecretStore>();
    platform::SecretStore::setShared(m_secrets);

    NotificationRecorder recorder({"user.onSignIn", "user.oncreditupdate", "user.onSignOut"});
    auto restarted = startFacade();
    EXPECT_EQ(recorder.entries(), std::vector<std::string>{"user.onSignOut"});
    EXPECT_FALSE(restarted->user()->isSignedIn());
    EXPECT_EQ(restarted->user()->userType(), User::kGuest);
    EXPECT_EQ(restarted->user()->email(), "");
    EXPECT_EQ(restarted->accessToken(), "");
    EXPECT_EQ(restarted->userName(), "robin@example.com");
    EXPECT_EQ(restarted->getCartItemCount(), 2);
    EXPECT_TRUE(restarted->takeLapsedSignIn());
    EXPECT_FALSE(restarted->takeLapsedSignIn()) << "asked once";

    // The member's refreshes find a guest: nothing goes out.
    restarted->updateUserInformation(nullptr, nullptr);
    restarted->user()->getUserInformation();
    settle();
    EXPECT_EQ(transport->requestCount(), 0u);

    // The stale customer is gone from the store: the next start is a plain guest start.
    ASSERT_TRUE(RunLoop::main().runUntil([&] {
        auto stored = PersistentCache::initWithName(ServiceFacade::kUserCacheName);
        stored->stopEviction();
        return !stored->objectForKey<User>(ServiceFacade::kUserCacheKey) ||
               !stored->objectForKey<User>(ServiceFacade::kUserCacheKey)->isSignedIn();
    }));
    restarted.reset();
    recorder.clear();
    auto again = startFacade();
    EXPECT_TRUE(recorder.entries().empty());
    EXPECT_FALSE(again->takeLapsedSignIn());
}

// The credentials kept in the secret store come back into the facade, and a sign-in sends them.
TEST_F(ServiceFacadeTest, StoredCredentialsComeBackIntoTheFacadeForTheNextSignIn) {
    auto facade = startFacade();
    facade->setUserName("kept@example.com", "kept-pass");
    facade->loadUserCredentials();
    EXPECT_EQ(facade->userName(), "kept@example.com") << "nothing stored: both stay";
    EXPECT_TRUE(facade->hasPassword());

    facade->setUserName("robin@example.com", facadetest::kPassword);
    facade->saveUserCredentials();
    facade.reset();
    platform::UserDefaults::standard().synchronize();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dataFolder())) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes.find(facadetest::kPassword), std::string::npos) << entry.path();
    }

    auto restarted = startFacade();
    restarted->setUserName("someone@example.com", "other");
    restarted->loadUserCredentials();
    EXPECT_EQ(restarted->userName(), "robin@example.com");
    transport->on("GET", "user/information", FakeTransport::Reply::json("{}", 401));
    bool failed = false;
    restarted->getUserInformationOnSuccess(
        nullptr, [&](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
            failed = true;
        });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return failed; }));
    auto sent = transport->requestsMatching("user/information");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].headers.get("Authorization"), "Basic cm9iaW5AZXhhbXBsZS5jb206aHVudGVyMi1TZWNyZXQh");

    restarted->clearUserCredentials();
    restarted->setUserName("after@example.com", "after");
    restarted->loadUserCredentials();
    EXPECT_EQ(restarted->userName(), "after@example.com");
}

TEST(ServiceFacadeJson, NullMembersAreRemovedThroughNestedObjects) {
    auto package =
        platform::Json::parse(R"({"a":null,"b":{"c":null,"d":1,"e":{"f":null}},"g":[null,{"h":null}]})");
    ServiceFacade::checkJSONPackageForNullValues(package);
    EXPECT_EQ(package.dump(), R"({"b":{"d":1,"e":{}},"g":[null,{"h":null}]})");
}

} // namespace
