// The facade's picture operations over the scripted transport: address repair, the placeholder in
// place of missing or failed pictures, image views held weakly, and the image caches.
#include "RequestsTestSupport.h"

#include "core/model/Product.h"
#include "core/service/CachedImage.h"
#include "core/service/ImageLoader.h"
#include "platform/ui/ImageView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using platform::FakeTransport;
using platform::RunLoop;

// Every real picture is red and the placeholder is grey, so the colour of one pixel tells which
// image was shown.
const platform::Color kPictureColor(1, 0, 0, 1);
const platform::Color kPlaceholderColor(0.5, 0.5, 0.5, 1);

// Builds a single-colour 4×4 PNG and returns it as a 200 reply with an image/png content type.
FakeTransport::Reply png(const platform::Color& color) {
    const auto bytes = platform::stringFromData(platform::Image::imageWithColor(color, {4, 4})->pngData());
    return FakeTransport::Reply::status(200, bytes).header("Content-Type", "image/png");
}

// Samples pixel (1,1) and compares red, green and blue within 0.02, ignoring alpha; a null image
// never matches.
bool hasColor(const platform::ImagePtr& image, const platform::Color& color) {
    if (!image)
        return false;
    const auto pixel = image->pixelColor(1, 1);
    return std::abs(pixel.red() - color.red()) < 0.02 && std::abs(pixel.green() - color.green()) < 0.02 &&
           std::abs(pixel.blue() - color.blue()) < 0.02;
}

// Records whichever callback fires, along with its image, error and response; done() is true once
// either has fired. The callbacks capture this, so the outcome must outlive the load.
struct ImageOutcome {
    bool succeeded = false;
    bool failed = false;
    platform::ImagePtr image;
    std::optional<platform::NetError> error;
    std::optional<platform::HttpResponse> response;

    bool done() const { return succeeded || failed; }
    ImageLoader::Success success() {
        return [this](platform::ImagePtr picture, const std::optional<platform::HttpResponse>& answer) {
            succeeded = true;
            image = std::move(picture);
            response = answer;
        };
    }
    ImageLoader::Failure failure() {
        return
            [this](const platform::NetError& problem, const std::optional<platform::HttpResponse>& answer) {
                failed = true;
                error = problem;
                response = answer;
            };
    }
};

class FacadeImagesTest : public facadetest::FacadeFixture {
protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        Product::setWebHost("www.vantorra.com");
        // Every other address answers with a red picture; the placeholder is grey.
        transport->setFallback(png(kPictureColor));
        // Only addresses containing no_image_b.jpg get the grey placeholder; every other address
        // falls through to the red fallback.
        transport->on("GET", "no_image_b.jpg", png(kPlaceholderColor));
        facade = startFacade();
        // Waits until the placeholder has arrived, then clears the log, so each test counts only
        // its own requests.
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return facade->noImageImg() != nullptr; }));
        transport->clearRequests();
    }

    // The picture requests sent since the last clearRequests(), placeholder downloads left out.
    std::vector<std::string> pictureRequests() const {
        std::vector<std::string> urls;
        for (const auto& request : transport->requests())
            if (request.url.find("no_image_b.jpg") == std::string::npos)
                urls.push_back(request.url);
        return urls;
    }

    std::shared_ptr<ServiceFacade> facade;
};

TEST_F(FacadeImagesTest, PlaceholderIsDownloadedAtStartUp) {
    EXPECT_TRUE(hasColor(facade->noImageImg(), kPlaceholderColor));
    // Once the placeholder is held, asking for it again sends no request at all.
    facade->downloadNoImageImg();
    EXPECT_EQ(transport->requestCount(), 0u) << "an arrived placeholder is not fetched again";
}

// When requested is nullopt, the case expects no picture request and the placeholder as the
// result.
struct RepairCase {
    const char* name;
    std::optional<std::string> url;
    bool imageView; // the image-view form; otherwise the callback form
    std::optional<std::string> requested;
};

// Makes gtest print a failing case by its name rather than its raw bytes.
void PrintTo(const RepairCase& c, std::ostream* out) {
    *out << c.name;
}

class FacadeImageRepairTest : public FacadeImagesTest, public ::testing::WithParamInterface<RepairCase> {};

// The view form waits until the view has an image. In the callback form, a case with no request
// expects success to have fired at once with the placeholder, and a response exists only when a
// request was made.
TEST_P(FacadeImageRepairTest, RequestsTheRepairedAddressOrShowsThePlaceholder) {
    const auto& c = GetParam();
    platform::ImagePtr shown;
    if (c.imageView) {
        auto view = std::make_shared<platform::ImageView>();
        facade->loadImageFromURL(c.url, view);
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return view->image() != nullptr; }));
        shown = view->image();
    } else {
        ImageOutcome outcome;
        // Every callback-form case has a url, so dereferencing it here is fine.
        facade->loadImageFromURL(*c.url, outcome.success(), outcome.failure());
        if (!c.requested)
            EXPECT_TRUE(outcome.succeeded) << "the placeholder answers at once";
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return outcome.done(); }));
        EXPECT_FALSE(outcome.failed);
        shown = outcome.image;
        EXPECT_EQ(outcome.response.has_value(), c.requested.has_value());
    }
    if (c.requested) {
        EXPECT_EQ(pictureRequests(), std::vector<std::string>{*c.requested});
        EXPECT_TRUE(hasColor(shown, kPictureColor));
    } else {
        EXPECT_TRUE(pictureRequests().empty());
        EXPECT_EQ(shown, facade->noImageImg());
    }
}

// Examples: "common/images/box/1.jpg" is joined to the https site. A doubled
// "common/GUI/recommerce/" is folded to one copy, and http becomes https. "recommerce/" before
// "common/images" is removed. A bare site, an empty path, an absent url and a path ending in a dot
// all give the placeholder with no request.
INSTANTIATE_TEST_SUITE_P(
    Cases, FacadeImageRepairTest,
    ::testing::Values(
        RepairCase{"RelativePathJoinsTheSite", "common/images/box/1.jpg", true,
                   "https://www.vantorra.com/common/images/box/1.jpg"},
        RepairCase{"DoubledSegmentFolded",
                   "https://www.vantorra.com/common/GUI/recommerce/common/GUI/recommerce/tv.png", false,
                   "https://www.vantorra.com/common/GUI/recommerce/tv.png"},
        RepairCase{"DoubledSegmentFoldedForAView",
                   "http://www.vantorra.com/common/GUI/recommerce/common/GUI/recommerce/tv2.png", true,
                   "https://www.vantorra.com/common/GUI/recommerce/tv2.png"},
        RepairCase{"RecommerceBeforeImagesDropped",
                   "https://www.vantorra.com/common/GUI/recommerce/common/images/box/2.jpg", false,
                   "https://www.vantorra.com/common/images/box/2.jpg"},
        RepairCase{"BareSiteForAView", "http://www.vantorra.com/", true, std::nullopt},
        RepairCase{"BareSite", "http://www.vantorra.com/", false, std::nullopt},
        RepairCase{"EmptyPathForAView", "", true, std::nullopt},
        RepairCase{"AbsentForAView", std::nullopt, true, std::nullopt},
        RepairCase{"TrailingDot", "https://img.example.org/box/3.", false, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// On a 404, the banner form fails with domain "imageRequest", code 404 and the response. The plain
// form instead succeeds with the placeholder and still passes the 404 response along.
TEST_F(FacadeImagesTest, NotFoundReachesTheBannerFailureButThePlainSuccessWithThePlaceholder) {
    transport->on("GET", "/missing.png", FakeTransport::Reply::status(404));
    const std::string url = "https://www.vantorra.com/banners/missing.png";

    ImageOutcome banner;
    facade->loadHomeBannerImageFromURL(url, banner.success(), banner.failure());
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return banner.done(); }));
    ASSERT_TRUE(banner.failed);
    ASSERT_TRUE(banner.error);
    EXPECT_EQ(banner.error->domain, "imageRequest");
    EXPECT_EQ(banner.error->code, 404);
    ASSERT_TRUE(banner.response);
    EXPECT_EQ(banner.response->statusCode, 404);

    ImageOutcome plain;
    facade->loadImageFromURL(url, plain.success(), plain.failure());
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return plain.done(); }));
    EXPECT_FALSE(plain.failed);
    ASSERT_TRUE(plain.succeeded);
    EXPECT_EQ(plain.image, facade->noImageImg());
    ASSERT_TRUE(plain.response);
    EXPECT_EQ(plain.response->statusCode, 404);
    // Both forms asked for the same URL and two requests went out, so the failed result was not
    // served from a cache.
    EXPECT_EQ(pictureRequests().size(), 2u) << "a failed picture is not cached";
}

TEST_F(FacadeImagesTest, FailedDownloadShowsThePlaceholderInTheView) {
    // A connection failure puts the placeholder into the view.
    transport->on("GET", "/gone.png",
                  FakeTransport::Reply::failure({.code = platform::NetError::kNotConnectedToInternet}));
    auto view = std::make_shared<platform::ImageView>();
    facade->loadImageFromURL(std::string("https://img.example.org/gone.png"), view);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return view->image() != nullptr; }));
    EXPECT_EQ(view->image(), facade->noImageImg());
}

// The view is held weakly, so dropping the test's only reference frees it while the load is still
// under way.
TEST_F(FacadeImagesTest, DestroyedViewIsNotKeptAliveNorTouched) {
    transport->on("GET", "/slow.png", png(kPictureColor).after(5));
    auto view = std::make_shared<platform::ImageView>();
    std::weak_ptr<platform::ImageView> watch = view;
    facade->loadImageFromURL(std::string("https://img.example.org/slow.png"), view);
    view.reset();
    EXPECT_TRUE(watch.expired()) << "a load under way must not keep its view alive";

    // A second view waiting for the same answer tells when it has been delivered.
    auto witness = std::make_shared<platform::ImageView>();
    // The extra query makes this a separate request with the same delay. Waiting for its picture,
    // then running pending work, means the delivery for the freed view has also been processed,
    // with nothing left to touch.
    facade->loadImageFromURL(std::string("https://img.example.org/slow.png?witness"), witness);
    RunLoop::main().advance(5);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return witness->image() != nullptr; }));
    RunLoop::main().runPending();
    EXPECT_TRUE(hasColor(witness->image(), kPictureColor));
}

TEST_F(FacadeImagesTest, AReusedViewKeepsItsLatestPicture) {
    // The old address answers with blue after 5 s, while the new one answers with red at once; the
    // view must end red.
    transport->on("GET", "/old.png", png(platform::Color(0, 0, 1, 1)).after(5));
    auto view = std::make_shared<platform::ImageView>();
    facade->loadImageFromURL(std::string("https://img.example.org/old.png"), view);
    facade->loadImageFromURL(std::string("https://img.example.org/new.png"), view);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return view->image() != nullptr; }));
    EXPECT_TRUE(hasColor(view->image(), kPictureColor));

    RunLoop::main().advance(5);
    // Waits until the transport has no replies left, so the late blue answer has been delivered
    // before the final check.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return transport->pendingReplies() == 0; }));
    RunLoop::main().runPending();
    EXPECT_TRUE(hasColor(view->image(), kPictureColor)) << "the late answer for the old address is dropped";
}

TEST_F(FacadeImagesTest, ClearImageCacheEmptiesBothCaches) {
    auto loader = facade->imageLoader();
    ImageOutcome kept;
    loader->loadImageFromURL("https://img.example.org/kept.png", 3600, kept.success(), kept.failure());
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return kept.done(); }));
    ASSERT_TRUE(loader->imageMemoryCache()->objectForKey<CachedImage>("https://img.example.org/kept.png"));
    ASSERT_TRUE(loader->imageDiskCache()->objectForKey<CachedImage>("https://img.example.org/kept.png"));

    // Clearing empties both the memory and disk caches but keeps the placeholder, so the next load
    // downloads the picture again, for two picture requests in all.
    facade->clearImageCache();
    EXPECT_EQ(loader->imageMemoryCache()->count(), 0u);
    EXPECT_EQ(loader->imageDiskCache()->count(), 0u);
    EXPECT_TRUE(hasColor(facade->noImageImg(), kPlaceholderColor)) << "the placeholder stays";

    ImageOutcome again;
    facade->loadImageFromURL("https://img.example.org/kept.png", again.success(), again.failure());
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return again.done(); }));
    EXPECT_EQ(pictureRequests().size(), 2u) << "the cleared picture is downloaded again";
}

TEST_F(FacadeImagesTest, SavedImageCacheSurvivesARestart) {
    auto loader = facade->imageLoader();
    ImageOutcome kept;
    loader->loadImageFromURL("https://img.example.org/kept.png", 3600, kept.success(), kept.failure());
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return kept.done(); }));
    // The caches are saved and a new facade is started; the same URL must then succeed at once
    // from disk, with no picture request.
    facade->savePersistantCache();
    facade = startFacade();
    ImageOutcome restored;
    facade->loadImageFromURL("https://img.example.org/kept.png", restored.success(), restored.failure());
    EXPECT_TRUE(restored.succeeded) << "a disk hit answers at once";
    EXPECT_TRUE(hasColor(restored.image, kPictureColor));
    EXPECT_TRUE(pictureRequests().empty());
}

} // namespace
