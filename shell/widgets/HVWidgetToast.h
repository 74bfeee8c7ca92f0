#pragma once
// The toast of the shared widgets. The widgets sit below the shell, whose toast (HVUtilsUI) they
// cannot reach, so the shell hands its toast over at start-up; until then the platform's plain toast
// is shown.
#include <functional>
#include <string>

class HVWidgetToast {
public:
    using Handler = std::function<void(const std::string& text)>;

    // Main thread.
    static void display(const std::string& text);
    // Null puts the platform's toast back.
    static void setHandler(Handler handler);
};
