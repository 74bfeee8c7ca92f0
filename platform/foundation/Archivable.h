#pragma once
// A record that can be written into a keyed archive and built again from one.
// A type T that is to be decoded also provides
//     static std::shared_ptr<T> initWithCoder(KeyedUnarchiver& coder);
// and is registered once at start-up with ArchiveRegistry::registerType<T>("ClassName").
#include <string>

namespace platform {

class KeyedArchiver;
class KeyedUnarchiver;

class Archivable {
public:
    virtual ~Archivable();
    // The name the record is registered under; stored in the archive to pick the factory.
    virtual std::string archiveClassName() const = 0;
    virtual void encodeWithCoder(KeyedArchiver& coder) const = 0;
};

} // namespace platform
