#pragma once
// The media tabs, the pager and the library buttons on their own: a recording page delegate, product
// answers with the media the tabs read, and the product page fixture of the product page's tests.
#include "shop-product/ProductPageTestSupport.h"

#include "shop/HVSegmentDelegate.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace mediatest {

// What the tabs asked of the page.
class RecordingPage : public HVSegmentDelegate {
public:
    void updateContainterSize(float height) override { sizes.push_back(height); }
    void segmentContainerNeedsResize(int height, bool state) override { resizes.push_back({height, state}); }
    void segmentControllerPushingViewController() override { ++pushes; }

    struct Resize {
        int height;
        bool state;
    };
    std::vector<float> sizes;
    std::vector<Resize> resizes;
    int pushes = 0;
};

inline platform::Json videoEntry(const std::string& key, bool ageRestricted = false) {
    return {{"Key", key},
            {"Url", "https://media.vantorra.example/videos/" + key + ".mp4"},
            {"Image", {{"LargeUrl", "https://media.vantorra.example/videos/" + key + ".png"}}},
            {"isAgeRestricted", ageRestricted}};
}

inline platform::Json imageEntries(int count) {
    platform::Json list = platform::Json::array();
    for (int n = 1; n <= count; ++n)
        list.push_back(
            {{"LargeUrl", "https://media.vantorra.example/screens/P10096-" + std::to_string(n) + ".png"}});
    return list;
}

// A product answer with the given description, videos and images (null leaves the key out).
inline platform::Json mediaProduct(const platform::Json& description, const platform::Json& videos,
                                   const platform::Json& images) {
    auto product =
        productpagetest::answer(platform::Json::array({productpagetest::variant("New", "A", 59.99)}));
    if (!description.is_null())
        product["Description"] = description;
    if (!videos.is_null())
        product["Videos"] = videos;
    if (!images.is_null())
        product["Images"] = images;
    return product;
}

} // namespace mediatest
