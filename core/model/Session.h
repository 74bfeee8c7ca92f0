#pragma once
// The access-token session of the signed-in customer, kept inside its User. The token itself lives
// in the secret store: the archive only records that one was stored, so it never reaches the user
// defaults with the archived user. Safe to use from any thread.
#include "core/util/GeoCoordinate.h"
#include "platform/foundation/Archivable.h"
#include "platform/foundation/Date.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

class Session : public platform::Archivable {
public:
    static constexpr const char* kArchiveClassName = "Session";
    // The secret-store key of the signed-in customer's token (one customer at a time).
    static constexpr const char* kAccessTokenSecretKey = "com.vantorra.lumora.accessToken";

    // An empty token; the secret store is not touched.
    Session() = default;

    std::string archiveClassName() const override { return kArchiveClassName; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    // Takes the token back from the secret store when the archive says one was stored; a token
    // missing from the store (a process without a keyring was restarted) gives the empty text.
    static std::shared_ptr<Session> initWithCoder(platform::KeyedUnarchiver& coder);
    static void registerArchiveClass();

    std::string accessToken() const;
    // Keeps the token and writes it to the secret store; the empty text removes the stored one.
    void setAccessToken(std::string token);
    // Forgets the stored token (sign-out); sessions in memory keep theirs.
    static void clearStoredAccessToken();

    std::optional<platform::Date> startTime() const;
    void setStartTime(std::optional<platform::Date> time);
    std::optional<platform::Date> endTime() const;
    void setEndTime(std::optional<platform::Date> time);
    // Not archived.
    GeoCoordinate geoLoc() const;
    void setGeoLoc(GeoCoordinate location);

private:
    mutable std::mutex m_mutex;
    std::string m_accessToken;
    std::optional<platform::Date> m_startTime;
    std::optional<platform::Date> m_endTime;
    GeoCoordinate m_geoLoc;
};
