/*
 * draw() returns the installed source's number when one is set, otherwise a uniform draw from 0 to
 * 99.
 */
#include "core/service/RESTDebugFaults.h"

int RESTDebugFaults::draw() const {
    std::lock_guard lock(m_mutex);
    if (m_source)
        return m_source();
    return std::uniform_int_distribution<int>(0, 99)(m_random);
}

void RESTDebugFaults::setDrawSource(std::function<int()> source) {
    std::lock_guard lock(m_mutex);
    m_source = std::move(source);
}
