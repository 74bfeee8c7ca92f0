/*
 * App-wide helpers: brand colours and colour parsing, phone and date formatting, header count
 * parsing, and two debug switches. Most text work is forwarded to the markup, text-scanning and
 * platform helpers. The only shared state is the date formatter, guarded by a mutex, and the debug
 * flags, which are atomic so any thread may read or set them.
 */
#include "core/util/HVUtils.h"

#include "core/util/MarkupText.h"
#include "core/util/NullValueCheck.h"
#include "core/util/TextScanning.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/DeviceInfo.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace {

// A brand colour: each component is the single-precision value of the 0-255 number over 255.
Color brandColor(int red, int green, int blue) {
    auto component = [](int value) { return static_cast<double>(static_cast<float>(value) / 255.0f); };
    return Color{component(red), component(green), component(blue), 1};
}

Color shifted(const Color& color, double delta) {
    auto clamp = [](double value) { return std::clamp(value, 0.0, 1.0); };
    return Color{clamp(color.r + delta), clamp(color.g + delta), clamp(color.b + delta), color.a};
}

std::atomic<bool> gDebugBadWebservices{false};
std::atomic<bool> gDebugNullData{false};

} // namespace

Color HVUtils::RedColor() {
    return brandColor(239, 49, 36);
}
Color HVUtils::LightGrayColor() {
    return brandColor(218, 211, 210);
}
Color HVUtils::GrayColor() {
    return brandColor(117, 106, 102);
}
Color HVUtils::DarkGrayColor() {
    return brandColor(56, 56, 56);
}
Color HVUtils::OffWhiteColor() {
    return brandColor(239, 235, 237);
}
Color HVUtils::NavBarOffWhiteColor() {
    return brandColor(247, 247, 247);
}

Color HVUtils::lighterColorForColor(const Color& color) {
    return shifted(color, 0.2);
}
Color HVUtils::darkerColorForColor(const Color& color) {
    return shifted(color, -0.2);
}

// Accepts surrounding whitespace and a '#', '0x' or '0X' prefix, then exactly 6 or 8 hex digits;
// any other length or character gives nullopt.
std::optional<Color> HVUtils::colorFromHexString(std::string_view text) {
    std::string trimmed = textscan::trimWhitespace(text);
    std::string_view digits = trimmed;
    if (!digits.empty() && digits.front() == '#')
        digits.remove_prefix(1);
    else if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        digits.remove_prefix(2);
    if (digits.size() != 6 && digits.size() != 8)
        return std::nullopt;
    std::uint32_t value = 0;
    for (char c : digits) {
        int nibble = -1;
        if (c >= '0' && c <= '9')
            nibble = c - '0';
        else if (c >= 'a' && c <= 'f')
            nibble = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            nibble = c - 'A' + 10;
        if (nibble < 0)
            return std::nullopt;
        value = value << 4 | static_cast<std::uint32_t>(nibble);
    }
    // With 8 digits, the first two are alpha: "#80FF0000" gives 0xFF0000, pure red, and alpha
    // 128/255, about 0.502.
    Color color = colorWithHex(value & 0xFFFFFF);
    if (digits.size() == 8)
        color.a = static_cast<double>(value >> 24) / 255.0;
    return color;
}

Color HVUtils::colorWithHexString(std::string_view text) {
    // kHexFallbackColor is used whenever colorFromHexString rejects the text.
    return colorFromHexString(text).value_or(kHexFallbackColor);
}

Color HVUtils::colorWithHex(std::uint32_t hex) {
    return Color{static_cast<double>((hex >> 16) & 0xFF) / 255.0,
                 static_cast<double>((hex >> 8) & 0xFF) / 255.0, static_cast<double>(hex & 0xFF) / 255.0, 1};
}

std::string HVUtils::stringByStrippingHTML(std::string_view html) {
    return markup::stripHtml(html);
}

std::string HVUtils::stringByDecodingXMLEntities(std::string_view text) {
    return markup::decodeXmlEntities(text);
}

// Takes the first ten characters as they are, digits or not, and writes them as (XXX) XXX-XXXX,
// dropping any after the tenth; fewer than ten return the input unchanged. For example,
// "5551234567" gives "(555) 123-4567".
std::string HVUtils::formatPhoneNumber(std::string_view number) {
    // Characters, not bytes, so that a stray non-ASCII character is never cut in half.
    std::vector<std::string_view> characters;
    for (std::size_t pos = 0; pos < number.size() && characters.size() < 10;) {
        std::size_t length = 0;
        textscan::decodeUtf8(number, pos, length);
        characters.push_back(number.substr(pos, length));
        pos += length;
    }
    if (characters.size() < 10)
        return std::string(number);
    auto join = [&](std::size_t from, std::size_t to) {
        std::string part;
        for (std::size_t k = from; k < to; ++k)
            part += characters[k];
        return part;
    };
    return "(" + join(0, 3) + ") " + join(3, 6) + "-" + join(6, 10);
}

std::string HVUtils::standardDateStrFromDate(platform::Date date) {
    // One shared formatter, following the current zone and locale (tests and the settings change them).
    static std::mutex mutex;
    static platform::DateFormatter formatter("MM/dd/yyyy");
    std::lock_guard lock(mutex);
    // The zone and locale are set again only when they differ, so an unchanged setting leaves the
    // formatter as it is.
    auto zone = platform::TimeZone::current();
    if (!(formatter.timeZone() == zone))
        formatter.setTimeZone(zone);
    auto locale = platform::Locale::current();
    if (!(formatter.locale() == locale))
        formatter.setLocale(locale);
    return formatter.stringFromDate(date);
}

std::optional<std::string> HVUtils::standardDateStrFromDate(const std::optional<platform::Date>& date) {
    if (!date)
        return std::nullopt;
    return standardDateStrFromDate(*date);
}

// Finds the first "count" anywhere in the text, even inside a longer word, and scans an integer
// from the text after its five letters; without a "count" the result is 0.
std::int64_t HVUtils::getTotalCountFromHeaderStr(std::string_view header) {
    auto pos = header.find("count");
    if (pos == std::string_view::npos)
        return 0;
    return scanInteger(header.substr(pos + 5));
}

std::string HVUtils::getModel() {
    return platform::DeviceInfo::model();
}

bool HVUtils::objNotNull(const platform::Json* value) {
    // The global qualifier reaches the free objNotNull; unqualified, the name would resolve to
    // this member and recurse.
    return ::objNotNull(value);
}

// Both flags start false and change only through the setters below.
bool HVUtils::shouldEnableDebugBadWebservices() {
    return gDebugBadWebservices.load();
}
bool HVUtils::shouldEnableDebugNullData() {
    return gDebugNullData.load();
}
void HVUtils::setDebugBadWebservicesEnabled(bool enabled) {
    gDebugBadWebservices.store(enabled);
}
void HVUtils::setDebugNullDataEnabled(bool enabled) {
    gDebugNullData.store(enabled);
}
