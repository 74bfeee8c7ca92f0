/*
 * Implements one cache entry whose record and four dates sit behind a per-entry mutex, so any
 * thread may read or replace them. initWithObject builds a fresh entry, setObject and getObject
 * record updates and accesses, and shouldExpire compares the clock with the fixed expiry.
 * encodeWithCoder and initWithCoder carry every field through the keyed archive under fixed key
 * names, and registerArchiveClass ties the class to kArchiveClassName so archived entries can be
 * rebuilt.
 */
#include "core/service/CachedObject.h"

#include "platform/foundation/ArchiveRegistry.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

#include <utility>

std::shared_ptr<CachedObject> CachedObject::initWithObject(std::shared_ptr<platform::Archivable> object,
                                                           std::int64_t timeToLive) {
    auto entry = std::make_shared<CachedObject>();
    // setObject stamps the dates and raises the access count, so the lines below overwrite all of
    // them. Without the reset to zero, a new entry would start with one access.
    entry->setObject(std::move(object));
    // One clock reading serves every date, so creation, access and update are equal and the expiry
    // is exactly timeToLive seconds later; a timeToLive of 60 puts it 60 seconds after creation.
    const auto now = platform::Date::now();
    std::lock_guard lock(entry->m_mutex);
    entry->m_dateCreated = now;
    entry->m_dateLastAccessed = now;
    entry->m_dateLastUpdated = now;
    entry->m_dateExpires = now.dateByAddingTimeInterval(static_cast<double>(timeToLive));
    entry->m_accessCount = 0;
    return entry;
}

void CachedObject::setObject(std::shared_ptr<platform::Archivable> object) {
    const auto now = platform::Date::now();
    std::shared_ptr<platform::Archivable> previous;
    {
        std::lock_guard lock(m_mutex);
        previous = std::exchange(m_storedObject, std::move(object));
        // The expiry is left alone, so replacing the record never extends the entry's life.
        m_dateLastUpdated = now;
        m_dateLastAccessed = now;
        ++m_accessCount;
    }
    // `previous` is released here, outside the lock.
}

std::shared_ptr<platform::Archivable> CachedObject::getObject() {
    const auto now = platform::Date::now();
    std::lock_guard lock(m_mutex);
    m_dateLastAccessed = now;
    ++m_accessCount;
    return m_storedObject;
}

bool CachedObject::shouldExpire() const {
    const auto now = platform::Date::now();
    std::lock_guard lock(m_mutex);
    // Strictly later: at the exact instant of expiry the entry still counts as live.
    return now > m_dateExpires;
}

void CachedObject::encodeWithCoder(platform::KeyedArchiver& coder) const {
    // Snapshot first, so the stored record is encoded without this entry's lock held.
    std::shared_ptr<platform::Archivable> object;
    platform::Date created, accessed, updated, expires;
    std::int32_t count = 0;
    {
        std::lock_guard lock(m_mutex);
        // Copying the shared pointer keeps the record alive for encoding even if another thread
        // replaces it meanwhile.
        object = m_storedObject;
        created = m_dateCreated;
        accessed = m_dateLastAccessed;
        updated = m_dateLastUpdated;
        expires = m_dateExpires;
        count = m_accessCount;
    }
    // These key names must match the ones initWithCoder reads; renaming one loses that field from
    // archives already written.
    coder.encodeObject(object, "storedObject");
    coder.encodeDate(created, "dateCreated");
    coder.encodeDate(accessed, "dateLastAccessed");
    coder.encodeDate(updated, "dateLastUpdated");
    coder.encodeDate(expires, "dateExpires");
    coder.encodeInt32(count, "accessCount");
}

std::shared_ptr<CachedObject> CachedObject::initWithCoder(platform::KeyedUnarchiver& coder) {
    auto entry = std::make_shared<CachedObject>();
    // No lock is taken because the new entry is reachable only from here until it is returned.
    entry->m_storedObject = coder.decodeArchivable("storedObject");
    // A missing date falls back to a default-constructed Date instead of failing the decode.
    entry->m_dateCreated = coder.decodeDate("dateCreated").value_or(platform::Date());
    entry->m_dateLastAccessed = coder.decodeDate("dateLastAccessed").value_or(platform::Date());
    entry->m_dateLastUpdated = coder.decodeDate("dateLastUpdated").value_or(platform::Date());
    entry->m_dateExpires = coder.decodeDate("dateExpires").value_or(platform::Date());
    entry->m_accessCount = coder.decodeInt32("accessCount");
    return entry;
}

void CachedObject::registerArchiveClass() {
    platform::ArchiveRegistry::registerType<CachedObject>(kArchiveClassName);
}

std::shared_ptr<platform::Archivable> CachedObject::storedObject() const {
    std::lock_guard lock(m_mutex);
    return m_storedObject;
}

void CachedObject::setStoredObject(std::shared_ptr<platform::Archivable> object) {
    std::lock_guard lock(m_mutex);
    // The swap leaves the old record in the parameter, which is destroyed when the function
    // returns.
    m_storedObject.swap(object);
}

platform::Date CachedObject::dateCreated() const {
    std::lock_guard lock(m_mutex);
    return m_dateCreated;
}

void CachedObject::setDateCreated(platform::Date date) {
    std::lock_guard lock(m_mutex);
    m_dateCreated = date;
}

platform::Date CachedObject::dateLastAccessed() const {
    std::lock_guard lock(m_mutex);
    return m_dateLastAccessed;
}

void CachedObject::setDateLastAccessed(platform::Date date) {
    std::lock_guard lock(m_mutex);
    m_dateLastAccessed = date;
}

platform::Date CachedObject::dateLastUpdated() const {
    std::lock_guard lock(m_mutex);
    return m_dateLastUpdated;
}

void CachedObject::setDateLastUpdated(platform::Date date) {
    std::lock_guard lock(m_mutex);
    m_dateLastUpdated = date;
}

platform::Date CachedObject::dateExpires() const {
    std::lock_guard lock(m_mutex);
    return m_dateExpires;
}

void CachedObject::setDateExpires(platform::Date date) {
    std::lock_guard lock(m_mutex);
    m_dateExpires = date;
}

std::int32_t CachedObject::accessCount() const {
    std::lock_guard lock(m_mutex);
    return m_accessCount;
}

void CachedObject::setAccessCount(std::int32_t count) {
    std::lock_guard lock(m_mutex);
    m_accessCount = count;
}
