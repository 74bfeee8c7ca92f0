/*
 * Builds an Address from a server answer's JSON object and moves it to and from a keyed archive.
 * initWithJSON reads the server's capitalised keys. encodeWithCoder and initWithCoder use their
 * own camelCase archive keys, which must stay identical between the two. The geo-code pair is
 * neither read from JSON nor archived, so an address built by either factory holds 0 for both.
 * registerArchiveClass puts the type in the archive registry under kArchiveClassName.
 */
#include "core/model/Address.h"

#include "core/util/NullValueCheck.h"
#include "platform/foundation/ArchiveRegistry.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

#include <nlohmann/json.hpp>

std::shared_ptr<Address> Address::initWithJSON(const platform::Json& json) {
    auto address = std::make_shared<Address>();
    address->m_addressLine1 = getStringAttributeForKey(json, "Line1");
    address->m_addressLine2 = getStringAttributeForKey(json, "Line2");
    address->m_addressLine3 = getStringAttributeForKey(json, "Line3");
    address->m_addressLine4 = getStringAttributeForKey(json, "Line4");
    address->m_postalCode = getStringAttributeForKey(json, "PostalCode");
    address->m_stateOrProvince = getStringAttributeForKey(json, "StateOrProvince");
    address->m_city = getStringAttributeForKey(json, "City");
    return address;
}

void Address::encodeWithCoder(platform::KeyedArchiver& coder) const {
    // initWithCoder reads back these same archive keys, so renaming one here without renaming it
    // there breaks the round trip for that field.
    coder.encodeString(m_addressLine1, "addressLine1");
    coder.encodeString(m_addressLine2, "addressLine2");
    coder.encodeString(m_addressLine3, "addressLine3");
    coder.encodeString(m_addressLine4, "addressLine4");
    coder.encodeString(m_postalCode, "postalCode");
    coder.encodeString(m_stateOrProvince, "stateOrProvince");
    coder.encodeString(m_city, "city");
}

std::shared_ptr<Address> Address::initWithCoder(platform::KeyedUnarchiver& coder) {
    auto address = std::make_shared<Address>();
    address->m_addressLine1 = coder.decodeString("addressLine1");
    address->m_addressLine2 = coder.decodeString("addressLine2");
    address->m_addressLine3 = coder.decodeString("addressLine3");
    address->m_addressLine4 = coder.decodeString("addressLine4");
    address->m_postalCode = coder.decodeString("postalCode");
    address->m_stateOrProvince = coder.decodeString("stateOrProvince");
    address->m_city = coder.decodeString("city");
    return address;
}

void Address::registerArchiveClass() {
    platform::ArchiveRegistry::registerType<Address>(kArchiveClassName);
}
