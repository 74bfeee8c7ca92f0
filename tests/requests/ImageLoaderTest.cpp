/*
 * Tests three image services against a FakeTransport and the main RunLoop: the URL repair rules
 * that choose which address, if any, to request; the loader's error mapping and its memory and
 * disk caches; and the placeholder's download with backoff. The loader fixture removes the disk
 * cache key from user defaults both before creating the loader and after each test, so pictures
 * saved by one test cannot answer another. Callbacks record into an Outcome, and wait() runs the
 * main loop until its done flag is set. The placeholder tests script the fetch, so each attempt
 * ends only when finish() is called, and they move time with RunLoop::main().advance.
 */
#include "core/service/ImageLoader.h"
#include "core/service/CachedImage.h"
#include "core/service/ImageURLRepair.h"
#include "core/service/PlaceholderImage.h"

#include "core/model/Product.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/FakeTransport.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using platform::FakeTransport;
using platform::RunLoop;

// Web host used by the repair cases: relative paths are joined onto it, and the bare site address
// counts as nothing to request.
const char* kHost = "www.vantorra.com";

// One repair row: the input (absent allowed), whether relative paths are completed, and the
// expected address, where nullopt means nothing should be requested.
struct RepairCase {
    const char* name;
    std::optional<std::string> url;
    bool completeRelativePaths;
    std::optional<std::string> expected;
};

class ImageURLRepairTest : public ::testing::TestWithParam<RepairCase> {
protected:
    // Set before every row because requestURL reads the web host both to complete relative paths
    // and to recognise the site root.
    void SetUp() override { Product::setWebHost(kHost); }
};

TEST_P(ImageURLRepairTest, GivesTheAddressToRequestOrNone) {
    const auto& c = GetParam();
    EXPECT_EQ(ImageURLRepair::requestURL(c.url, c.completeRelativePaths), c.expected);
}

// Worked rows: "common/images/box/1.jpg" becomes https on the site host when completion is on and
// stays as given when it is off. A doubled recommerce folder folds to one. A recommerce folder
// before common/images is dropped. http is raised to https. The site root alone gives none, even
// over http or with completion off. An empty path completes to the site root and so gives none,
// and so does an address ending in a dot. The lambda names each instance after its row.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageURLRepairTest,
    ::testing::Values(RepairCase{"Absent", std::nullopt, true, std::nullopt},
                      RepairCase{"RelativePathJoinsTheSite", "common/images/box/1.jpg", true,
                                 "https://www.vantorra.com/common/images/box/1.jpg"},
                      RepairCase{"RelativePathKeptByCallbackOperations", "common/images/box/1.jpg", false,
                                 "common/images/box/1.jpg"},
                      RepairCase{"DoubledRecommerceFolded",
                                 "https://www.vantorra.com/common/GUI/recommerce/common/GUI/recommerce/a.png",
                                 true, "https://www.vantorra.com/common/GUI/recommerce/a.png"},
                      RepairCase{"RecommerceBeforeImagesDropped",
                                 "https://www.vantorra.com/common/GUI/recommerce/common/images/a.png", true,
                                 "https://www.vantorra.com/common/images/a.png"},
                      RepairCase{"PlainHttpUpgraded", "http://img.example.org/p/1.png", true,
                                 "https://img.example.org/p/1.png"},
                      RepairCase{"SiteAlone", "https://www.vantorra.com/", true, std::nullopt},
                      RepairCase{"SiteAloneOverHttp", "http://www.vantorra.com/", false, std::nullopt},
                      RepairCase{"EmptyPathIsTheSite", "", true, std::nullopt},
                      RepairCase{"TrailingDot", "https://img.example.org/p/1.", true, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain TEST with no fixture SetUp, so it sets the web host itself before noImageURL, which is
// built from that host.
TEST(ImageURLRepair, RequestIsAGetWithTheImageTimeOut) {
    const auto request = ImageURLRepair::imageRequest("https://img.example.org/a.png");
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.timeoutSeconds, 180.0);
    Product::setWebHost(kHost);
    EXPECT_EQ(ImageURLRepair::noImageURL(), "https://www.vantorra.com/common/images/lbox/no_image_b.jpg");
}

// Encodes a 4x4 solid picture as PNG, so the loader receives bytes it can really decode.
std::string pngBytes(const platform::Color& color) {
    return platform::stringFromData(platform::Image::imageWithColor(color, {4, 4})->pngData());
}

FakeTransport::Reply png(const platform::Color& color) {
    return FakeTransport::Reply::status(200, pngBytes(color)).header("Content-Type", "image/png");
}

// done is set by either callback and is what wait() polls; response stays empty when the callback
// passes none, as on a cache hit or a transport failure.
struct Outcome {
    bool done = false;
    platform::ImagePtr image;
    std::optional<platform::NetError> error;
    std::optional<platform::HttpResponse> response;
};

class ImageLoaderTest : public ::testing::Test {
protected:
    // Clearing the saved disk cache before create() means each loader starts with no pictures left
    // by earlier tests.
    void SetUp() override {
        platform::UserDefaults::standard().removeObjectForKey(ImageLoader::kDiskCacheName);
        loader = ImageLoader::create(fake);
    }
    void TearDown() override {
        loader.reset();
        platform::UserDefaults::standard().removeObjectForKey(ImageLoader::kDiskCacheName);
    }

    // Captures the outcome by reference, so the Outcome must stay alive until its callback has
    // run; every test keeps it on the stack and waits on it.
    ImageLoader::Success succeed(Outcome& outcome) {
        return [&outcome](platform::ImagePtr image, const std::optional<platform::HttpResponse>& response) {
            outcome.done = true;
            outcome.image = std::move(image);
            outcome.response = response;
        };
    }
    ImageLoader::Failure fail(Outcome& outcome) {
        return [&outcome](const platform::NetError& error,
                          const std::optional<platform::HttpResponse>& response) {
            outcome.done = true;
            outcome.error = error;
            outcome.response = response;
        };
    }
    // ASSERT fails the test when runUntil gives up before a callback has run.
    void wait(const Outcome& outcome) {
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return outcome.done; }));
    }

    // Shared with every loader the test creates, so rules set here and requestCount() cover all
    // their traffic.
    std::shared_ptr<FakeTransport> fake = std::make_shared<FakeTransport>();
    std::shared_ptr<ImageLoader> loader;
};

// A 404 becomes an "imageRequest" error whose code is the status, and the HTTP response is still
// passed along.
TEST_F(ImageLoaderTest, NotFoundGivesAnImageRequestError) {
    fake->on("GET", "/missing.png", FakeTransport::Reply::status(404));
    Outcome outcome;
    loader->getImage("https://img.example.org/missing.png", succeed(outcome), fail(outcome));
    wait(outcome);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->domain, "imageRequest");
    EXPECT_EQ(outcome.error->code, 404);
    ASSERT_TRUE(outcome.response);
    EXPECT_EQ(outcome.response->statusCode, 404);
}

// A transport failure keeps its own domain and code, and no response is given.
TEST_F(ImageLoaderTest, TransportErrorPassesThrough) {
    fake->on("GET", "/a.png",
             FakeTransport::Reply::failure({.code = platform::NetError::kNotConnectedToInternet}));
    Outcome outcome;
    loader->getImage("https://img.example.org/a.png", succeed(outcome), fail(outcome));
    wait(outcome);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->domain, platform::NetError::kURLErrorDomain);
    EXPECT_EQ(outcome.error->code, platform::NetError::kNotConnectedToInternet);
    EXPECT_FALSE(outcome.response);
}

// A 200 whose body is not a picture still fails in the "imageRequest" domain.
TEST_F(ImageLoaderTest, UndecodableBytesFail) {
    fake->on("GET", "/a.png", FakeTransport::Reply::status(200, "not a picture"));
    Outcome outcome;
    loader->getImage("https://img.example.org/a.png", succeed(outcome), fail(outcome));
    wait(outcome);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->domain, "imageRequest");
}

// The second load uses the call with no time to live: it answers from memory with the same image
// pointer, no response and no second request, and nothing is written to disk.
TEST_F(ImageLoaderTest, SecondLoadIsAMemoryHitWithoutRequest) {
    fake->on("GET", "/a.png", png(platform::Color(1, 0, 0, 1)));
    Outcome first;
    loader->loadImageFromURL("https://img.example.org/a.png", succeed(first), fail(first));
    wait(first);
    ASSERT_TRUE(first.image);
    EXPECT_TRUE(first.response);

    Outcome second;
    loader->loadImageFromURL("https://img.example.org/a.png", succeed(second), fail(second));
    // Checked before the loop runs again, so the hit must answer synchronously inside
    // loadImageFromURL.
    EXPECT_TRUE(second.done) << "a cache hit answers at once";
    EXPECT_EQ(second.image, first.image);
    EXPECT_FALSE(second.response);
    EXPECT_EQ(fake->requestCount(), 1u);
    EXPECT_EQ(loader->imageDiskCache()->count(), 0u) << "the short load keeps pictures in memory only";
}

// Loading with a 3600-second lifetime saves to disk, so a new loader on the same transport answers
// synchronously from disk without copying the picture into memory. clearImageCache then forces the
// next load back onto the network.
TEST_F(ImageLoaderTest, TimeToLiveKeepsThePictureOnDiskAcrossLoaders) {
    fake->on("GET", "/b.png", png(platform::Color(0, 0, 1, 1)));
    Outcome first;
    loader->loadImageFromURL("https://img.example.org/b.png", 3600, succeed(first), fail(first));
    wait(first);
    ASSERT_TRUE(first.image);

    auto fresh = ImageLoader::create(fake);
    Outcome second;
    fresh->loadImageFromURL("https://img.example.org/b.png", succeed(second), fail(second));
    ASSERT_TRUE(second.done);
    ASSERT_TRUE(second.image);
    // Width 4 and a blue channel above 0.9 show that the decoded picture is the 4x4 blue one saved
    // by the first loader.
    EXPECT_EQ(second.image->pixelWidth(), 4);
    EXPECT_GT(second.image->pixelColor(1, 1).blue(), 0.9);
    EXPECT_EQ(fake->requestCount(), 1u);
    EXPECT_EQ(fresh->imageMemoryCache()->count(), 0u) << "a disk hit is not copied to memory";

    fresh->clearImageCache();
    Outcome third;
    fresh->loadImageFromURL("https://img.example.org/b.png", succeed(third), fail(third));
    wait(third);
    EXPECT_EQ(fake->requestCount(), 2u);
}

// Two rules share a path: the later one, limited to one use, answers the first load with 500, and
// after that the PNG rule serves. Since the failure was not cached, the second load makes a new
// request and succeeds.
TEST_F(ImageLoaderTest, FailedDownloadIsNotCached) {
    fake->on("GET", "/c.png", png(platform::Color(0, 1, 0, 1)));
    fake->on("GET", "/c.png", FakeTransport::Reply::status(500).times(1)); // answers first
    Outcome first;
    loader->loadImageFromURL("https://img.example.org/c.png", succeed(first), fail(first));
    wait(first);
    EXPECT_TRUE(first.error);
    Outcome second;
    loader->loadImageFromURL("https://img.example.org/c.png", succeed(second), fail(second));
    wait(second);
    EXPECT_TRUE(second.image);
    EXPECT_EQ(fake->requestCount(), 2u);
}

// The placeholder with a scripted fetch: the test decides when each attempt ends.
class PlaceholderImageTest : public ::testing::Test {
protected:
    // The fetch counts each call and keeps its completion in pending instead of calling it, so an
    // attempt stays open until finish().
    std::shared_ptr<PlaceholderImage> placeholder =
        PlaceholderImage::create("https://www.vantorra.com/common/images/lbox/no_image_b.jpg",
                                 [this](const std::string&, std::function<void(platform::ImagePtr)> done) {
                                     ++fetches;
                                     pending = std::move(done);
                                 });
    int fetches = 0;
    std::function<void(platform::ImagePtr)> pending;

    // pending is moved out and cleared before done runs, so a fetch started from inside done can
    // store its new completion without it being wiped.
    void finish(platform::ImagePtr image) {
        auto done = std::move(pending);
        pending = nullptr;
        done(std::move(image));
    }
};

// Two reads and a download() start only one fetch while that attempt is still open.
TEST_F(PlaceholderImageTest, OneDownloadAtATime) {
    EXPECT_EQ(placeholder->image(), nullptr);
    EXPECT_EQ(placeholder->image(), nullptr);
    placeholder->download();
    EXPECT_EQ(fetches, 1);
    EXPECT_TRUE(placeholder->isDownloading());
}

// Timeline: the first failure sets the delay to 2, and 50 reads inside that window fetch nothing.
// At 2 s a read starts fetch 2, whose failure doubles the delay to 4. After 3 more seconds there
// are still 2 fetches; after 1 more second (4 in all) a read starts fetch 3.
TEST_F(PlaceholderImageTest, FailuresBackOffOnTheClock) {
    placeholder->image();
    finish(nullptr);
    EXPECT_EQ(placeholder->retryDelay(), 2.0);
    for (int read = 0; read < 50; ++read)
        placeholder->image(); // what every view does while offline
    EXPECT_EQ(fetches, 1);

    RunLoop::main().advance(2.0);
    placeholder->image();
    EXPECT_EQ(fetches, 2);
    finish(nullptr);
    EXPECT_EQ(placeholder->retryDelay(), 4.0);
    RunLoop::main().advance(3.0);
    placeholder->image();
    EXPECT_EQ(fetches, 2);
    RunLoop::main().advance(1.0);
    placeholder->image();
    EXPECT_EQ(fetches, 3);

    // Each round waits the longest delay, so every read starts a new attempt whose failure doubles
    // the delay until it stops at kLongestRetryDelay.
    for (int i = 0; i < 20; ++i) {
        finish(nullptr);
        RunLoop::main().advance(PlaceholderImage::kLongestRetryDelay);
        placeholder->image();
    }
    EXPECT_EQ(placeholder->retryDelay(), PlaceholderImage::kLongestRetryDelay);
}

// Once an attempt delivers a picture, image() returns it, download() starts no further fetch, and
// the failure count returns to 0.
TEST_F(PlaceholderImageTest, ArrivedPictureIsKeptAndNeverFetchedAgain) {
    placeholder->image();
    finish(nullptr);
    RunLoop::main().advance(2.0);
    placeholder->image();
    const auto picture = platform::Image::imageWithColor(platform::Color(0.5, 0.5, 0.5, 1));
    finish(picture);
    EXPECT_EQ(placeholder->image(), picture);
    placeholder->download();
    EXPECT_EQ(fetches, 2);
    EXPECT_EQ(placeholder->failedAttempts(), 0);
}

TEST_F(ImageLoaderTest, PlaceholderThroughTheLoader) {
    // The rule added last answers first.
    fake->on("GET", "no_image_b.jpg", png(platform::Color(0.5, 0.5, 0.5, 1)));
    fake->on("GET", "no_image_b.jpg", FakeTransport::Reply::status(404).times(1));
    auto placeholder = PlaceholderImage::create(ImageURLRepair::noImageURL(), loader);
    EXPECT_EQ(placeholder->image(), nullptr);
    // The loader answers asynchronously, so the loop runs until the first attempt (the one-use
    // 404) has ended.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !placeholder->isDownloading(); }));
    EXPECT_EQ(placeholder->failedAttempts(), 1);
    RunLoop::main().advance(PlaceholderImage::kFirstRetryDelay);
    placeholder->image();
    // Polls image() until the PNG arrives; reads made while the attempt is open start no extra
    // fetch, which leaves exactly two requests.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return placeholder->image() != nullptr; }));
    EXPECT_EQ(fake->requestCount(), 2u);
}

} // namespace
