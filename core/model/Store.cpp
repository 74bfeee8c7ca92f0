/*
 * Builds store records from search answers and from archives, formats their address and distance,
 * and turns the hours texts into a per-day table and an open or closed status for the present
 * moment. parseStoresFromJSON calls initWithJSON for each entry, then adds the distance, the
 * check-in flag and a map of variants keyed by condition name. It also records the answer's centre
 * in process-wide state behind one mutex, and the same state holds the home-store id provider that
 * initWithJSON reads. parseHours must run after the hours texts are set, from JSON or an archive,
 * and it calls updateOpenStatus itself. The status depends on the clock, so it goes stale until
 * updateOpenStatus is called again.
 */
#include "core/model/Store.h"

#include "core/util/NullValueCheck.h"
#include "core/util/TextScanning.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/Text.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <mutex>

using platform::Json;

namespace {

constexpr int kMinutesPerDay = 24 * 60;
// Inclusive limit for isInCheckInBounds: a distance of exactly 4.5 still counts as in bounds.
constexpr double kCheckInRadiusMiles = 4.5;
constexpr const char* kHoursUnknown = "Hours unknown.";
// Fields a time text lacks come from 1 January 2000, 00:00 UTC.
constexpr double kTimeBase = 946684800.0;

// Process-wide state shared by every Store: the last remembered centre and the home-store id
// provider, both guarded by the one mutex.
struct SharedState {
    std::mutex mutex;
    GeoCoordinate centerPoint;
    std::function<std::optional<std::string>()> homeStoreIdProvider;
};

SharedState& shared() {
    // A function-local static is built once on first use, and C++11 makes that first construction
    // thread-safe.
    static SharedState state;
    return state;
}

std::optional<std::string> homeStoreId() {
    std::function<std::optional<std::string>()> provider;
    {
        std::lock_guard lock(shared().mutex);
        // The provider is copied under the lock and called after it is released, because
        // std::mutex is not recursive. A provider that called back into setHomeStoreIdProvider or
        // getCurrentCenterPoint would otherwise deadlock.
        provider = shared().homeStoreIdProvider;
    }
    return provider ? provider() : std::nullopt;
}

// "9PM", or "9:30PM" when the time is not on the hour, in the current locale.
std::string formatTime(int minutes) {
    // The two formatters are shared statics, and the mutex serialises their reconfiguration and
    // use across threads.
    static std::mutex mutex;
    static platform::DateFormatter onTheHour("ha");
    static platform::DateFormatter withMinutes("h:mma");
    std::lock_guard lock(mutex);
    // Folds any value into 0..1439 minutes, also for negative input: -30 becomes 1410, which
    // prints as "11:30PM", and 1500 becomes 60, "1AM".
    minutes = ((minutes % kMinutesPerDay) + kMinutesPerDay) % kMinutesPerDay;
    auto& formatter = minutes % 60 == 0 ? onTheHour : withMinutes;
    // The base date and the formatter both use UTC, so the printed clock time equals the minute
    // count with no zone offset. For example, 600 prints "10AM".
    formatter.setTimeZone(platform::TimeZone::utc());
    auto locale = platform::Locale::current();
    // The locale is only replaced when the user's current locale differs, so repeated calls reuse
    // the configured formatter.
    if (!(formatter.locale() == locale))
        formatter.setLocale(locale);
    return formatter.stringFromDate(platform::Date(kTimeBase + minutes * 60.0));
}

// Non-string elements become empty texts, so the result keeps one text per element of the list.
std::vector<std::string> textsOf(const Json& list) {
    std::vector<std::string> texts;
    texts.reserve(list.size());
    for (const Json& element : list)
        texts.push_back(element.is_string() ? element.get<std::string>() : std::string());
    return texts;
}

} // namespace

std::string Store::conditionName(VariantCondition condition) {
    switch (condition) {
    case VariantCondition::New:
        return "New";
    case VariantCondition::PreOwned:
        return "Pre-Owned";
    case VariantCondition::Digital:
    // Both digital conditions share the key "Download", so in availability() the later variant of
    // the two replaces the earlier.
    case VariantCondition::Download:
        return "Download";
    case VariantCondition::PreOrder:
        return "Pre-Order";
    case VariantCondition::Refurbished:
        return "Refurbished";
    case VariantCondition::Unknown:
        break;
    }
    return "Unknown";
}

Store::StoreList Store::parseStoresFromJSON(const Json& answer) {
    const Json& center = getDictionaryRefForKey(answer, "Center");
    // An answer without a centre leaves the previously remembered centre in place.
    if (!isEmpty(center)) {
        GeoCoordinate point{getDoubleAttributeForKey(center, "Latitude"),
                            getDoubleAttributeForKey(center, "Longitude")};
        std::lock_guard lock(shared().mutex);
        shared().centerPoint = point;
    }
    StoreList stores;
    for (const Json* entryPointer : getDictionaryRefsForKey(answer, "Stores")) {
        const Json& entry = *entryPointer;
        // Entries that are null or empty produce no store, so the list can be shorter than the
        // answer's "Stores" array.
        if (isEmpty(entry))
            continue;
        auto store = initWithJSON(getDictionaryRefForKey(entry, "Store"));
        store->m_distanceInMiles = getStringAttributeForKey(entry, "DistanceInMiles");
        store->m_isAvailableForCheckin = getBOOLAttributeForKey(entry, "isAvailableForCheckin");
        for (const Json* variantJson : getDictionaryRefsForKey(entry, "Variants")) {
            if (auto variant = ProductVariant::initWithJSON(*variantJson))
                store->m_availability[conditionName(variant->variantCondition())] = std::move(variant);
        }
        stores.push_back(std::move(store));
    }
    return stores;
}

void Store::parseStoresFromJSONWithCompletionBlock(Json answer, std::function<void(StoreList)> completion) {
    // The answer is moved into a shared_ptr, so the background closure can be copied cheaply
    // without copying the Json.
    auto shared = std::make_shared<Json>(std::move(answer));
    platform::DispatchQueue::global().async([shared, completion = std::move(completion)]() mutable {
        auto stores = parseStoresFromJSON(*shared);
        platform::DispatchQueue::main().async(
            [stores = std::move(stores), completion = std::move(completion)]() mutable {
                // With no completion, the parse still runs on the pool and its result is discarded
                // on the main queue.
                if (completion)
                    completion(std::move(stores));
            });
    });
}

std::optional<GeoCoordinate> Store::centerOfAnswer(const Json& answer) {
    const Json& center = getDictionaryRefForKey(answer, "Center");
    if (isEmpty(center))
        return std::nullopt;
    // Unlike parseStoresFromJSON, this checks that both values exist and are numbers, and it never
    // touches the remembered centre.
    const auto latitude = center.find("Latitude");
    const auto longitude = center.find("Longitude");
    if (latitude == center.end() || longitude == center.end() || !latitude->is_number() ||
        !longitude->is_number())
        return std::nullopt;
    const GeoCoordinate point{latitude->get<double>(), longitude->get<double>()};
    // Coordinates outside the globe are rejected: a latitude of 95, for example, gives nothing.
    if (point.latitude < -90 || point.latitude > 90 || point.longitude < -180 || point.longitude > 180)
        return std::nullopt;
    return point;
}

GeoCoordinate Store::getCurrentCenterPoint() {
    std::lock_guard lock(shared().mutex);
    return shared().centerPoint;
}

void Store::setHomeStoreIdProvider(std::function<std::optional<std::string>()> provider) {
    std::lock_guard lock(shared().mutex);
    shared().homeStoreIdProvider = std::move(provider);
}

std::shared_ptr<Store> Store::initWithJSON(const Json& json) {
    auto store = std::make_shared<Store>();
    store->m_mall = getStringAttributeForKey(json, "Mall");
    store->m_phoneNumber = getStringAttributeForKey(json, "PhoneNumber");
    store->m_hours = textsOf(getArrayAttributeForKey(json, "Hours"));
    const Json& location = getDictionaryRefForKey(json, "Location");
    const Json& geoCode = getDictionaryRefForKey(location, "GeoCode");
    store->m_geoCode = {getDoubleAttributeForKey(geoCode, "Latitude"),
                        getDoubleAttributeForKey(geoCode, "Longitude")};
    const Json& address = getDictionaryRefForKey(location, "Address");
    store->m_city = getStringAttributeForKey(address, "City");
    store->m_addressLine1 = getStringAttributeForKey(address, "Line1");
    store->m_addressLine2 = getStringAttributeForKey(address, "Line2");
    store->m_addressLine3 = getStringAttributeForKey(address, "Line3");
    store->m_addressLine4 = getStringAttributeForKey(address, "Line4");
    store->m_stateOrProvince = getStringAttributeForKey(address, "StateOrProvince");
    store->m_postalCode = getStringAttributeForKey(address, "PostalCode");
    store->m_storeId = getStringAttributeForKey(json, "StoreNumber");
    // The home flag is fixed when the store is parsed; changing the provider later does not update
    // stores already built.
    auto home = homeStoreId();
    store->m_isHomeStore = home && *home == store->m_storeId;
    // Only the first link whose key is "store-checkin" is used; without one, checkInURL stays
    // empty.
    for (const Json* link : getDictionaryRefsForKey(json, "Links")) {
        if (getStringAttributeForKey(*link, "LinkKey") == "store-checkin") {
            store->m_checkInURL = getStringAttributeForKey(*link, "Url");
            break;
        }
    }
    return store;
}

std::string Store::getMall() const {
    return platform::text::toUpper(m_mall);
}

std::string Store::getFormatedAddress() const {
    auto nonEmpty = [](const std::optional<std::string>& value) { return value && !value->empty(); };
    std::string text = nonEmpty(m_addressLine1) ? *m_addressLine1 : std::string();
    for (const auto* line : {&m_addressLine2, &m_addressLine3, &m_addressLine4, &m_city}) {
        if (nonEmpty(*line))
            text += "\n" + **line;
    }
    if (nonEmpty(m_stateOrProvince))
        text += ", " + *m_stateOrProvince;
    if (nonEmpty(m_postalCode))
        text += " " + *m_postalCode;
    return text;
}

std::string Store::getCityStateZip() const {
    if (!m_city || !m_stateOrProvince || !m_postalCode)
        return {};
    return platform::text::toUpper(*m_city + ", " + *m_stateOrProvince + " " + *m_postalCode);
}

std::string Store::getSingleLineAddress() const {
    if (!m_addressLine1)
        return {};
    std::string text = *m_addressLine1;
    for (const auto* line : {&m_addressLine2, &m_addressLine3, &m_addressLine4}) {
        if (*line && !(*line)->empty())
            text += " " + **line;
    }
    return platform::text::toUpper(text);
}

std::string Store::getDistanceInMiles() const {
    char buffer[64];
    // The text is read as a number and rounded to one decimal place, so "4.53" shows as "4.5 Mi".
    std::snprintf(buffer, sizeof buffer, "%.1f", scanDouble(m_distanceInMiles));
    return std::string(buffer) + " Mi";
}

bool Store::isInCheckInBounds() const {
    // Only the number at the start of the text is read, so "3.2 miles" gives 3.2 and is in bounds.
    // A text with no leading number gives nothing and so false.
    auto distance = textscan::scanDoublePrefix(m_distanceInMiles);
    return distance && *distance <= kCheckInRadiusMiles;
}

int Store::dayIntFromDayName(std::string_view name) {
    // Days are tried from Sunday on, and the first abbreviation found anywhere in the name wins:
    // "Thursday" contains "thu" and gives 4.
    static constexpr const char* days[] = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};
    for (int day = 0; day < 7; ++day) {
        if (platform::text::containsIgnoringCase(name, days[day]))
            return day;
    }
    return -1;
}

std::optional<int> Store::parseHoursFromString(std::string_view text) {
    // Server times are English whatever the device's language.
    static std::mutex mutex;
    // Both formatters use a fixed locale and UTC, so parsing never depends on the device's
    // settings or zone.
    static platform::DateFormatter withMinutes = [] {
        platform::DateFormatter formatter("hh:mma");
        formatter.setLocale(platform::Locale::posix());
        formatter.setTimeZone(platform::TimeZone::utc());
        return formatter;
    }();
    static platform::DateFormatter onTheHour = [] {
        platform::DateFormatter formatter("hha");
        formatter.setLocale(platform::Locale::posix());
        formatter.setTimeZone(platform::TimeZone::utc());
        return formatter;
    }();
    std::lock_guard lock(mutex);
    // A colon selects the pattern with minutes. "9:30PM" reads as 21·60 + 30 = 1290, and "9PM"
    // reads as 1260.
    auto& formatter = text.find(':') != std::string_view::npos ? withMinutes : onTheHour;
    auto date = formatter.dateFromString(text);
    if (!date)
        return std::nullopt;
    // The date was parsed in UTC, so its UTC hour and minute give back exactly the time written in
    // the text.
    auto components = platform::Calendar::components(*date, platform::TimeZone::utc());
    return components.hour * 60 + components.minute;
}

void Store::setHoursUnknown() {
    // Every day goes back to Unknown, which clears anything left over from an earlier parse.
    m_hoursByDay.fill(StoreHours{});
    m_openStatusString = kHoursUnknown;
    m_openStatus = false;
}

void Store::parseHours() {
    // Starting from a cleared table means days that no text names stay Unknown.
    setHoursUnknown();
    if (m_hours.empty())
        return;
    for (const std::string& text : m_hours) {
        auto parts = platform::text::split(text, " ");
        // Each text must be a day part and a time part separated by one space. Any text that does
        // not fit throws away the whole table, including days already filled.
        if (parts.size() != 2)
            return setHoursUnknown();
        auto times = platform::text::split(parts[1], "-");
        if (times.size() != 2)
            return setHoursUnknown();
        StoreHours day;
        // "Closed" on either side of the dash marks the whole day closed, with no times.
        if (times[0] == "Closed" || times[1] == "Closed") {
            day.kind = StoreHours::Kind::Closed;
        } else {
            auto open = parseHoursFromString(times[0]);
            auto close = parseHoursFromString(times[1]);
            if (!open || !close)
                return setHoursUnknown();
            day = StoreHours{StoreHours::Kind::Open, *open, *close};
        }
        // A single day name is set directly. A dashed name such as "Mon-Fri" covers days 1 to 5
        // inclusive.
        if (parts[0].find('-') == std::string::npos) {
            int index = dayIntFromDayName(parts[0]);
            if (index < 0)
                return setHoursUnknown();
            m_hoursByDay[static_cast<std::size_t>(index)] = day;
            continue;
        }
        auto days = platform::text::split(parts[0], "-");
        if (days.size() != 2)
            return setHoursUnknown();
        int first = dayIntFromDayName(days[0]);
        int last = dayIntFromDayName(days[1]);
        if (first < 0 || last < 0)
            return setHoursUnknown();
        // A range that runs past Saturday ("Fri-Mon") names no day.
        for (int index = first; index <= last; ++index)
            m_hoursByDay[static_cast<std::size_t>(index)] = day;
    }
    // The status is only recomputed when every text was read. On failure, setHoursUnknown has
    // already set the status to unknown.
    updateOpenStatus();
}

void Store::updateOpenStatus() {
    bool anyKnown = false;
    for (const auto& day : m_hoursByDay)
        anyKnown = anyKnown || day.kind != StoreHours::Kind::Unknown;
    // The status is unknown when there are no texts or no day has any known hours.
    if (m_hours.empty() || !anyKnown) {
        m_openStatusString = kHoursUnknown;
        m_openStatus = false;
        return;
    }
    auto now = platform::Calendar::components(platform::Date::now(), platform::TimeZone::current());
    int today = (now.weekday + 6) % 7; // Sunday is 0
    int minute = now.hour * 60 + now.minute;
    // A closing time at or before the opening time lies after midnight.
    auto closing = [](const StoreHours& day) {
        return day.closeMinutes <= day.openMinutes ? day.closeMinutes + kMinutesPerDay : day.closeMinutes;
    };
    // Yesterday's hours are checked first for a late-night tail. For example, 10AM to 1AM gives
    // open 600 and close 60, so closing is 1500. At 00:30 the minute is 30, and 30 + 1440 = 1470
    // is below 1500, so the store shows "Open Until 1AM".
    const StoreHours& yesterday = m_hoursByDay[static_cast<std::size_t>((today + 6) % 7)];
    if (yesterday.kind == StoreHours::Kind::Open && minute + kMinutesPerDay < closing(yesterday)) {
        m_openStatusString = "Open Until " + formatTime(yesterday.closeMinutes);
        m_openStatus = true;
        return;
    }
    const StoreHours& day = m_hoursByDay[static_cast<std::size_t>(today)];
    m_openStatus = false;
    switch (day.kind) {
    case StoreHours::Kind::Unknown:
        m_openStatusString = kHoursUnknown;
        return;
    case StoreHours::Kind::Closed:
        m_openStatusString = "Closed";
        return;
    case StoreHours::Kind::Open:
        break;
    }
    // For hours of 600 to 1260, 9:00 shows "Opens at 10AM" and 20:00 shows "Open Until 9PM". From
    // 21:00 on, tomorrow's opening or "Closed" is shown instead.
    if (minute < day.openMinutes) {
        m_openStatusString = "Opens at " + formatTime(day.openMinutes);
    } else if (minute < closing(day)) {
        m_openStatusString = "Open Until " + formatTime(day.closeMinutes);
        m_openStatus = true;
    } else {
        const StoreHours& tomorrow = m_hoursByDay[static_cast<std::size_t>((today + 1) % 7)];
        m_openStatusString = tomorrow.kind == StoreHours::Kind::Open
                                 ? "Opens at " + formatTime(tomorrow.openMinutes)
                                 : "Closed";
    }
}

void Store::encodeWithCoder(platform::KeyedArchiver& coder) const {
    // Absent optional fields are left out of the archive rather than written as "", so an empty
    // value stays distinct from an unset one.
    auto encodeOptional = [&coder](const std::optional<std::string>& value, const char* key) {
        if (value)
            coder.encodeString(*value, key);
    };
    coder.encodeString(m_storeId, "storeId");
    coder.encodeString(m_storeDescription, "description");
    coder.encodeDouble(m_geoCode.latitude, "latitude");
    coder.encodeDouble(m_geoCode.longitude, "longitude");
    coder.encodeString(m_mall, "mall");
    coder.encodeString(m_phoneNumber, "phonenumber");
    coder.encodeStringArray(m_hours, "hours");
    encodeOptional(m_addressLine1, "addressline1");
    encodeOptional(m_addressLine2, "addressline2");
    encodeOptional(m_addressLine3, "addressline3");
    encodeOptional(m_addressLine4, "addressline4");
    encodeOptional(m_city, "city");
    encodeOptional(m_stateOrProvince, "stateorprovince");
    encodeOptional(m_postalCode, "postalcode");
    coder.encodeString(m_country, "country");
    coder.encodeInt32(m_storeNumber, "storeNumber");
    encodeOptional(m_checkInURL, "checkinURL");
    coder.encodeBool(m_isHomeStore, "isHomeStore");
    coder.encodeBool(m_isAvailableForCheckin, "isAvailableForCheckin");
    coder.encodeBool(m_isHopsEnabled, "isHopsEnabled");
}

std::shared_ptr<Store> Store::initWithCoder(platform::KeyedUnarchiver& coder) {
    // This mirrors encodeOptional: a missing key gives nothing, so the set or unset state of each
    // address field survives a round trip. The key names must match encodeWithCoder exactly.
    auto decodeOptional = [&coder](const char* key) -> std::optional<std::string> {
        if (!coder.containsValueForKey(key))
            return std::nullopt;
        return coder.decodeString(key);
    };
    // The new store's hours table is all Unknown and its status is empty until parseHours is
    // called on the decoded texts.
    auto store = std::make_shared<Store>();
    store->m_storeId = coder.decodeString("storeId");
    store->m_storeDescription = coder.decodeString("description");
    store->m_geoCode = {coder.decodeDouble("latitude"), coder.decodeDouble("longitude")};
    store->m_mall = coder.decodeString("mall");
    store->m_phoneNumber = coder.decodeString("phonenumber");
    store->m_hours = coder.decodeStringArray("hours");
    store->m_addressLine1 = decodeOptional("addressline1");
    store->m_addressLine2 = decodeOptional("addressline2");
    store->m_addressLine3 = decodeOptional("addressline3");
    store->m_addressLine4 = decodeOptional("addressline4");
    store->m_city = decodeOptional("city");
    store->m_stateOrProvince = decodeOptional("stateorprovince");
    store->m_postalCode = decodeOptional("postalcode");
    store->m_country = coder.decodeString("country");
    store->m_storeNumber = coder.decodeInt32("storeNumber");
    store->m_checkInURL = decodeOptional("checkinURL");
    store->m_isHomeStore = coder.decodeBool("isHomeStore");
    store->m_isAvailableForCheckin = coder.decodeBool("isAvailableForCheckin");
    store->m_isHopsEnabled = coder.decodeBool("isHopsEnabled");
    return store;
}
