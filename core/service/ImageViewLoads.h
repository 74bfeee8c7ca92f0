#pragma once
// Remembers the latest picture load started for each image view, so that a slow answer for an
// address the view no longer shows (a reused table cell) does not replace the newer picture.
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace platform {
class ImageView;
}

class ImageViewLoads {
public:
    // Starts a load for `view` and returns its ticket; earlier tickets of the view go stale.
    std::uint64_t begin(const std::shared_ptr<platform::ImageView>& view);
    // True when `ticket` is still the latest load of `view`. The record goes once its latest load
    // finishes, whether the view still exists or not.
    bool finish(const platform::ImageView* view, std::uint64_t ticket);
    // Views with a load under way.
    std::size_t pendingCount() const;

private:
    struct Latest {
        std::weak_ptr<platform::ImageView> view; // tells a destroyed view from a new one at its address
        std::uint64_t ticket = 0;
    };
    mutable std::mutex m_mutex;
    std::unordered_map<const platform::ImageView*, Latest> m_latest;
    std::uint64_t m_nextTicket = 0;
};
