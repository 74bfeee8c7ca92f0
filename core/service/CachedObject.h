#pragma once
// One cache entry: the stored record with the dates of its creation, last access, last update and
// expiry. Replacing the record never moves the expiry. Safe to read from any thread.
#include "platform/foundation/Archivable.h"
#include "platform/foundation/Date.h"

#include <cstdint>
#include <memory>
#include <mutex>

class CachedObject : public platform::Archivable {
public:
    static constexpr const char* kArchiveClassName = "CachedObject";

    // An entry holding `object` that expires `timeToLive` seconds from now.
    static std::shared_ptr<CachedObject> initWithObject(std::shared_ptr<platform::Archivable> object,
                                                        std::int64_t timeToLive);

    // Replaces the record; counts as an update and an access. The expiry stays.
    void setObject(std::shared_ptr<platform::Archivable> object);
    // The record; counts as an access.
    std::shared_ptr<platform::Archivable> getObject();
    // True once the current time is strictly later than the expiry.
    bool shouldExpire() const;

    std::string archiveClassName() const override { return kArchiveClassName; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<CachedObject> initWithCoder(platform::KeyedUnarchiver& coder);
    static void registerArchiveClass();

    // Plain accessors: they change nothing but their own field.
    std::shared_ptr<platform::Archivable> storedObject() const;
    void setStoredObject(std::shared_ptr<platform::Archivable> object);
    platform::Date dateCreated() const;
    void setDateCreated(platform::Date date);
    platform::Date dateLastAccessed() const;
    void setDateLastAccessed(platform::Date date);
    platform::Date dateLastUpdated() const;
    void setDateLastUpdated(platform::Date date);
    platform::Date dateExpires() const;
    void setDateExpires(platform::Date date);
    std::int32_t accessCount() const;
    void setAccessCount(std::int32_t count);

private:
    mutable std::mutex m_mutex;
    std::shared_ptr<platform::Archivable> m_storedObject;
    platform::Date m_dateCreated;
    platform::Date m_dateLastAccessed;
    platform::Date m_dateLastUpdated;
    platform::Date m_dateExpires;
    std::int32_t m_accessCount = 0;
};
