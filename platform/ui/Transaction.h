#pragma once
// Groups layer changes: within a transaction implicit actions can be turned off (changes made inside an
// animation block then apply at once), and a completion runs after every animation added during it ended.
#include <functional>

namespace platform {

class Transaction {
public:
    static void begin();
    static void commit();
    static void setDisableActions(bool disable);
    static bool disableActions();
    static void setAnimationDuration(double seconds);
    static double animationDuration();
    // The trailing arguments name where it was asked for, for the ledger of owed completions.
    static void setCompletionBlock(std::function<void()> completion, const char* file = __builtin_FILE(),
                                   int line = __builtin_LINE());
};

} // namespace platform
