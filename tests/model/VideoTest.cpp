/*
 * Checks Video::parseVideosFromJSON on a fixture array for URL, age restriction, key and
 * thumbnail, then on other shapes: a lone object counts as a list of one, while null and a bare
 * string give nothing.
 */
#include "core/model/Video.h"

#include "RecordFixtures.h"

#include <gtest/gtest.h>

namespace {

TEST(Video, ProductVideosEntries) {
    auto videos = Video::parseVideosFromJSON(recordfixtures::load("product_videos.json")["Videos"]);
    ASSERT_EQ(videos.size(), 2u);
    EXPECT_EQ(videos[0]->urlString(), "https://video.example.test/trailer.mp4");
    EXPECT_TRUE(videos[0]->isAgeRestricted());
    EXPECT_EQ(videos[0]->key(), "trailer");
    EXPECT_EQ(videos[0]->thumbnailUrl(), "https://img.example.test/trailer.jpg");
    EXPECT_FALSE(videos[1]->isAgeRestricted());
    EXPECT_EQ(videos[1]->key(), "42");
    EXPECT_EQ(videos[1]->thumbnailUrl(), "");
}

TEST(Video, SingleObjectAndOtherShapes) {
    EXPECT_EQ(Video::parseVideosFromJSON(recordfixtures::json(R"({"Url": "u"})")).size(), 1u);
    EXPECT_TRUE(Video::parseVideosFromJSON(platform::Json()).empty());
    EXPECT_TRUE(Video::parseVideosFromJSON(recordfixtures::json(R"("u")")).empty());
    // initWithJSON on a null value gives nullptr, not an empty Video.
    EXPECT_EQ(Video::initWithJSON(platform::Json()), nullptr);
}

} // namespace
