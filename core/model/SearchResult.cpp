/*
 * Builds a SearchResult from one search entity. fromSearchEntity creates an empty record and hands
 * it to inflateFromSearchResult. inflateFromSearchResult reads the named fields and also copies
 * every key of the entity, raw, into the attributes object.
 */
#include "core/model/SearchResult.h"

#include "core/model/MoneyAttribute.h"
#include "core/util/NullValueCheck.h"

#include <nlohmann/json.hpp>

// The attributes start as an empty object, so attributes() can be dereferenced before any inflate.
SearchResult::SearchResult() : m_attributes(std::make_unique<platform::Json>(platform::Json::object())) {}

SearchResult::~SearchResult() = default;

SearchResult* SearchResult::inflateFromSearchResult(const platform::Json& entity) {
    // Non-objects return before any field is touched.
    if (!entity.is_object())
        return nullptr;
    m_name = getStringAttributeForKey(entity, "DisplayName");
    m_platforms = getStringArrayAttributeForKey(entity, "PlatformShortNames");
    m_productID = getStringAttributeForKey(entity, "BaseCatalogProductId");
    m_availability = getStringAttributeForKey(entity, "Availability");
    m_productRating = getFloatAttributeForKey(entity, "AverageOverallRating");
    m_condition = getStringAttributeForKey(entity, "Condition");
    m_price = getOptionalMoneyAttributeForKey(entity, "Price");
    m_sku = getStringAttributeForKey(entity, "BaseCatalogSku");
    m_status = getStringAttributeForKey(entity, "Status");
    // Keys already present are overwritten. After a second inflate, keys of the earlier entity
    // that the new one lacks remain.
    for (const auto& [key, value] : entity.items())
        (*m_attributes)[key] = value;
    return this;
}

std::shared_ptr<SearchResult> SearchResult::fromSearchEntity(const platform::Json& entity) {
    auto result = std::make_shared<SearchResult>();
    // A failed inflate drops the new record, so callers get nullptr rather than an empty one.
    return result->inflateFromSearchResult(entity) ? result : nullptr;
}
