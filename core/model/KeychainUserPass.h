#pragma once
// Keeps one archived record per key in the platform's secret store (the keychain's generic
// passwords on the phone). The archive bytes are wiped from memory once handed over.
#include "platform/foundation/Archivable.h"

#include <memory>
#include <string>

class KeychainUserPass {
public:
    KeychainUserPass() = delete;

    // Replaces whatever is stored under `key` with the archive of `object`. Write errors are not
    // reported.
    static void save(const std::string& key, const platform::Archivable& object);
    // The record stored under `key`, or nullptr when there is none or it cannot be decoded (the
    // latter is logged with the key only).
    static std::shared_ptr<platform::Archivable> load(const std::string& key);
    // Forgets `key`.
    static void deleteItem(const std::string& key);
};
