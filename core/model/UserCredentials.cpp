/*
 * Keeps one user name and password pair in the secret store under a fixed key and archives it
 * through the keyed coder by the names "userName" and "password". Saving deletes any stored item
 * first, loading registers the archive type before reading, and the destructor overwrites the
 * password bytes.
 */
#include "core/model/UserCredentials.h"

#include "core/model/KeychainUserPass.h"
#include "platform/foundation/ArchiveRegistry.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

#include <string.h>
#include <utility>

UserCredentials::UserCredentials(std::string userName, std::string password)
    : m_userName(std::move(userName)), m_password(std::move(password)) {}

UserCredentials::~UserCredentials() {
    // explicit_bzero overwrites the bytes in place before the string releases its buffer, and the
    // compiler may not drop that call as a dead store.
    if (!m_password.empty())
        explicit_bzero(m_password.data(), m_password.size());
}

void UserCredentials::encodeWithCoder(platform::KeyedArchiver& coder) const {
    coder.encodeString(m_userName, "userName");
    coder.encodeString(m_password, "password");
}

std::shared_ptr<UserCredentials> UserCredentials::initWithCoder(platform::KeyedUnarchiver& coder) {
    return std::make_shared<UserCredentials>(coder.decodeString("userName"), coder.decodeString("password"));
}

void UserCredentials::registerArchiveClass() {
    platform::ArchiveRegistry::registerType<UserCredentials>(kArchiveClassName);
}

void UserCredentials::saveUserCredentials(const std::string& userName, const std::string& password) {
    clearUserCredentials();
    // The copy operations are deleted, so a temporary record is built here and handed straight to
    // the store.
    KeychainUserPass::save(kSecretKey, UserCredentials(userName, password));
}

std::shared_ptr<UserCredentials> UserCredentials::loadUserCredentials() {
    // The type is registered before reading so the unarchiver can build it; dynamic_pointer_cast
    // gives nullptr when nothing is loaded or the loaded object is another type.
    registerArchiveClass();
    return std::dynamic_pointer_cast<UserCredentials>(KeychainUserPass::load(kSecretKey));
}

void UserCredentials::clearUserCredentials() {
    KeychainUserPass::deleteItem(kSecretKey);
}
