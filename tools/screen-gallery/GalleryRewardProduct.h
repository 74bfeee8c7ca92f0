#pragma once
// The reward product page in the gallery: a T-shirt of the sample catalogue, fetched as the
// catalogue screen fetches a tapped reward.
#include <functional>
#include <memory>

namespace platform {
class ViewController;
}

namespace gallery {

// Hands a reward to `shown` when it is an empty reward product page. `wait` runs the clock until
// its predicate holds.
void prepareRewardProduct(const std::shared_ptr<platform::ViewController>& shown,
                          const std::function<void(const std::function<bool()>&)>& wait);

} // namespace gallery
