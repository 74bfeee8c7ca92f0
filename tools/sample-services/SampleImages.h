#pragma once
// The pictures of the sample services: a drawn picture from the fixtures' "images" folder where one
// exists (the banners), else one made on demand whose colour follows from the path, so every product,
// banner and reward has its own stable picture: drawn box art for products and rewards, a plain tile
// for the rest.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace samples {

class SampleImages {
public:
    static constexpr std::string_view kPrefix = "/images/";
    // The retailer's own site pictures (the placeholder among them).
    static constexpr std::string_view kSitePrefix = "/common/images/";

    // The PNG bytes for a path under /images/ ending in ".png" or ".jpg", or nullopt. A file of the
    // same path under `fixturesFolder`/images is served as it is.
    static std::optional<std::string> forPath(std::string_view path,
                                              const std::filesystem::path& fixturesFolder = {});
    // An uncompressed RGB PNG of one colour.
    static std::string solidPng(unsigned char red, unsigned char green, unsigned char blue, int width,
                                int height);
};

} // namespace samples
