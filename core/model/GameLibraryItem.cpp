/*
 * Parses game library entries and their list suggestions from a server answer, and maps between
 * the list enum and the server's list texts. initWithJSON strips markup from the title and takes
 * the product id from the first link that contains the library path. It also turns the
 * suggestion's list and trigger words into codes. getListTypeString and getTypeFromString are
 * inverses for the three known lists, and Unknown maps to an empty text.
 */
#include "core/model/GameLibraryItem.h"

#include "core/util/HVUtils.h"
#include "core/util/NullValueCheck.h"
#include "platform/foundation/Text.h"

#include <nlohmann/json.hpp>

namespace {
constexpr std::string_view kLibraryLinkMarker = "user/gamelibrary";
} // namespace

std::vector<std::shared_ptr<GameLibraryItem>>
GameLibraryItem::parseItemsWithJSON(const platform::Json& json) {
    std::vector<std::shared_ptr<GameLibraryItem>> items;
    for (const auto& entry : getDictionaryArrayAttributeForKey(json, "GameLibrary")) {
        // Entries with no keys are skipped.
        if (!entry.empty())
            items.push_back(initWithJSON(entry));
    }
    return items;
}

std::shared_ptr<GameLibraryItem> GameLibraryItem::initWithJSON(const platform::Json& json) {
    auto item = std::make_shared<GameLibraryItem>();
    item->m_title = HVUtils::stringByStrippingHTML(getStringAttributeForKey(json, "Title"));
    item->m_platforms = getStringArrayAttributeForKey(json, "Platforms");
    item->m_productKey = getStringAttributeForKey(json, "ProductKey");
    item->m_listType = getStringAttributeForKey(json, "List");
    item->m_boxArtURL = getStringAttributeForKey(getDictionaryAttributeForKey(json, "BoxArt"), "LargeUrl");

    // Only the first library link counts.
    for (const auto& link : getDictionaryArrayAttributeForKey(json, "Links")) {
        const std::string url = getStringAttributeForKey(link, "Url");
        // The marker may appear anywhere in the URL.
        if (url.find(kLibraryLinkMarker) != std::string::npos) {
            // Only the "user/gamelibrary/" part is cut out, so a URL ending in
            // "user/gamelibrary/555" yields everything before it followed by "555".
            item->m_webProductKey = platform::text::replaceAll(url, "user/gamelibrary/", "");
            break;
        }
    }

    // The suggestion's words are compared exactly, unlike the list texts of getTypeFromString; any
    // other word (or none) leaves the code 0.
    const platform::Json suggestion = getDictionaryAttributeForKey(json, "Suggestion");
    const std::string suggestedList = getStringAttributeForKey(suggestion, "SuggestedList");
    if (suggestedList == "CurrentlyOwn")
        item->m_suggestedListType = GameLibraryListType::IHave;
    else if (suggestedList == "WishToOwn")
        item->m_suggestedListType = GameLibraryListType::IWant;
    else if (suggestedList == "PreviouslyOwned")
        item->m_suggestedListType = GameLibraryListType::IHad;
    else
        item->m_suggestedListType = GameLibraryListType::IHave;

    item->m_purchaseDate = getDateAttributeForKey(suggestion, "TriggerDate");

    const std::string trigger = getStringAttributeForKey(suggestion, "Trigger");
    // The words must match exactly: "purchase" in lower case gives 0, as does a missing trigger.
    item->m_actionType = trigger == "Purchase" ? 1 : trigger == "Trade" ? 2 : trigger == "Return" ? 3 : 0;
    return item;
}

std::string GameLibraryItem::getListTypeString(GameLibraryListType type) {
    switch (type) {
    case GameLibraryListType::IHave:
        return "currentlyown";
    case GameLibraryListType::IWant:
        return "wishtoown";
    case GameLibraryListType::IHad:
        return "previouslyowned";
    // Unknown has no server text. The switch covers every enumerator, so the empty return also
    // serves any value cast in from outside the enum.
    case GameLibraryListType::Unknown:
        break;
    }
    return {};
}

GameLibraryListType GameLibraryItem::getTypeFromString(std::string_view text) {
    // Case is ignored here, so "CurrentlyOwn" from a suggestion would also map to I HAVE.
    if (platform::text::equalsIgnoringCase(text, "currentlyown"))
        return GameLibraryListType::IHave;
    if (platform::text::equalsIgnoringCase(text, "previouslyowned"))
        return GameLibraryListType::IHad;
    if (platform::text::equalsIgnoringCase(text, "wishtoown"))
        return GameLibraryListType::IWant;
    return GameLibraryListType::Unknown;
}

// For {"PS4", "Xbox One"} this gives "PS4, Xbox One".
std::string GameLibraryItem::platformsString() const {
    return platform::text::join(m_platforms, ", ");
}
