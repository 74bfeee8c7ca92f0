/*
 * Stores, reads and removes one archived object per key in the shared secret store. save removes
 * the old record, archives the object and writes it; load reads and unarchives. Both overwrite
 * their temporary archive bytes with zeros before returning, so the plain bytes do not stay in
 * freed memory.
 */
#include "core/model/KeychainUserPass.h"

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/SecretStore.h"

#include <string.h>

namespace {

void wipe(platform::Data& data) {
    // explicit_bzero is used because the compiler may not drop it, even though the buffer is about
    // to be freed; the empty check keeps a possibly null data pointer away from it.
    if (!data.empty())
        explicit_bzero(data.data(), data.size());
}

} // namespace

void KeychainUserPass::save(const std::string& key, const platform::Archivable& object) {
    auto& store = platform::SecretStore::shared();
    store.remove(key);
    auto data = platform::KeyedArchiver::archivedDataWithRootObject(object);
    store.save(key, data);
    wipe(data);
}

std::shared_ptr<platform::Archivable> KeychainUserPass::load(const std::string& key) {
    auto data = platform::SecretStore::shared().load(key);
    if (!data)
        return nullptr;
    auto object = platform::KeyedUnarchiver::unarchiveRootObject(*data);
    // The bytes are wiped before the result is checked, so they are cleared whether or not
    // decoding worked.
    wipe(*data);
    if (!object)
        platform::log::warning("Unarchive of " + key + " failed");
    return object;
}

void KeychainUserPass::deleteItem(const std::string& key) {
    platform::SecretStore::shared().remove(key);
}
