/*
 * Declares a searchable non-device trade item: descriptive strings, current and best regular cash
 * and credit values, and optional PRO values. initWithJSON builds one item, and createPayload
 * builds a whole search page of them. The PRO getters never return less than the regular best
 * values; the setters store the raw optional value. Objects come from the static factories as
 * shared pointers, and the archive covers every field except the PRO values.
 */
#pragma once
// A game, console or accessory with its trade-in values (one hit of "GetTCSearch"), or a saved quote
// carried to the trade summary.
#include "core/util/Money.h"
#include "platform/foundation/Archivable.h"
#include "platform/foundation/Json.h"

#include <memory>
#include <optional>
#include <string>

// Declared only here, so createPayload can name its return type; callers must include
// TradeCenterSearchPage.h to use the result.
struct TradeCenterSearchPage;

class TradeCenterProductNonDevice : public platform::Archivable {
public:
    static constexpr const char* kArchiveClassName = "TradeCenterProductNonDevice";

    std::string archiveClassName() const override { return kArchiveClassName; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<TradeCenterProductNonDevice> initWithCoder(platform::KeyedUnarchiver& coder);
    static void registerArchiveClass();

    static std::shared_ptr<TradeCenterProductNonDevice> initWithJSON(const platform::Json& json);
    // The answer handler of "GetTCSearch": one page of hits and the server's total.
    static TradeCenterSearchPage createPayload(const platform::Json& json);

    // False unless the JSON or the archive sets it.
    bool belowMinimumTradeValue() const { return m_belowMinimumTradeValue; }
    void setBelowMinimumTradeValue(bool value) { m_belowMinimumTradeValue = value; }
    // The plain cash and credit values, stored apart from the best-base and PRO values below.
    Money cashPrice() const { return m_cashPrice; }
    void setCashPrice(Money value) { m_cashPrice = value; }
    const std::string& categoryType() const { return m_categoryType; }
    void setCategoryType(std::string value) { m_categoryType = std::move(value); }
    Money creditPrice() const { return m_creditPrice; }
    void setCreditPrice(Money value) { m_creditPrice = value; }
    // The regular (non-PRO) values the screens show and save.
    Money bestBaseCashPrice() const { return m_bestBaseCashPrice; }
    void setBestBaseCashPrice(Money value) { m_bestBaseCashPrice = value; }
    Money bestBaseCreditPrice() const { return m_bestBaseCreditPrice; }
    void setBestBaseCreditPrice(Money value) { m_bestBaseCreditPrice = value; }
    // The PRO-member values never read below the regular ones: the larger of the stored PRO value and
    // the regular value, or the regular value when no PRO value is stored.
    Money proBestCashPrice() const;
    // Passing std::nullopt clears the stored PRO value, so the getter falls back to the regular
    // value; a stored value below the regular one is kept but never returned.
    void setProBestCashPrice(std::optional<Money> value) { m_proBestCashPrice = value; }
    Money proBestCreditPrice() const;
    void setProBestCreditPrice(std::optional<Money> value) { m_proBestCreditPrice = value; }
    const std::string& deviceFamily() const { return m_deviceFamily; }
    void setDeviceFamily(std::string value) { m_deviceFamily = std::move(value); }
    const std::string& genre() const { return m_genre; }
    void setGenre(std::string value) { m_genre = std::move(value); }
    const std::string& imageURL() const { return m_imageURL; }
    void setImageURL(std::string value) { m_imageURL = std::move(value); }
    const std::string& manufacturer() const { return m_manufacturer; }
    void setManufacturer(std::string value) { m_manufacturer = std::move(value); }
    const std::string& modelName() const { return m_modelName; }
    void setModelName(std::string value) { m_modelName = std::move(value); }
    const std::string& platform() const { return m_platform; }
    void setPlatform(std::string value) { m_platform = std::move(value); }
    const std::string& productName() const { return m_productName; }
    void setProductName(std::string value) { m_productName = std::move(value); }
    // "games", "consoles", "accessories" ...
    const std::string& productType() const { return m_productType; }
    void setProductType(std::string value) { m_productType = std::move(value); }
    const std::string& publisher() const { return m_publisher; }
    void setPublisher(std::string value) { m_publisher = std::move(value); }
    const std::string& productSKU() const { return m_productSKU; }
    void setProductSKU(std::string value) { m_productSKU = std::move(value); }

private:
    // Money fields start default-constructed and the PRO fields start unset, so an item made with
    // make_shared alone reports its regular values as its PRO values.
    bool m_belowMinimumTradeValue = false;
    Money m_cashPrice;
    std::string m_categoryType;
    Money m_creditPrice;
    Money m_bestBaseCashPrice;
    Money m_bestBaseCreditPrice;
    // Not archived, so a restored item has these unset.
    std::optional<Money> m_proBestCashPrice;
    std::optional<Money> m_proBestCreditPrice;
    std::string m_deviceFamily;
    std::string m_genre;
    std::string m_imageURL;
    std::string m_manufacturer;
    std::string m_modelName;
    std::string m_platform;
    std::string m_productName;
    std::string m_productType;
    std::string m_publisher;
    // Filled from the JSON key "SKU".
    std::string m_productSKU;
};
