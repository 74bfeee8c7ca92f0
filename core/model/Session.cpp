/*
 * Keeps a session's token, times and location behind one mutex and mirrors the token into the
 * shared secret store. encodeWithCoder writes only a flag saying a token existed, plus the
 * optional start and end times. initWithCoder reads that flag and, when it is set, loads the token
 * back from the store. setAccessToken and clearStoredAccessToken are the only methods here that
 * change the store.
 */
#include "core/model/Session.h"

#include "platform/foundation/ArchiveRegistry.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/SecretStore.h"

#include <string.h>

namespace {

// Marks, in the archive, that the token was left in the secret store.
constexpr const char* kTokenStoredKey = "accessTokenInSecretStore";

// explicit_bzero, unlike a plain memset, is not dropped when the buffer is never read again, so
// the byte copy of the token is zeroed.
void wipe(platform::Data& data) {
    if (!data.empty())
        explicit_bzero(data.data(), data.size());
}

} // namespace

void Session::encodeWithCoder(platform::KeyedArchiver& coder) const {
    std::lock_guard lock(m_mutex);
    // The flag is true for any non-empty token; the token text itself never goes into the archive.
    coder.encodeBool(!m_accessToken.empty(), kTokenStoredKey);
    if (m_startTime)
        coder.encodeDate(*m_startTime, "startTime");
    if (m_endTime)
        coder.encodeDate(*m_endTime, "endTime");
}

std::shared_ptr<Session> Session::initWithCoder(platform::KeyedUnarchiver& coder) {
    auto session = std::make_shared<Session>();
    // When the flag is set but the store has nothing under the key, the token stays empty.
    if (coder.decodeBool(kTokenStoredKey)) {
        if (auto data = platform::SecretStore::shared().load(kAccessTokenSecretKey)) {
            session->m_accessToken = platform::stringFromData(*data);
            // The byte copy is zeroed once it has been turned into text.
            wipe(*data);
        }
    }
    session->m_startTime = coder.decodeDate("startTime");
    session->m_endTime = coder.decodeDate("endTime");
    return session;
}

void Session::registerArchiveClass() {
    platform::ArchiveRegistry::registerType<Session>(kArchiveClassName);
}

std::string Session::accessToken() const {
    std::lock_guard lock(m_mutex);
    return m_accessToken;
}

void Session::setAccessToken(std::string token) {
    std::lock_guard lock(m_mutex);
    m_accessToken = std::move(token);
    auto& store = platform::SecretStore::shared();
    // An empty token removes the stored entry instead of saving an empty value.
    if (m_accessToken.empty()) {
        store.remove(kAccessTokenSecretKey);
        return;
    }
    auto data = platform::dataFromString(m_accessToken);
    store.save(kAccessTokenSecretKey, data);
    // The lock is held across the store calls, so concurrent setters reach the store in the same
    // order as they update the field.
    wipe(data);
}

void Session::clearStoredAccessToken() {
    platform::SecretStore::shared().remove(kAccessTokenSecretKey);
}

std::optional<platform::Date> Session::startTime() const {
    std::lock_guard lock(m_mutex);
    return m_startTime;
}

void Session::setStartTime(std::optional<platform::Date> time) {
    std::lock_guard lock(m_mutex);
    m_startTime = time;
}

std::optional<platform::Date> Session::endTime() const {
    std::lock_guard lock(m_mutex);
    return m_endTime;
}

void Session::setEndTime(std::optional<platform::Date> time) {
    std::lock_guard lock(m_mutex);
    m_endTime = time;
}

GeoCoordinate Session::geoLoc() const {
    std::lock_guard lock(m_mutex);
    return m_geoLoc;
}

void Session::setGeoLoc(GeoCoordinate location) {
    std::lock_guard lock(m_mutex);
    m_geoLoc = location;
}
