/*
 * Keeps a mutex-guarded map from view address to its latest ticket. begin overwrites the record,
 * and finish removes it only for the matching ticket.
 */
#include "core/service/ImageViewLoads.h"

#include "platform/ui/ImageView.h"

std::uint64_t ImageViewLoads::begin(const std::shared_ptr<platform::ImageView>& view) {
    std::lock_guard lock(m_mutex);
    // Pre-increment makes tickets start at 1, so 0 is never issued.
    const std::uint64_t ticket = ++m_nextTicket;
    m_latest[view.get()] = Latest{view, ticket};
    return ticket;
}

bool ImageViewLoads::finish(const platform::ImageView* view, std::uint64_t ticket) {
    std::lock_guard lock(m_mutex);
    auto found = m_latest.find(view);
    // A stale ticket leaves the newer record in place.
    if (found == m_latest.end() || found->second.ticket != ticket)
        return false;
    const bool alive = !found->second.view.expired();
    m_latest.erase(found);
    return alive;
}

std::size_t ImageViewLoads::pendingCount() const {
    std::lock_guard lock(m_mutex);
    return m_latest.size();
}
