#pragma once
// Class names to factories, for decoding keyed archives. Registration is explicit (the program
// registers its record types at start-up; tests register what they use) and thread-safe.
#include "platform/foundation/Archivable.h"

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class ArchiveRegistry {
public:
    using Factory = std::function<std::shared_ptr<Archivable>(KeyedUnarchiver&)>;

    // Registering a name again replaces its factory.
    static void registerClass(std::string name, Factory factory);

    template <class T>
    requires std::derived_from<T, Archivable> && requires(KeyedUnarchiver& coder) {
        { T::initWithCoder(coder) } -> std::convertible_to<std::shared_ptr<T>>;
    }
    static void registerType(std::string name) {
        registerClass(std::move(name), [](KeyedUnarchiver& coder) -> std::shared_ptr<Archivable> {
            return T::initWithCoder(coder);
        });
    }

    static void unregisterClass(std::string_view name);
    static bool isRegistered(std::string_view name);

    // Builds a record of the named class, or nullptr when the name is unknown.
    static std::shared_ptr<Archivable> instantiate(std::string_view name, KeyedUnarchiver& coder);
};

} // namespace platform
