#pragma once
// The estimate summary in the gallery: a saved quote of the signed-in customer, shown as the saved
// trades open it, with a sample store near the device as the home store (put back afterwards).
#include <functional>
#include <memory>
#include <string>

namespace platform {
class ViewController;
}

namespace gallery {

// Fills the summary when `shown` is an empty one; returns what puts the customer's own home store
// back (nothing to call when nothing was changed). `wait` runs the clock until its predicate holds.
// An empty estimate shows a sample game, or the sample device named `deviceName` when there is one.
std::function<void()> prepareTradeSummary(const std::shared_ptr<platform::ViewController>& shown,
                                          const std::function<void(const std::function<bool()>&)>& wait,
                                          const std::string& deviceName = {});

} // namespace gallery
