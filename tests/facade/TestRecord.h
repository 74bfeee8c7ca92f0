/*
 * Minimal Archivable type with one string field, encoded under the key "value".
 * registerArchiveClass must be called before unarchiving so the registry can map the class name to
 * initWithCoder. valueOf turns any object read back into its text or a marker.
 */
#pragma once
// A small archivable record for the cache tests.
#include "platform/foundation/Archivable.h"
#include "platform/foundation/ArchiveRegistry.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

#include <memory>
#include <string>

class TestRecord : public platform::Archivable {
public:
    static constexpr const char* kArchiveClassName = "TestRecord";

    explicit TestRecord(std::string value = {}) : m_value(std::move(value)) {}
    static std::shared_ptr<TestRecord> make(std::string value) {
        return std::make_shared<TestRecord>(std::move(value));
    }
    static void registerArchiveClass() {
        platform::ArchiveRegistry::registerType<TestRecord>(kArchiveClassName);
    }

    // Returns the same name that registerArchiveClass registers, so archived data names a
    // registered type.
    std::string archiveClassName() const override { return kArchiveClassName; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override {
        coder.encodeString(m_value, "value");
    }
    static std::shared_ptr<TestRecord> initWithCoder(platform::KeyedUnarchiver& coder) {
        return make(coder.decodeString("value"));
    }

    const std::string& value() const { return m_value; }

private:
    std::string m_value;
};

// The value of a record read back from a cache, or "<none>".
inline std::string valueOf(const std::shared_ptr<platform::Archivable>& object) {
    // A null pointer and an object of another Archivable type both give the marker, so a test can
    // tell a miss from a stored empty value.
    auto record = std::dynamic_pointer_cast<TestRecord>(object);
    return record ? record->value() : "<none>";
}
