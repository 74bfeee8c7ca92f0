#pragma once
// Reads records back from the typed JSON form written by KeyedArchiver.
// Forgiving by design: a missing key or a field of another kind gives the default (0, false, "",
// empty, nullopt, nullptr), and a damaged archive gives nullptr; nothing here throws.
// Integers and floating-point numbers convert into each other (a double read as an integer is
// truncated toward zero; a value that does not fit the asked type gives 0).
#include "platform/foundation/Archivable.h"
#include "platform/foundation/Data.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Json.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class KeyedUnarchiver {
public:
    KeyedUnarchiver(const KeyedUnarchiver&) = delete;
    KeyedUnarchiver& operator=(const KeyedUnarchiver&) = delete;

    // nullptr when the data is not an archive, its root class is not registered or is not a T,
    // the records nest too deep, or building the root failed.
    template <class T> static std::shared_ptr<T> unarchiveObjectWithData(const Data& data) {
        return std::dynamic_pointer_cast<T>(unarchiveRootObject(data));
    }

    bool containsValueForKey(std::string_view key) const;

    std::string decodeString(std::string_view key) const;
    std::int32_t decodeInt32(std::string_view key) const;
    std::int64_t decodeInteger(std::string_view key) const;
    bool decodeBool(std::string_view key) const;
    double decodeDouble(std::string_view key) const;
    float decodeFloat(std::string_view key) const;
    std::optional<Date> decodeDate(std::string_view key) const;
    Data decodeData(std::string_view key) const;
    std::optional<Json> decodeJson(std::string_view key) const;
    std::vector<std::string> decodeStringArray(std::string_view key) const;

    // nullptr when missing, null, of an unknown class or not a T.
    template <class T> std::shared_ptr<T> decodeObject(std::string_view key) {
        return std::dynamic_pointer_cast<T>(decodeArchivable(key));
    }
    // Entries that are null, of an unknown class or not a T are left out.
    template <class T> std::vector<std::shared_ptr<T>> decodeObjectArray(std::string_view key) {
        std::vector<std::shared_ptr<T>> result;
        for (auto& object : decodeArchivableArray(key)) {
            if (auto typed = std::dynamic_pointer_cast<T>(object))
                result.push_back(std::move(typed));
        }
        return result;
    }

    static std::shared_ptr<Archivable> unarchiveRootObject(const Data& data);
    std::shared_ptr<Archivable> decodeArchivable(std::string_view key);
    std::vector<std::shared_ptr<Archivable>> decodeArchivableArray(std::string_view key);

private:
    struct Session;
    KeyedUnarchiver(const Json& fields, int depth, Session& session);
    // The tagged value stored under the key, or nullptr when missing or of another kind.
    const Json* tagged(std::string_view key, const char* tag) const;
    const Json* numberField(std::string_view key) const;
    std::shared_ptr<Archivable> decodeNested(const Json& record);

    const Json* m_fields;
    int m_depth;
    Session* m_session;
};

} // namespace platform
