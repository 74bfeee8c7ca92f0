#pragma once
// The touch log: a breadcrumb trail of the latest user actions, each stamped with the time in
// milliseconds, kept in the user defaults under "kTouchLog" so that it survives a crash. The crash
// reporter reads it through touchLog() and can follow it through the change handler.
// Callers pass action names and short descriptions only, never secrets.
// Class functions only; safe from any thread (additions are serialised).
#include <cstddef>
#include <functional>
#include <string>

class TouchEventManager {
public:
    TouchEventManager() = delete;

    static constexpr const char* kDefaultsKey = "kTouchLog";
    static constexpr const char* kNoLogData = "NO LOG DATA AVAILABLE";
    static constexpr const char* kCouldNotLog = "Could not log the event";
    static constexpr std::size_t kMaxEntries = 14;
    // Longer texts are cut (at a character boundary) before the time stamp is added, which bounds
    // the whole log for a buffer prepared ahead of a crash.
    static constexpr std::size_t kMaxTextLength = 512;

    // Adds the time-stamped entry for `text` (the caller's full method name); a null or empty
    // text adds nothing.
    static void trackTouchEvent(const char* text);
    // The same for a free text.
    static void trackTouchEventWithCustomStr(const std::string& text);
    // Adds `text` without a time stamp, or "Could not log the event" when it is null or empty.
    // The view controller is not used.
    static void trackTouchEventFromViewController(const char* text, const void* viewController);
    // "<text>-<milliseconds since 1970>", the milliseconds rounded down.
    static std::string generateEventStrWithTimestamp(const std::string& text);
    // Appends one entry, drops the oldest beyond kMaxEntries and stores the list.
    static void addTouchEvent(const std::string& text);

    // The stored log, one entry per line after a leading line break, oldest first; "NO LOG DATA
    // AVAILABLE" when nothing is stored. Before this launch's first addition it is the previous
    // launch's log.
    static std::string touchLog();

    // Called after every addition with the new touchLog() text, on the adding thread, while
    // additions are held back: the handler must not add entries itself. Empty to remove.
    using ChangeHandler = std::function<void(const std::string& log)>;
    static void setTouchLogChangedHandler(ChangeHandler handler);

    // Forgets the in-memory list, as a new launch does (the stored copy stays until the next
    // addition).
    static void resetInMemoryLog();
};
