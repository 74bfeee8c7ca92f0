/*
 * Reads typed values out of parsed JSON, falling back to an empty, zero or absent result where a
 * value is missing or of an unusable type. Each getter first calls valueForKey, which answers
 * nullptr both for a missing key and when the container is not an object, and then converts by the
 * JSON type it finds. Texts go through the scan helpers at the end of the file, which read a
 * leading number or flag. Booleans count as numbers throughout. The list getters also accept a
 * single value and wrap it in a list of one.
 */
#include "core/util/NullValueCheck.h"

#include "core/util/TextScanning.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

using platform::Json;

namespace {

// The value under the key, or nullptr when `dict` is not an object or lacks the key.
const Json* valueForKey(const Json& dict, std::string_view key) {
    if (!dict.is_object())
        return nullptr;
    auto it = dict.find(key);
    return it == dict.end() ? nullptr : &*it;
}

bool isNumber(const Json& value) {
    // JSON true and false count as the numbers 1 and 0 in the getters below.
    return value.is_number() || value.is_boolean();
}

double numberAsDouble(const Json& value) {
    if (value.is_boolean())
        return value.get<bool>() ? 1.0 : 0.0;
    // Signed integers are read as int64 and unsigned ones as uint64 before widening; the extra
    // check is needed because the library's integer test is also true for unsigned values.
    if (value.is_number_integer() && !value.is_number_unsigned())
        return static_cast<double>(value.get<std::int64_t>());
    if (value.is_number_unsigned())
        return static_cast<double>(value.get<std::uint64_t>());
    return value.get<double>();
}

// The number's integer value, truncated toward zero and clamped to the range.
std::int64_t numberAsInteger(const Json& value) {
    if (value.is_boolean())
        return value.get<bool>() ? 1 : 0;
    if (value.is_number_unsigned()) {
        auto unsignedValue = value.get<std::uint64_t>();
        // Unsigned values above the int64 range clamp to its maximum.
        return unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                   ? std::numeric_limits<std::int64_t>::max()
                   : static_cast<std::int64_t>(unsignedValue);
    }
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    return textscan::clampToInt64(value.get<double>());
}

} // namespace

std::string getStringAttributeForKey(const Json& dict, std::string_view key) {
    const Json* value = valueForKey(dict, key);
    if (!value)
        return {};
    // Texts are trimmed, and numbers and booleans are written out by numberDescription. Objects,
    // lists and null give the empty text.
    if (value->is_string())
        return textscan::trimWhitespace(value->get_ref<const std::string&>());
    if (isNumber(*value))
        return textscan::numberDescription(*value);
    return {};
}

std::vector<std::string> getStringArrayAttributeForKey(const Json& dict, std::string_view key) {
    const Json* value = valueForKey(dict, key);
    if (!value)
        return {};
    if (value->is_array()) {
        std::vector<std::string> result;
        result.reserve(value->size());
        for (const Json& element : *value)
            result.push_back(element.is_string() ? element.get<std::string>() : std::string());
        return result;
    }
    if (value->is_string())
        return {value->get<std::string>()};
    if (isNumber(*value))
        return {textscan::numberDescription(*value)};
    return {};
}

Json getArrayAttributeForKey(const Json& dict, std::string_view key) {
    Json result = Json::array();
    const Json* value = valueForKey(dict, key);
    if (!value)
        return result;
    if (value->is_array()) {
        for (const Json& element : *value) {
            // Nulls are dropped and other elements are kept as JSON values. A lone text is wrapped
            // as it is, and a lone number as its text.
            if (!element.is_null())
                result.push_back(element);
        }
    } else if (value->is_string()) {
        result.push_back(*value);
    } else if (isNumber(*value)) {
        result.push_back(textscan::numberDescription(*value));
    }
    return result;
}

Json getDictionaryAttributeForKey(const Json& dict, std::string_view key) {
    const Json* value = valueForKey(dict, key);
    if (value && value->is_object())
        return *value;
    return Json::object();
}

Json getDictionaryArrayAttributeForKey(const Json& dict, std::string_view key) {
    Json result = Json::array();
    const Json* value = valueForKey(dict, key);
    if (!value)
        return result;
    if (value->is_array()) {
        for (const Json& element : *value) {
            // Elements that are not objects are skipped, and a lone object becomes a list of one.
            if (element.is_object())
                result.push_back(element);
        }
    } else if (value->is_object()) {
        result.push_back(*value);
    }
    return result;
}

const Json& getDictionaryRefForKey(const Json& dict, std::string_view key) {
    // The reference points into dict, so it stays good only while dict lives unchanged. The
    // fallback empty object lives for the whole program.
    static const Json empty = Json::object();
    const Json* value = valueForKey(dict, key);
    return value && value->is_object() ? *value : empty;
}

std::vector<const Json*> getDictionaryRefsForKey(const Json& dict, std::string_view key) {
    // The pointers point into dict and are good only while it lives unchanged.
    std::vector<const Json*> result;
    const Json* value = valueForKey(dict, key);
    if (!value)
        return result;
    if (value->is_array()) {
        for (const Json& element : *value) {
            if (element.is_object())
                result.push_back(&element);
        }
    } else if (value->is_object()) {
        result.push_back(value);
    }
    return result;
}

double getDoubleAttributeForKey(const Json& dict, std::string_view key) {
    const Json* value = valueForKey(dict, key);
    if (!value)
        return 0;
    // A text gives 0 when the scan finds no number at its start.
    if (value->is_string())
        return scanDouble(value->get_ref<const std::string&>());
    if (isNumber(*value))
        return numberAsDouble(*value);
    return 0;
}

float getFloatAttributeForKey(const Json& dict, std::string_view key) {
    // Narrowing to float keeps only about seven significant digits.
    return static_cast<float>(getDoubleAttributeForKey(dict, key));
}

std::int64_t getIntegerAttributeForKey(const Json& dict, std::string_view key) {
    const Json* value = valueForKey(dict, key);
    if (!value)
        return 0;
    if (value->is_string())
        return scanInteger(value->get_ref<const std::string&>());
    if (isNumber(*value))
        return numberAsInteger(*value);
    return 0;
}

Json getNumberAttributeForKey(const Json& dict, std::string_view key) {
    const Json* value = valueForKey(dict, key);
    if (value && value->is_string()) {
        // The text's value as a single-precision float, as the platform's number of a text.
        float number = static_cast<float>(scanDouble(value->get_ref<const std::string&>()));
        return Json(static_cast<double>(number));
    }
    // A number or boolean comes back unchanged, so a boolean stays a JSON boolean. Anything else,
    // a missing key included, gives the integer 0.
    if (value && isNumber(*value))
        return *value;
    return Json(0);
}

bool getBOOLAttributeForKey(const Json& dict, std::string_view key) {
    const Json* value = valueForKey(dict, key);
    if (!value)
        return false;
    if (value->is_string())
        return scanBool(value->get_ref<const std::string&>());
    if (value->is_boolean())
        return value->get<bool>();
    // Booleans were handled above, so this covers only real numbers: any nonzero value, 0.5
    // included, is true.
    if (value->is_number())
        return numberAsDouble(*value) != 0;
    return false;
}

std::optional<platform::Date> getDateAttributeForKey(const Json& dict, std::string_view key) {
    const Json* value = valueForKey(dict, key);
    if (!value)
        return std::nullopt;
    std::int64_t milliseconds = 0;
    if (value->is_string())
        milliseconds = scanInteger(value->get_ref<const std::string&>());
    else if (isNumber(*value))
        milliseconds = numberAsInteger(*value);
    // A value of 0 gives nothing, so a zero timestamp, an unreadable text and a list or object all
    // read as no date.
    if (milliseconds == 0)
        return std::nullopt;
    return platform::Date::fromMilliseconds(milliseconds);
}

// Anything that is not an object carries no entries.
bool isEmpty(const Json& dict) {
    return !dict.is_object() || dict.empty();
}

bool objNull(const Json* value) {
    // A missing value (nullptr) is not null; only a present JSON null is.
    return value && value->is_null();
}

bool objNotNull(const Json* value) {
    return !objNull(value);
}

bool objIsString(const Json* value) {
    return value && value->is_string();
}

double scanDouble(std::string_view text) {
    return textscan::scanDoublePrefix(text).value_or(0.0);
}

std::int64_t scanInteger(std::string_view text) {
    return textscan::scanIntegerPrefix(text).value_or(0);
}

bool scanBool(std::string_view text) {
    // Blanks, one sign and leading zeros are skipped, and then the first character decides: Y, T
    // (either case) or a digit 1-9 means true. Example: "yes", "-1" and "007" are true, while
    // "000", "0.5", "no" and "" are false.
    std::size_t pos = textscan::skipWhitespaceAndNewlines(text, 0);
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        ++pos;
    while (pos < text.size() && text[pos] == '0')
        ++pos;
    if (pos >= text.size())
        return false;
    char c = text[pos];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}
