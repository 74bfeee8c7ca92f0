#pragma once
// A decoded answer. Where no class mapping applies it is plain JSON (the usual case: the answer
// exactly as parsed); where one does, it holds objects of the mapped classes, and the lists and
// dictionaries above them become lists and dictionaries of decoded values. Copies are cheap and
// share the (immutable) contents.
#include "core/service/HydratedObject.h"
#include "platform/foundation/Json.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

class HydratedValue {
public:
    using List = std::vector<HydratedValue>;
    using Dictionary = std::vector<std::pair<std::string, HydratedValue>>; // in the answer's key order
    enum class Kind { Json, Object, List, Dictionary };

    HydratedValue(); // JSON null
    explicit HydratedValue(platform::Json json);
    explicit HydratedValue(std::shared_ptr<HydratedObject> object);
    static HydratedValue fromList(List items);
    static HydratedValue fromDictionary(Dictionary entries);

    Kind kind() const;
    bool isJson() const { return kind() == Kind::Json; }
    bool isObject() const { return kind() == Kind::Object; }
    bool isList() const { return kind() == Kind::List; }
    bool isDictionary() const { return kind() == Kind::Dictionary; }

    // The JSON value; null unless isJson().
    const platform::Json& json() const;
    // The mapped object; empty unless isObject().
    std::shared_ptr<HydratedObject> object() const;
    template <class T> std::shared_ptr<T> objectAs() const { return std::dynamic_pointer_cast<T>(object()); }
    // The elements and members of the mixed forms; empty unless isList() / isDictionary().
    const List& list() const;
    const Dictionary& dictionary() const;
    // A member of the mixed dictionary form; nullptr when absent or not that form.
    const HydratedValue* member(std::string_view key) const;

private:
    std::variant<std::shared_ptr<const platform::Json>, std::shared_ptr<HydratedObject>,
                 std::shared_ptr<const List>, std::shared_ptr<const Dictionary>>
        m_value;
};
