#pragma once
// One game of the customer's game library (I HAVE, I WANT, I HAD), or a suggestion to file a game
// in one of those lists.
#include "platform/foundation/Date.h"
#include "platform/foundation/Json.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The lists of the game library; the numbers are the application's codes.
enum class GameLibraryListType : int {
    IHave = 0,   // "currentlyown"
    IWant = 1,   // "wishtoown"
    IHad = 2,    // "previouslyowned"
    Unknown = 3, // any other list text
};

class GameLibraryItem {
public:
    // The entries of "GameLibrary", in answer order.
    static std::vector<std::shared_ptr<GameLibraryItem>> parseItemsWithJSON(const platform::Json& json);
    static std::shared_ptr<GameLibraryItem> initWithJSON(const platform::Json& json);

    // The list text the server takes: "currentlyown", "wishtoown", "previouslyowned"; empty for any
    // other value.
    static std::string getListTypeString(GameLibraryListType type);
    // The list of a list text, ignoring case; Unknown for any other text.
    static GameLibraryListType getTypeFromString(std::string_view text);

    // The platforms joined by ", ".
    std::string platformsString() const;

    const std::string& productKey() const { return m_productKey; }
    void setProductKey(std::string value) { m_productKey = std::move(value); }
    // Plain text (markup stripped).
    const std::string& title() const { return m_title; }
    void setTitle(std::string value) { m_title = std::move(value); }
    // The list the game is on, as the server writes it.
    const std::string& listType() const { return m_listType; }
    void setListType(std::string value) { m_listType = std::move(value); }
    const std::vector<std::string>& platforms() const { return m_platforms; }
    void setPlatforms(std::vector<std::string> value) { m_platforms = std::move(value); }
    const std::string& boxArtURL() const { return m_boxArtURL; }
    void setBoxArtURL(std::string value) { m_boxArtURL = std::move(value); }
    // The product id used to move or delete the game and to open its product page; empty when the
    // entry has no library link.
    const std::string& webProductKey() const { return m_webProductKey; }
    void setWebProductKey(std::string value) { m_webProductKey = std::move(value); }
    // The date of the purchase, trade or return behind a suggestion.
    const std::optional<platform::Date>& purchaseDate() const { return m_purchaseDate; }
    void setPurchaseDate(std::optional<platform::Date> value) { m_purchaseDate = value; }
    // The list a suggestion proposes; I HAVE (code 0) also when the entry names no list the app knows.
    GameLibraryListType suggestedListType() const { return m_suggestedListType; }
    void setSuggestedListType(GameLibraryListType value) { m_suggestedListType = value; }
    // The event behind a suggestion: 1 purchase, 2 trade, 3 return, 0 other.
    std::int64_t actionType() const { return m_actionType; }
    void setActionType(std::int64_t value) { m_actionType = value; }

private:
    std::string m_productKey;
    std::string m_title;
    std::string m_listType;
    std::vector<std::string> m_platforms;
    std::string m_boxArtURL;
    std::string m_webProductKey;
    std::optional<platform::Date> m_purchaseDate;
    GameLibraryListType m_suggestedListType = GameLibraryListType::IHave;
    std::int64_t m_actionType = 0;
};
