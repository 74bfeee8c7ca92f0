#pragma once
// The general pasteboard: the text that copy and cut put there and paste takes. In the program it is
// the desktop's clipboard (the desktop window plugs it in while open, so text moves between the phone's
// fields and other programs); otherwise, as in tests, it lives in memory. Main thread only.
#include <functional>
#include <optional>
#include <string>

namespace platform {

class Pasteboard {
public:
    static Pasteboard& general();

    // The text on the pasteboard, or none when it holds no text.
    std::optional<std::string> string() const;
    bool hasStrings() const { return string().has_value(); }
    void setString(const std::string& text);

    // Where the text is kept: a reader (none when there is no text) and a writer.
    struct Store {
        std::function<std::optional<std::string>()> read;
        std::function<void(const std::string&)> write;
    };
    void setStore(Store store);
    // Back to the in-memory store, emptied (when the desktop window closes, and between tests).
    void reset();

private:
    Pasteboard() = default;
    Store m_store;
    std::optional<std::string> m_memory;
};

} // namespace platform
