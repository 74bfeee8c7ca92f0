#pragma once
// A flat record of one catalogue search entity, with the server's texts unmapped.
#include "core/util/Money.h"
#include "platform/foundation/Json.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class SearchResult {
public:
    SearchResult();
    ~SearchResult();
    SearchResult(const SearchResult&) = delete;
    SearchResult& operator=(const SearchResult&) = delete;

    // Fills the record from an entity object and answers it; answers nullptr and changes nothing
    // for anything that is not an object.
    SearchResult* inflateFromSearchResult(const platform::Json& entity);
    // A new record from an entity, or nullptr.
    static std::shared_ptr<SearchResult> fromSearchEntity(const platform::Json& entity);

    const std::string& name() const { return m_name; }
    void setName(std::string value) { m_name = std::move(value); }
    const std::vector<std::string>& platforms() const { return m_platforms; }
    void setPlatforms(std::vector<std::string> value) { m_platforms = std::move(value); }
    const std::string& productID() const { return m_productID; }
    void setProductID(std::string value) { m_productID = std::move(value); }
    const std::string& availability() const { return m_availability; }
    void setAvailability(std::string value) { m_availability = std::move(value); }
    float productRating() const { return m_productRating; }
    void setProductRating(float value) { m_productRating = value; }
    const std::string& condition() const { return m_condition; }
    void setCondition(std::string value) { m_condition = std::move(value); }
    // Nothing when the entity gives no price.
    const std::optional<Money>& price() const { return m_price; }
    void setPrice(std::optional<Money> value) { m_price = value; }
    const std::string& sku() const { return m_sku; }
    void setSku(std::string value) { m_sku = std::move(value); }
    const std::string& status() const { return m_status; }
    void setStatus(std::string value) { m_status = std::move(value); }
    // Every key and raw value of the entity.
    const platform::Json& attributes() const { return *m_attributes; }

private:
    std::string m_name;
    std::vector<std::string> m_platforms;
    std::string m_productID;
    std::string m_availability;
    float m_productRating = 0;
    std::string m_condition;
    std::optional<Money> m_price;
    std::string m_sku;
    std::string m_status;
    std::unique_ptr<platform::Json> m_attributes;
};
