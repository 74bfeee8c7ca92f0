#pragma once
// One video of a product, as the product page's videos tab shows it.
#include "platform/foundation/Json.h"

#include <memory>
#include <string>
#include <vector>

class Video {
public:
    Video() = default;

    // One entry of the product's "Videos" attribute: "Url", "isAgeRestricted", "Key" and
    // "Image"."LargeUrl". nullptr for anything that is not an object.
    static std::shared_ptr<Video> initWithJSON(const platform::Json& json);
    // Every object entry of a "Videos" value (a single object counts as one entry).
    static std::vector<std::shared_ptr<Video>> parseVideosFromJSON(const platform::Json& videos);

    const std::string& urlString() const { return m_urlString; }
    void setUrlString(std::string value) { m_urlString = std::move(value); }
    bool isAgeRestricted() const { return m_isAgeRestricted; }
    void setIsAgeRestricted(bool value) { m_isAgeRestricted = value; }
    const std::string& key() const { return m_key; }
    void setKey(std::string value) { m_key = std::move(value); }
    const std::string& thumbnailUrl() const { return m_thumbnailUrl; }
    void setThumbnailUrl(std::string value) { m_thumbnailUrl = std::move(value); }

private:
    std::string m_urlString;
    bool m_isAgeRestricted = false;
    std::string m_key;
    std::string m_thumbnailUrl;
};
