/*
 * Keeps one replaceable toast handler behind a mutex; display copies it under the lock and calls
 * it unlocked, so a handler may itself call setHandler without deadlocking.
 */
#include "shell/widgets/HVWidgetToast.h"

#include "platform/ui/Toast.h"

#include <mutex>

namespace {

std::mutex g_mutex;

HVWidgetToast::Handler& handler() {
    static HVWidgetToast::Handler instance;
    return instance;
}

} // namespace

void HVWidgetToast::display(const std::string& text) {
    Handler current;
    {
        std::lock_guard lock(g_mutex);
        current = handler();
    }
    if (current)
        current(text);
    else
        platform::Toast::show(text);
}

void HVWidgetToast::setHandler(Handler value) {
    std::lock_guard lock(g_mutex);
    handler() = std::move(value);
}
