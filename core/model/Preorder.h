#pragma once
// One pre-order reservation of the signed-in customer, from "GetNewPreorders" (initWithNewJSON) or
// the older "GetPreorders" (initWithJSON).
#include "core/util/Money.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Json.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Product;
class Store;

class Preorder {
public:
    Preorder();
    ~Preorder();
    Preorder(const Preorder&) = delete;
    Preorder& operator=(const Preorder&) = delete;

    // The answer of "GetNewPreorders" is a list; any other answer gives no pre-orders.
    static std::vector<std::shared_ptr<Preorder>> parseNewPreordersWithJSON(const platform::Json& json);
    // The entries of "GameLibrary" in the answer of "GetPreorders".
    static std::vector<std::shared_ptr<Preorder>> parsePreordersWithJSON(const platform::Json& json);
    static std::shared_ptr<Preorder> initWithNewJSON(const platform::Json& json);
    static std::shared_ptr<Preorder> initWithJSON(const platform::Json& json);

    // The stored id when it holds "com-" or "loy-" anywhere (any letter case), else "com-" + the id.
    std::string productID() const;
    void setProductID(std::string value) { m_productID = std::move(value); }
    // True from the release instant on; false without a release date.
    bool isReleased() const;

    const std::string& title() const { return m_title; }
    void setTitle(std::string value) { m_title = std::move(value); }
    const std::vector<std::string>& platforms() const { return m_platforms; }
    void setPlatforms(std::vector<std::string> value) { m_platforms = std::move(value); }
    const std::string& platform() const { return m_platform; }
    void setPlatform(std::string value) { m_platform = std::move(value); }
    const std::string& boxArtURL() const { return m_boxArtURL; }
    void setBoxArtURL(std::string value) { m_boxArtURL = std::move(value); }
    // A key of the configured pre-order statuses (label and colour).
    const std::string& status() const { return m_status; }
    void setStatus(std::string value) { m_status = std::move(value); }
    std::int64_t daysLeft() const { return m_daysLeft; }
    void setDaysLeft(std::int64_t value) { m_daysLeft = value; }
    bool showComingSoon() const { return m_showComingSoon; }
    void setShowComingSoon(bool value) { m_showComingSoon = value; }
    const std::optional<platform::Date>& releaseDate() const { return m_releaseDate; }
    void setReleaseDate(std::optional<platform::Date> value) { m_releaseDate = value; }
    // As the server writes it.
    const std::string& releaseDateString() const { return m_releaseDateString; }
    void setReleaseDateString(std::string value) { m_releaseDateString = std::move(value); }
    const std::string& reservedDateString() const { return m_reservedDateString; }
    void setReservedDateString(std::string value) { m_reservedDateString = std::move(value); }
    const std::string& balanceDueString() const { return m_balanceDueString; }
    void setBalanceDueString(std::string value) { m_balanceDueString = std::move(value); }
    bool paidInFull() const { return m_paidInFull; }
    void setPaidInFull(bool value) { m_paidInFull = value; }
    bool storePickup() const { return m_storePickup; }
    void setStorePickup(bool value) { m_storePickup = value; }
    // The pick-up store; built also from an empty object.
    const std::shared_ptr<Store>& store() const { return m_store; }
    void setStore(std::shared_ptr<Store> value) { m_store = std::move(value); }
    // The shipping address when the server sends an object (else an empty object) ...
    const platform::Json& userAddress() const { return *m_userAddress; }
    void setUserAddress(const platform::Json& value);
    // ... and when it sends a text (else empty).
    const std::string& userAddressString() const { return m_userAddressString; }
    void setUserAddressString(std::string value) { m_userAddressString = std::move(value); }
    // Open reservations and closed ones are listed apart.
    bool isOpen() const { return m_isOpen; }
    void setIsOpen(bool value) { m_isOpen = value; }
    Money orginalPriceNumber() const { return m_orginalPriceNumber; }
    void setOrginalPriceNumber(Money value) { m_orginalPriceNumber = value; }
    Money balancePaidNumber() const { return m_balancePaidNumber; }
    void setBalancePaidNumber(Money value) { m_balancePaidNumber = value; }
    Money balanceDueNumber() const { return m_balanceDueNumber; }
    void setBalanceDueNumber(Money value) { m_balanceDueNumber = value; }
    bool showReleaseDate() const { return m_showReleaseDate; }
    void setShowReleaseDate(bool value) { m_showReleaseDate = value; }
    bool showCountDownTimer() const { return m_showCountDownTimer; }
    void setShowCountDownTimer(bool value) { m_showCountDownTimer = value; }
    // Attached by a caller; never filled from an answer.
    const std::shared_ptr<Product>& product() const { return m_product; }
    void setProduct(std::shared_ptr<Product> value) { m_product = std::move(value); }
    const std::string& rawReleaseDate() const { return m_rawReleaseDate; }
    void setRawReleaseDate(std::string value) { m_rawReleaseDate = std::move(value); }
    const std::string& productKey() const { return m_productKey; }
    void setProductKey(std::string value) { m_productKey = std::move(value); }

private:
    std::string m_productID;
    std::string m_title;
    std::vector<std::string> m_platforms;
    std::string m_platform;
    std::string m_boxArtURL;
    std::string m_status;
    std::int64_t m_daysLeft = 0;
    bool m_showComingSoon = false;
    std::optional<platform::Date> m_releaseDate;
    std::string m_releaseDateString;
    std::string m_reservedDateString;
    std::string m_balanceDueString;
    bool m_paidInFull = false;
    bool m_storePickup = false;
    std::shared_ptr<Store> m_store;
    std::unique_ptr<platform::Json> m_userAddress;
    std::string m_userAddressString;
    bool m_isOpen = false;
    Money m_orginalPriceNumber;
    Money m_balancePaidNumber;
    Money m_balanceDueNumber;
    bool m_showReleaseDate = false;
    bool m_showCountDownTimer = false;
    std::shared_ptr<Product> m_product;
    std::string m_rawReleaseDate;
    std::string m_productKey;
};
