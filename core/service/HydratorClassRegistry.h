#pragma once
// The classes the decoder can create by name, and their setters by name ("setPrice" for the JSON
// key "price"). Classes register themselves once at start-up; the decoder only reads afterwards,
// from the background queues of requests. Safe from any thread.
#include "core/service/HydratedObject.h"
#include "core/service/HydratedValue.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <utility>
#include <vector>

class HydratorClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<HydratedObject>()>;
    using Setter = std::function<void(HydratedObject&, const HydratedValue&)>;

    // The registry of the program.
    static HydratorClassRegistry& shared();

    // Registers (or replaces) a class with its factory; its setters are kept.
    void registerClass(const std::string& className, Factory factory);
    // Registers a setter of a class under its setter name ("setPrice"). A setter may throw to
    // refuse a value.
    void registerSetter(const std::string& className, const std::string& setterName, Setter setter);

    // Typed form: registerClass<Product>("Product", {{"setPrice", &setPrice}, ...}).
    template <class T>
    void registerClass(
        const std::string& className,
        std::vector<std::pair<std::string, std::function<void(T&, const HydratedValue&)>>> setters) {
        registerClass(className, [] { return std::make_shared<T>(); });
        for (auto& [name, setter] : setters)
            registerSetter(className, name,
                           [setter = std::move(setter)](HydratedObject& object, const HydratedValue& value) {
                               setter(static_cast<T&>(object), value);
                           });
    }

    bool hasClass(const std::string& className) const;
    // A new, empty instance; nullptr for a class that is not registered.
    std::shared_ptr<HydratedObject> create(const std::string& className) const;
    // The setter, if the class has one of that name.
    std::optional<Setter> setter(const std::string& className, const std::string& setterName) const;

private:
    struct ClassEntry {
        Factory factory;
        std::map<std::string, Setter, std::less<>> setters;
    };
    mutable std::shared_mutex m_mutex;
    std::map<std::string, ClassEntry, std::less<>> m_classes;
};
