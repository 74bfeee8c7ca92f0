/*
 * Rebuilds records from the document KeyedArchiver writes. unarchiveRootObject screens the raw
 * bytes for bracket depth, parses without exceptions, checks the format version, then lets a
 * placeholder unarchiver decode the root record. decodeNested makes one child unarchiver per
 * record, pointing at that record's fields inside the parsed document and one level deeper, and
 * hands it to ArchiveRegistry::instantiate. All unarchivers of one archive share a Session, so a
 * depth overflow found anywhere discards the whole result. Field readers look up {tag: value}
 * pairs through tagged() and fall back to defaults.
 */
#include "platform/foundation/KeyedUnarchiver.h"

#include "platform/foundation/ArchiveFormat.h"
#include "platform/foundation/ArchiveRegistry.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/Log.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace platform {

// State shared by the unarchivers of one archive.
struct KeyedUnarchiver::Session {
    // Set by any decodeNested call that goes past kMaxObjectDepth; unarchiveRootObject checks it
    // after the root is built.
    bool tooDeep = false;
};

namespace {

// True when brackets nest no deeper than the limit; strings are skipped so their brackets do not count.
bool nestingWithinLimit(const Data& bytes, int limit) {
    // Example with limit 2: {"a":[1]} reaches depth 2 and passes, {"a":[[1]]} reaches 3 and is
    // refused, and {"a":"[[["} stays at depth 1 because those brackets sit inside a string.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::uint8_t c : bytes) {
        if (inString) {
            // A backslash marks the next byte as escaped, so the quote in \" does not end the
            // string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// Accepts any JSON number, plus the three strings the archiver writes for non-finite values.
std::optional<double> readDouble(const Json& value) {
    if (value.is_number())
        return value.get<double>();
    if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        if (s == "nan")
            return std::numeric_limits<double>::quiet_NaN();
        if (s == "inf")
            return std::numeric_limits<double>::infinity();
        if (s == "-inf")
            return -std::numeric_limits<double>::infinity();
    }
    return std::nullopt;
}

std::optional<std::int64_t> readInteger(const Json& value) {
    // An unsigned value above the int64 maximum, such as 18446744073709551615, gives nullopt here;
    // decodeInteger then reads it as a double, which is past 2^63 and becomes 0.
    if (value.is_number_unsigned()) {
        auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    return std::nullopt;
}

std::optional<std::int64_t> truncateToInteger(double value) {
    // 2^63 is exact as a double; anything at or past it does not fit.
    constexpr double kLimit = 9223372036854775808.0;
    // Truncates toward zero: 2.9 gives 2 and -2.9 gives -2. The value -2^63 itself fits, while
    // NaN, infinities and anything from 2^63 up give nullopt.
    if (!std::isfinite(value) || value >= kLimit || value < -kLimit)
        return std::nullopt;
    return static_cast<std::int64_t>(value);
}

} // namespace

KeyedUnarchiver::KeyedUnarchiver(const Json& fields, int depth, Session& session)
    : m_fields(&fields), m_depth(depth), m_session(&session) {}

std::shared_ptr<Archivable> KeyedUnarchiver::unarchiveRootObject(const Data& data) {
    try {
        if (!nestingWithinLimit(data, archive::kMaxJsonDepth))
            return nullptr;
        // With exceptions off, malformed text yields a discarded value, which fails the object
        // test below.
        Json document = Json::parse(data.begin(), data.end(), nullptr, /*allow_exceptions=*/false);
        if (!document.is_object())
            return nullptr;
        auto version = document.find(archive::kVersionKey);
        // is_number_integer also holds for unsigned numbers, so a version stored either way is
        // compared as int64.
        if (version == document.end() || !version->is_number_integer() ||
            version->get<std::int64_t>() != archive::kFormatVersion)
            return nullptr;
        Session session;
        const Json noFields = Json::object();
        // Depth -1 makes the root record depth 0, matching the archiver; the empty field object
        // means decode calls on this placeholder find nothing.
        KeyedUnarchiver root(noFields, -1, session); // only a parent for the root record

        auto object = root.decodeNested(document);
        // The flag may have been set deep inside a record that otherwise built, so the whole
        // object is dropped rather than returned with children missing.
        if (session.tooDeep) {
            log::warning("KeyedUnarchiver: archive nests records too deep; ignored");
            return nullptr;
        }
        return object;
    } catch (const std::exception& error) {
        log::warning(std::string("KeyedUnarchiver: archive could not be read: ") + error.what());
    } catch (...) {
        log::warning("KeyedUnarchiver: archive could not be read");
    }
    return nullptr;
}

std::shared_ptr<Archivable> KeyedUnarchiver::decodeNested(const Json& record) {
    if (!record.is_object())
        return nullptr;
    int depth = m_depth + 1;
    // Checked before the class lookup, so an over-deep record is refused even if its class is
    // unknown.
    if (depth >= archive::kMaxObjectDepth) {
        m_session->tooDeep = true;
        return nullptr;
    }
    auto className = record.find(archive::kClassKey);
    auto fields = record.find(archive::kFieldsKey);
    if (className == record.end() || !className->is_string() || fields == record.end() ||
        !fields->is_object())
        return nullptr;
    const auto& name = className->get_ref<const std::string&>();
    KeyedUnarchiver child(*fields, depth, *m_session);
    try {
        auto object = ArchiveRegistry::instantiate(name, child);
        // A registered class whose build returned nullptr is not logged; only an unknown name is.
        if (!object && !ArchiveRegistry::isRegistered(name))
            log::warning("KeyedUnarchiver: no class registered as " + name);
        return object;
    } catch (const std::exception& error) {
        log::warning("KeyedUnarchiver: building " + name + " failed: " + error.what());
        return nullptr;
    }
}

const Json* KeyedUnarchiver::tagged(std::string_view key, const char* tag) const {
    // A field must be an object holding the requested tag; a field written with a different tag,
    // such as a string read by decodeBool, gives nullptr.
    auto field = m_fields->find(key);
    if (field == m_fields->end() || !field->is_object())
        return nullptr;
    auto value = field->find(tag);
    return value == field->end() ? nullptr : &*value;
}

// The number stored under the key by any of the numeric encoders.
const Json* KeyedUnarchiver::numberField(std::string_view key) const {
    // The tags are tried in this order, so decodeDouble also reads a field written by
    // encodeInteger, and decodeInteger reads one written by encodeDouble.
    for (const char* tag : {archive::kIntegerTag, archive::kDoubleTag, archive::kFloatTag}) {
        if (const Json* value = tagged(key, tag))
            return value;
    }
    return nullptr;
}

bool KeyedUnarchiver::containsValueForKey(std::string_view key) const {
    // True for any field under the key, whatever its tag or value.
    return m_fields->contains(key);
}

std::string KeyedUnarchiver::decodeString(std::string_view key) const {
    const Json* value = tagged(key, archive::kStringTag);
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

std::int64_t KeyedUnarchiver::decodeInteger(std::string_view key) const {
    const Json* value = numberField(key);
    if (!value)
        return 0;
    if (auto integer = readInteger(*value))
        return *integer;
    if (auto real = readDouble(*value))
        return truncateToInteger(*real).value_or(0);
    return 0;
}

std::int32_t KeyedUnarchiver::decodeInt32(std::string_view key) const {
    std::int64_t value = decodeInteger(key);
    // Out-of-range values give 0 rather than being clamped: 3000000000 decodes as 0.
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return 0;
    return static_cast<std::int32_t>(value);
}

bool KeyedUnarchiver::decodeBool(std::string_view key) const {
    const Json* value = tagged(key, archive::kBoolTag);
    return value && value->is_boolean() && value->get<bool>();
}

double KeyedUnarchiver::decodeDouble(std::string_view key) const {
    const Json* value = numberField(key);
    if (!value)
        return 0;
    return readDouble(*value).value_or(0.0);
}

float KeyedUnarchiver::decodeFloat(std::string_view key) const {
    // NaN fails both comparisons and converts to a float NaN.
    double value = decodeDouble(key);
    // Narrowing past float's range is undefined, so saturate to infinity explicitly.
    if (value > std::numeric_limits<float>::max())
        return std::numeric_limits<float>::infinity();
    if (value < std::numeric_limits<float>::lowest())
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

std::optional<Date> KeyedUnarchiver::decodeDate(std::string_view key) const {
    const Json* value = tagged(key, archive::kDateTag);
    // Unlike the numeric readers, a missing or unreadable date gives nullopt, not a zero date.
    if (!value)
        return std::nullopt;
    if (auto seconds = readDouble(*value))
        return Date(*seconds);
    return std::nullopt;
}

Data KeyedUnarchiver::decodeData(std::string_view key) const {
    const Json* value = tagged(key, archive::kDataTag);
    if (!value || !value->is_string())
        return {};
    // Base64 that does not decode gives empty Data, the same as a missing field.
    return text::base64Decode(value->get_ref<const std::string&>()).value_or(Data{});
}

std::optional<Json> KeyedUnarchiver::decodeJson(std::string_view key) const {
    // Returns a copy of the tagged value of any JSON kind, null included.
    if (const Json* value = tagged(key, archive::kJsonTag))
        return *value;
    return std::nullopt;
}

std::vector<std::string> KeyedUnarchiver::decodeStringArray(std::string_view key) const {
    std::vector<std::string> result;
    const Json* value = tagged(key, archive::kStringsTag);
    if (!value || !value->is_array())
        return result;
    for (const auto& entry : *value) {
        if (entry.is_string())
            result.push_back(entry.get<std::string>());
    }
    return result;
}

std::shared_ptr<Archivable> KeyedUnarchiver::decodeArchivable(std::string_view key) {
    const Json* value = tagged(key, archive::kObjectTag);
    return value ? decodeNested(*value) : nullptr;
}

std::vector<std::shared_ptr<Archivable>> KeyedUnarchiver::decodeArchivableArray(std::string_view key) {
    std::vector<std::shared_ptr<Archivable>> result;
    const Json* value = tagged(key, archive::kObjectsTag);
    if (!value || !value->is_array())
        return result;
    for (const auto& entry : *value) {
        // Null, unknown and failed entries are skipped, so positions in the result can differ from
        // positions in the archive.
        if (auto object = decodeNested(entry))
            result.push_back(std::move(object));
    }
    return result;
}

} // namespace platform
