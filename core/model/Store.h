#pragma once
// One of the retailer's stores: number, address, location, phone, opening hours, the customer's
// distance to it, check-in eligibility and, for an availability search, the product's conditions
// it holds. Built from "StoreSearch" and "CheckProductAvailability" answers and pre-orders'
// "Store" objects; the home store is archived with the user's profile.
#include "core/model/ProductVariant.h"
#include "core/model/StoreHours.h"
#include "core/util/GeoCoordinate.h"
#include "platform/foundation/Archivable.h"
#include "platform/foundation/Json.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Store : public platform::Archivable {
public:
    using StoreList = std::vector<std::shared_ptr<Store>>;

    Store() = default;

    // An answer's "Stores" entries (null and empty entries skipped), each with its distance,
    // check-in flag and availability. A "Center" with entries becomes the remembered centre.
    static StoreList parseStoresFromJSON(const platform::Json& answer);
    // The same on the background pool; `completion` runs on the main queue.
    static void parseStoresFromJSONWithCompletionBlock(platform::Json answer,
                                                       std::function<void(StoreList)> completion);
    // The centre of the last store list that had one (0,0 before).
    static GeoCoordinate getCurrentCenterPoint();
    // This answer's own "Center", when it has one with a latitude and longitude on the globe. A
    // screen that needs the centre of its search reads it here: the remembered centre may already
    // belong to another list parsed meanwhile.
    static std::optional<GeoCoordinate> centerOfAnswer(const platform::Json& answer);
    // Tells the parser the home store's id (the signed-in user's profile); the service facade
    // installs it. Without one, no store is the home store.
    static void setHomeStoreIdProvider(std::function<std::optional<std::string>()> provider);

    // A "Store" object.
    static std::shared_ptr<Store> initWithJSON(const platform::Json& json);

    // Display helpers.
    std::string getMall() const;              // upper-cased
    std::string getFormatedAddress() const;   // several lines, not upper-cased
    std::string getCityStateZip() const;      // "AUSTIN, TX 78701"; "" unless all three are set
    std::string getSingleLineAddress() const; // upper-cased; "" without a first line
    std::string getDistanceInMiles() const;   // "4.5 Mi"
    // Within 4.5 miles; false when the distance is unknown.
    bool isInCheckInBounds() const;
    const std::string& getPhoneNumber() const { return m_phoneNumber; }
    GeoCoordinate getGeoCode() const { return m_geoCode; }
    const std::vector<std::string>& getHoursStrings() const { return m_hours; }

    // Opening hours. parseHours() reads `hours` ("Mon-Fri 10:00AM-9:00PM", "Sun 12PM-6PM",
    // "Sat Closed-Closed") into hoursByDay and updates the open status for now; a text it cannot
    // read makes the hours unknown. updateOpenStatus() recomputes the status for now.
    void parseHours();
    void updateOpenStatus();
    // "Open Until 9PM", "Opens at 10AM", "Closed" or "Hours unknown.".
    const std::string& getOpenUntilOrOpensAtString() const { return m_openStatusString; }
    bool isOpen() const { return m_openStatus; }
    // 0 (Sunday) to 6 for the first of "sun" ... "sat" found in the name, ignoring case; -1 for none.
    static int dayIntFromDayName(std::string_view name);
    // Minutes after midnight of "10:00AM" or "9PM" (English, fixed locale); nothing when unreadable.
    static std::optional<int> parseHoursFromString(std::string_view text);
    // Index 0 is Sunday.
    const std::array<StoreHours, 7>& hoursByDay() const { return m_hoursByDay; }

    // Properties.
    const std::string& storeId() const { return m_storeId; }
    void setStoreId(std::string value) { m_storeId = std::move(value); }
    const std::string& storeDescription() const { return m_storeDescription; }
    void setStoreDescription(std::string value) { m_storeDescription = std::move(value); }
    GeoCoordinate geoCode() const { return m_geoCode; }
    void setGeoCode(GeoCoordinate value) { m_geoCode = value; }
    const std::string& mall() const { return m_mall; }
    void setMall(std::string value) { m_mall = std::move(value); }
    const std::string& phoneNumber() const { return m_phoneNumber; }
    void setPhoneNumber(std::string value) { m_phoneNumber = std::move(value); }
    const std::vector<std::string>& hours() const { return m_hours; }
    void setHours(std::vector<std::string> value) { m_hours = std::move(value); }
    // Address fields: nothing until set by an answer or a setter ("" counts as set).
    const std::optional<std::string>& addressLine1() const { return m_addressLine1; }
    void setAddressLine1(std::optional<std::string> value) { m_addressLine1 = std::move(value); }
    const std::optional<std::string>& addressLine2() const { return m_addressLine2; }
    void setAddressLine2(std::optional<std::string> value) { m_addressLine2 = std::move(value); }
    const std::optional<std::string>& addressLine3() const { return m_addressLine3; }
    void setAddressLine3(std::optional<std::string> value) { m_addressLine3 = std::move(value); }
    const std::optional<std::string>& addressLine4() const { return m_addressLine4; }
    void setAddressLine4(std::optional<std::string> value) { m_addressLine4 = std::move(value); }
    const std::optional<std::string>& city() const { return m_city; }
    void setCity(std::optional<std::string> value) { m_city = std::move(value); }
    const std::optional<std::string>& stateOrProvince() const { return m_stateOrProvince; }
    void setStateOrProvince(std::optional<std::string> value) { m_stateOrProvince = std::move(value); }
    const std::optional<std::string>& postalCode() const { return m_postalCode; }
    void setPostalCode(std::optional<std::string> value) { m_postalCode = std::move(value); }
    const std::string& country() const { return m_country; }
    void setCountry(std::string value) { m_country = std::move(value); }
    int storeNumber() const { return m_storeNumber; }
    void setStoreNumber(int value) { m_storeNumber = value; }
    // Nothing when the store has no "store-checkin" link.
    const std::optional<std::string>& checkInURL() const { return m_checkInURL; }
    void setCheckInURL(std::optional<std::string> value) { m_checkInURL = std::move(value); }
    bool isHomeStore() const { return m_isHomeStore; }
    void setIsHomeStore(bool value) { m_isHomeStore = value; }
    bool isAvailableForCheckin() const { return m_isAvailableForCheckin; }
    void setIsAvailableForCheckin(bool value) { m_isAvailableForCheckin = value; }
    bool isHopsEnabled() const { return m_isHopsEnabled; }
    void setIsHopsEnabled(bool value) { m_isHopsEnabled = value; }
    // The answer's text ("" when it gave none).
    const std::string& distanceInMiles() const { return m_distanceInMiles; }
    void setDistanceInMiles(std::string value) { m_distanceInMiles = std::move(value); }
    // Condition name ("New", "Pre-Owned", "Download", ...) to the store's variant.
    const std::map<std::string, std::shared_ptr<ProductVariant>>& availability() const {
        return m_availability;
    }
    void setAvailability(std::map<std::string, std::shared_ptr<ProductVariant>> value) {
        m_availability = std::move(value);
    }
    // The display name of a condition in availability().
    static std::string conditionName(VariantCondition condition);

    // Archiving. Distance, availability and the hours state are not kept.
    static constexpr const char* kArchiveClassName = "Store";
    std::string archiveClassName() const override { return kArchiveClassName; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<Store> initWithCoder(platform::KeyedUnarchiver& coder);

private:
    void setHoursUnknown();

    std::string m_storeId;
    std::string m_storeDescription;
    GeoCoordinate m_geoCode;
    std::string m_mall;
    std::string m_phoneNumber;
    std::vector<std::string> m_hours;
    std::optional<std::string> m_addressLine1;
    std::optional<std::string> m_addressLine2;
    std::optional<std::string> m_addressLine3;
    std::optional<std::string> m_addressLine4;
    std::optional<std::string> m_city;
    std::optional<std::string> m_stateOrProvince;
    std::optional<std::string> m_postalCode;
    std::string m_country;
    int m_storeNumber = 0;
    std::optional<std::string> m_checkInURL;
    bool m_isHomeStore = false;
    bool m_isAvailableForCheckin = false;
    bool m_isHopsEnabled = false;
    std::string m_distanceInMiles;
    std::map<std::string, std::shared_ptr<ProductVariant>> m_availability;
    std::array<StoreHours, 7> m_hoursByDay{};
    std::string m_openStatusString;
    bool m_openStatus = false;
};
