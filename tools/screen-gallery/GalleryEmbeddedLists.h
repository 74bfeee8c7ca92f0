#pragma once
// Screens that another screen fills before showing them, filled in the gallery as that screen does:
// the rewards catalogue as the catalogue screen embeds it (loading its first segment, under the
// REWARDS title), and the game library's ALERTS page with the suggestions the library fetched.
#include <functional>
#include <memory>

namespace platform {
class ViewController;
}

namespace gallery {

// Prepares `shown` when it is one of those screens, before its view loads. `wait` runs the clock
// until its predicate holds.
void prepareEmbeddedLists(const std::shared_ptr<platform::ViewController>& shown,
                          const std::function<void(const std::function<bool()>&)>& wait);

} // namespace gallery
