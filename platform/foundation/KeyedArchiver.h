#pragma once
// Writes a record and everything it holds into the typed JSON form of ArchiveFormat.h, as Data.
// Each encode call stores one field under a key; encoding a key again replaces the field.
// Strings are expected to be UTF-8; invalid bytes are replaced by U+FFFD when the archive is written.
#include "platform/foundation/Archivable.h"
#include "platform/foundation/Data.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Json.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class KeyedArchiver {
public:
    KeyedArchiver();
    ~KeyedArchiver();
    KeyedArchiver(const KeyedArchiver&) = delete;
    KeyedArchiver& operator=(const KeyedArchiver&) = delete;

    static Data archivedDataWithRootObject(const Archivable& root);

    // A null pointer is stored as null and decodes as nullptr.
    void encodeObject(const std::shared_ptr<const Archivable>& object, std::string_view key);
    void encodeString(std::string_view value, std::string_view key);
    void encodeInt32(std::int32_t value, std::string_view key);
    void encodeInteger(std::int64_t value, std::string_view key);
    void encodeBool(bool value, std::string_view key);
    void encodeDouble(double value, std::string_view key);
    void encodeFloat(float value, std::string_view key);
    void encodeDate(Date value, std::string_view key);
    void encodeData(const Data& value, std::string_view key);
    void encodeJson(const Json& value, std::string_view key);
    // Null entries are stored as null; decoding leaves them out.
    void encodeObjectArray(const std::vector<std::shared_ptr<const Archivable>>& objects,
                           std::string_view key);
    void encodeStringArray(const std::vector<std::string>& values, std::string_view key);

    // Lets a std::vector<std::shared_ptr<Product>> be passed as it is.
    template <class T>
    requires std::derived_from<T, Archivable>
    void encodeObjectArray(const std::vector<std::shared_ptr<T>>& objects, std::string_view key) {
        encodeObjectArray(std::vector<std::shared_ptr<const Archivable>>(objects.begin(), objects.end()),
                          key);
    }

private:
    explicit KeyedArchiver(int depth);
    void setField(std::string_view key, const char* tag, Json value);
    // The JSON form of a nested record, or null when it would nest too deep.
    Json encodeNested(const Archivable* object) const;

    std::unique_ptr<Json> m_fields;
    int m_depth = 0;
};

} // namespace platform
