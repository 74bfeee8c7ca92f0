/*
 * Builds pre-order records from two answer shapes. In the list shape, each object entry fills the
 * full record: status, flags, store, address and three exact money amounts. In the "GameLibrary"
 * shape, only the id, title, platforms, box art and a parsed release date are filled. The shipping
 * address sits in a heap-held JSON value that starts as an empty object. productID adds the id
 * prefix on each read, and isReleased compares the parsed release date with the current time.
 */
#include "core/model/Preorder.h"

#include "core/model/MoneyAttribute.h"
#include "core/model/Store.h"
#include "core/util/NullValueCheck.h"
#include "platform/foundation/Text.h"

#include <nlohmann/json.hpp>

// userAddress() and setUserAddress dereference this pointer unchecked. Copying is deleted and no
// member resets the pointer, so it stays allocated for the record's whole life.
Preorder::Preorder() : m_userAddress(std::make_unique<platform::Json>(platform::Json::object())) {}
Preorder::~Preorder() = default;

void Preorder::setUserAddress(const platform::Json& value) {
    *m_userAddress = value;
}

std::vector<std::shared_ptr<Preorder>> Preorder::parseNewPreordersWithJSON(const platform::Json& json) {
    std::vector<std::shared_ptr<Preorder>> preorders;
    // Any answer that is not an array, including null, gives an empty list. Entries that are not
    // objects are dropped, so positions in the result need not match the answer.
    if (!json.is_array())
        return preorders;
    for (const auto& entry : json) {
        if (entry.is_object())
            preorders.push_back(initWithNewJSON(entry));
    }
    return preorders;
}

std::vector<std::shared_ptr<Preorder>> Preorder::parsePreordersWithJSON(const platform::Json& json) {
    std::vector<std::shared_ptr<Preorder>> preorders;
    // Here nothing is filtered: each entry that the helper yields goes to initWithJSON.
    for (const auto& entry : getDictionaryArrayAttributeForKey(json, "GameLibrary"))
        preorders.push_back(initWithJSON(entry));
    return preorders;
}

std::shared_ptr<Preorder> Preorder::initWithNewJSON(const platform::Json& json) {
    auto preorder = std::make_shared<Preorder>();
    preorder->m_productID = getStringAttributeForKey(json, "ProductId");
    preorder->m_title = getStringAttributeForKey(json, "Title");
    preorder->m_platforms = getStringArrayAttributeForKey(json, "Platforms");
    preorder->m_platform = getStringAttributeForKey(json, "Plaform");
    preorder->m_boxArtURL = getStringAttributeForKey(json, "BoxShotPath");
    preorder->m_status = getStringAttributeForKey(json, "Status");
    preorder->m_daysLeft = getIntegerAttributeForKey(json, "DaysLeft");
    preorder->m_showComingSoon = getBOOLAttributeForKey(json, "ShowComingSoon");
    preorder->m_releaseDateString = getStringAttributeForKey(json, "ReleaseDate");
    preorder->m_reservedDateString = getStringAttributeForKey(json, "PreOrderDate");
    preorder->m_balanceDueString = getStringAttributeForKey(json, "BalanceDue");
    preorder->m_paidInFull = getBOOLAttributeForKey(json, "PaidInFull");
    preorder->m_storePickup = getBOOLAttributeForKey(json, "StorePickup");
    preorder->m_store = Store::initWithJSON(getDictionaryAttributeForKey(json, "Store"));
    // The server sends the address either as an object or as one text.
    *preorder->m_userAddress = getDictionaryAttributeForKey(json, "UserAddress");
    preorder->m_userAddressString = getStringAttributeForKey(json, "UserAddress");
    preorder->m_isOpen = getBOOLAttributeForKey(json, "IsOpen");
    // The amounts go through the exact money reader and are zero when absent. BalanceDue is also
    // kept as raw text under a different key.
    preorder->m_orginalPriceNumber = getMoneyAttributeForKey(json, "BasePrice");
    preorder->m_balancePaidNumber = getMoneyAttributeForKey(json, "TotalDeposits");
    preorder->m_balanceDueNumber = getMoneyAttributeForKey(json, "Balance");
    preorder->m_showReleaseDate = getBOOLAttributeForKey(json, "ShowReleaseDate");
    preorder->m_showCountDownTimer = getBOOLAttributeForKey(json, "ShowCountdownTimer");
    return preorder;
}

std::shared_ptr<Preorder> Preorder::initWithJSON(const platform::Json& json) {
    auto preorder = std::make_shared<Preorder>();
    // This shape names the id "ProductKey" and nests the box art under "BoxArt" then "LargeUrl".
    preorder->m_productID = getStringAttributeForKey(json, "ProductKey");
    preorder->m_title = getStringAttributeForKey(json, "Title");
    preorder->m_platforms = getStringArrayAttributeForKey(json, "Platforms");
    preorder->m_boxArtURL =
        getStringAttributeForKey(getDictionaryAttributeForKey(json, "BoxArt"), "LargeUrl");
    // Only this shape parses a release date. Records from initWithNewJSON keep the date as text
    // only, so isReleased stays false for them unless a caller sets releaseDate.
    preorder->m_releaseDate = getDateAttributeForKey(json, "ReleaseDate");
    return preorder;
}

// The check looks anywhere in the text, not only at the start. For example, "12345" becomes
// "com-12345", "LOY-9" is returned as it is, and so is "xcom-1".
std::string Preorder::productID() const {
    // Catalogue ids carry "com-", loyalty ids "loy-"; the services send some without the prefix.
    if (platform::text::containsIgnoringCase(m_productID, "com-") ||
        platform::text::containsIgnoringCase(m_productID, "loy-"))
        return m_productID;
    return "com-" + m_productID;
}

bool Preorder::isReleased() const {
    return m_releaseDate && platform::Date::now() >= *m_releaseDate;
}
