#pragma once
// The electronics search and the variant picker in the gallery: the search opens on the sample
// services' device categories, as the hub hands them in; the picker shows a sample device of
// several variants, as the search hands it over.
#include <functional>
#include <memory>

namespace platform {
class ViewController;
}

namespace gallery {

// Fills `shown` when it is one of the two screens, before its view loads. `wait` runs the clock
// until its predicate holds.
void prepareTradeDevices(const std::shared_ptr<platform::ViewController>& shown,
                         const std::function<void(const std::function<bool()>&)>& wait);

} // namespace gallery
