/*
 * Keeps the touch log: a bounded list of recent action entries held in process memory under one
 * mutex and mirrored into the user defaults after every addition. The track functions turn a text
 * into an entry, time-stamped or not and cut to kMaxTextLength, and pass it to addTouchEvent.
 * addTouchEvent appends the entry, trims the list to kMaxEntries, rewrites the stored array and
 * calls the change handler while still holding the lock. touchLog reads only the stored array,
 * never the in-memory list.
 */
#include "core/service/TouchEventManager.h"

#include "platform/foundation/Date.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <deque>
#include <mutex>

namespace {

// The mutex guards both the entry list and the handler.
struct TouchLogState {
    std::mutex mutex;
    std::deque<std::string> entries;
    TouchEventManager::ChangeHandler handler;
};

TouchLogState& state() {
    static TouchLogState* instance = new TouchLogState(); // never destroyed: used until exit
    return *instance;
}

// Cuts `text` to at most `limit` bytes without splitting a UTF-8 sequence.
std::string truncated(const std::string& text, std::size_t limit) {
    if (text.size() <= limit)
        return text;
    std::size_t end = limit;
    // Steps back over continuation bytes (10xxxxxx) from the cut point. With limit 512, if byte
    // 512 continues a character that starts at 510, the result is the first 510 bytes.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

std::string joinLog(const platform::Json& list) {
    std::string log;
    // Each string entry is preceded by a line break and other values are skipped: ["a", 5, "b"]
    // gives "\na\nb", and an empty list gives "".
    for (const auto& entry : list) {
        if (!entry.is_string())
            continue;
        log += '\n';
        log += entry.get<std::string>();
    }
    return log;
}

} // namespace

void TouchEventManager::trackTouchEvent(const char* text) {
    if (text && *text)
        addTouchEvent(generateEventStrWithTimestamp(text));
}

void TouchEventManager::trackTouchEventWithCustomStr(const std::string& text) {
    if (!text.empty())
        addTouchEvent(generateEventStrWithTimestamp(text));
}

void TouchEventManager::trackTouchEventFromViewController(const char* text, const void* /*viewController*/) {
    if (text && *text) {
        platform::log::debug(text);
        addTouchEvent(truncated(text, kMaxTextLength));
    } else {
        addTouchEvent(kCouldNotLog);
    }
}

std::string TouchEventManager::generateEventStrWithTimestamp(const std::string& text) {
    const double seconds = platform::Date::now().timeIntervalSince1970();
    const auto milliseconds = static_cast<std::int64_t>(std::floor(seconds * 1000.0));
    return truncated(text, kMaxTextLength) + "-" + std::to_string(milliseconds);
}

void TouchEventManager::addTouchEvent(const std::string& text) {
    if (text.empty())
        return;
    auto& log = state();
    std::lock_guard lock(log.mutex);
    log.entries.push_back(text);
    while (log.entries.size() > kMaxEntries)
        log.entries.pop_front();

    platform::Json list = platform::Json::array();
    for (const auto& entry : log.entries)
        list.push_back(entry);
    auto& defaults = platform::UserDefaults::standard();
    defaults.setObject(list, kDefaultsKey);
    defaults.synchronize();
    if (log.handler)
        log.handler(joinLog(list));
}

std::string TouchEventManager::touchLog() {
    const auto list = platform::UserDefaults::standard().arrayForKey(kDefaultsKey);
    // Only a missing array yields the no-data text; a stored empty array yields "".
    if (!list)
        return kNoLogData;
    return joinLog(*list);
}

void TouchEventManager::setTouchLogChangedHandler(ChangeHandler handler) {
    auto& log = state();
    std::lock_guard lock(log.mutex);
    log.handler = std::move(handler);
}

void TouchEventManager::resetInMemoryLog() {
    auto& log = state();
    std::lock_guard lock(log.mutex);
    log.entries.clear();
}
