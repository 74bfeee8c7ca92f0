/*
 * Reads go through the plugged-in store's reader when it has one, and writes through its writer
 * when it has one; otherwise both use the in-memory text. reset drops the store and the text.
 */
#include "platform/ui/Pasteboard.h"

namespace platform {

Pasteboard& Pasteboard::general() {
    static Pasteboard pasteboard;
    return pasteboard;
}

std::optional<std::string> Pasteboard::string() const {
    if (m_store.read)
        return m_store.read();
    return m_memory;
}

void Pasteboard::setString(const std::string& text) {
    if (m_store.write)
        m_store.write(text);
    else
        m_memory = text;
}

void Pasteboard::setStore(Store store) {
    m_store = std::move(store);
}

void Pasteboard::reset() {
    m_store = {};
    m_memory.reset();
}

} // namespace platform
