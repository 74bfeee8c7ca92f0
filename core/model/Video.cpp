/*
 * Builds Video objects from product JSON: initWithJSON reads one entry, and parseVideosFromJSON
 * feeds each entry of a "Videos" value through it.
 */
#include "core/model/Video.h"

#include "core/util/NullValueCheck.h"

#include <nlohmann/json.hpp>

std::shared_ptr<Video> Video::initWithJSON(const platform::Json& json) {
    if (!json.is_object())
        return nullptr;
    auto video = std::make_shared<Video>();
    video->m_urlString = getStringAttributeForKey(json, "Url");
    video->m_isAgeRestricted = getBOOLAttributeForKey(json, "isAgeRestricted");
    video->m_key = getStringAttributeForKey(json, "Key");
    video->m_thumbnailUrl = getStringAttributeForKey(getDictionaryAttributeForKey(json, "Image"), "LargeUrl");
    return video;
}

std::vector<std::shared_ptr<Video>> Video::parseVideosFromJSON(const platform::Json& videos) {
    std::vector<std::shared_ptr<Video>> result;
    // Wrapping the value under "Videos" lets getDictionaryArrayAttributeForKey decide how a list
    // or a lone object is turned into entries.
    platform::Json holder = platform::Json::object();
    holder["Videos"] = videos;
    for (const platform::Json& entry : getDictionaryArrayAttributeForKey(holder, "Videos"))
        result.push_back(initWithJSON(entry));
    return result;
}
