/*
 * Turns a record into a JSON document. The root encodes its fields through encodeWithCoder into a
 * fresh archiver, every encode call goes through setField, and nested records are written by a
 * child archiver one level deeper. Each field is stored as a one-member object {tag: value}, so
 * the reader can check the kind. Only the root document carries the format version; nested records
 * hold just a class name and fields.
 */
#include "platform/foundation/KeyedArchiver.h"

#include "platform/foundation/ArchiveFormat.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/Log.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace platform {
namespace {

// JSON has no NaN or infinity, so these are stored as the strings "nan", "inf" and "-inf"; any
// other double stays a number.
Json numberOrSpecial(double value) {
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    return value;
}

} // namespace

KeyedArchiver::KeyedArchiver() : KeyedArchiver(0) {}

// The field object is kept behind a pointer so the header needs only the forward-declared Json;
// the destructor is defined here, where Json is complete.
KeyedArchiver::KeyedArchiver(int depth) : m_fields(std::make_unique<Json>(Json::object())), m_depth(depth) {}

KeyedArchiver::~KeyedArchiver() = default;

Data KeyedArchiver::archivedDataWithRootObject(const Archivable& root) {
    KeyedArchiver archiver;
    root.encodeWithCoder(archiver);
    Json document = Json::object();
    document[archive::kClassKey] = root.archiveClassName();
    document[archive::kVersionKey] = archive::kFormatVersion;
    document[archive::kFieldsKey] = std::move(*archiver.m_fields);
    // Produces compact output with non-ASCII characters left as UTF-8; the replace handler
    // substitutes invalid UTF-8 instead of throwing.
    return dataFromString(document.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void KeyedArchiver::setField(std::string_view key, const char* tag, Json value) {
    Json field = Json::object();
    field[tag] = std::move(value);
    (*m_fields)[std::string(key)] = std::move(field);
}

Json KeyedArchiver::encodeNested(const Archivable* object) const {
    if (!object)
        return nullptr;
    // The root archiver is depth 0, so a nested record is written only while its own depth,
    // m_depth + 1, stays below kMaxObjectDepth; a record that holds itself ends here instead of
    // recursing forever.
    if (m_depth + 1 >= archive::kMaxObjectDepth) {
        log::error("KeyedArchiver: records nested too deep (a cycle?); stored as null");
        return nullptr;
    }
    KeyedArchiver child(m_depth + 1);
    object->encodeWithCoder(child);
    Json nested = Json::object();
    nested[archive::kClassKey] = object->archiveClassName();
    nested[archive::kFieldsKey] = std::move(*child.m_fields);
    return nested;
}

void KeyedArchiver::encodeObject(const std::shared_ptr<const Archivable>& object, std::string_view key) {
    setField(key, archive::kObjectTag, encodeNested(object.get()));
}

void KeyedArchiver::encodeString(std::string_view value, std::string_view key) {
    setField(key, archive::kStringTag, std::string(value));
}

void KeyedArchiver::encodeInt32(std::int32_t value, std::string_view key) {
    setField(key, archive::kIntegerTag, value);
}

void KeyedArchiver::encodeInteger(std::int64_t value, std::string_view key) {
    setField(key, archive::kIntegerTag, value);
}

void KeyedArchiver::encodeBool(bool value, std::string_view key) {
    setField(key, archive::kBoolTag, value);
}

void KeyedArchiver::encodeDouble(double value, std::string_view key) {
    setField(key, archive::kDoubleTag, numberOrSpecial(value));
}

void KeyedArchiver::encodeFloat(float value, std::string_view key) {
    // Widening is exact and the JSON text keeps every digit a double needs, so the float comes back
    // unchanged.
    setField(key, archive::kFloatTag, numberOrSpecial(static_cast<double>(value)));
}

void KeyedArchiver::encodeDate(Date value, std::string_view key) {
    setField(key, archive::kDateTag, numberOrSpecial(value.timeIntervalSince1970()));
}

void KeyedArchiver::encodeData(const Data& value, std::string_view key) {
    setField(key, archive::kDataTag, text::base64Encode(value));
}

void KeyedArchiver::encodeJson(const Json& value, std::string_view key) {
    setField(key, archive::kJsonTag, value);
}

void KeyedArchiver::encodeObjectArray(const std::vector<std::shared_ptr<const Archivable>>& objects,
                                      std::string_view key) {
    Json list = Json::array();
    // Null pointers become null entries via encodeNested, so the list keeps one entry per element.
    for (const auto& object : objects)
        list.push_back(encodeNested(object.get()));
    setField(key, archive::kObjectsTag, std::move(list));
}

void KeyedArchiver::encodeStringArray(const std::vector<std::string>& values, std::string_view key) {
    Json list = Json::array();
    for (const auto& value : values)
        list.push_back(value);
    setField(key, archive::kStringsTag, std::move(list));
}

} // namespace platform
