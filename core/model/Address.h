/*
 * Declares the postal address record: seven string fields with plain accessors, plus a latitude
 * and longitude pair that only setGeoCode sets. It is Archivable, so it reports kArchiveClassName
 * as its archive name and writes its strings through a keyed archiver. The static initWithCoder
 * rebuilds a fresh instance from an unarchiver. Both factories hand out shared_ptr instances.
 */
#pragma once
// A customer's postal address from the sign-in answer's "Customer"."Address".
#include "platform/foundation/Archivable.h"
#include "platform/foundation/Json.h"

#include <memory>
#include <string>

class Address : public platform::Archivable {
public:
    // archiveClassName() and registerArchiveClass() both use this one name, so the two always
    // agree.
    static constexpr const char* kArchiveClassName = "Address";

    Address() = default;
    // Reads "Line1".."Line4", "PostalCode", "StateOrProvince", "City"; missing values give "".
    static std::shared_ptr<Address> initWithJSON(const platform::Json& json);

    std::string archiveClassName() const override { return kArchiveClassName; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<Address> initWithCoder(platform::KeyedUnarchiver& coder);
    static void registerArchiveClass();

    const std::string& addressLine1() const { return m_addressLine1; }
    void setAddressLine1(std::string value) { m_addressLine1 = std::move(value); }
    const std::string& addressLine2() const { return m_addressLine2; }
    void setAddressLine2(std::string value) { m_addressLine2 = std::move(value); }
    const std::string& addressLine3() const { return m_addressLine3; }
    void setAddressLine3(std::string value) { m_addressLine3 = std::move(value); }
    const std::string& addressLine4() const { return m_addressLine4; }
    void setAddressLine4(std::string value) { m_addressLine4 = std::move(value); }
    const std::string& city() const { return m_city; }
    void setCity(std::string value) { m_city = std::move(value); }
    const std::string& stateOrProvince() const { return m_stateOrProvince; }
    void setStateOrProvince(std::string value) { m_stateOrProvince = std::move(value); }
    const std::string& postalCode() const { return m_postalCode; }
    void setPostalCode(std::string value) { m_postalCode = std::move(value); }
    // Latitude and longitude; never filled from an answer and not archived.
    double geoLatitude() const { return m_geoLatitude; }
    double geoLongitude() const { return m_geoLongitude; }
    // Both coordinates are set together; there is no setter for only one of them.
    void setGeoCode(double latitude, double longitude) {
        m_geoLatitude = latitude;
        m_geoLongitude = longitude;
    }

private:
    std::string m_addressLine1;
    std::string m_addressLine2;
    std::string m_addressLine3;
    std::string m_addressLine4;
    std::string m_city;
    std::string m_stateOrProvince;
    std::string m_postalCode;
    // Zero until setGeoCode is called, which is also what a decoded or JSON-built address holds.
    double m_geoLatitude = 0;
    double m_geoLongitude = 0;
};
