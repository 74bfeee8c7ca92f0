/*
 * Gives each test its own keyring service name, drawn from the process id and a random number, so
 * the items it reads and writes are kept apart from every other service. The constructor probes
 * the keyring once and keeps the reason it cannot be used, and every other member returns nothing
 * or does nothing while that reason is set. Reads go through one attribute search whose
 * hex-encoded values are decoded afterwards. The destructor clears every item of the service, with
 * or without a folder attribute.
 */
#include "TourKeyring.h"

#include "platform/foundation/KeyringSchemas.h"
#include "platform/foundation/KeyringSecretStore.h"

#include <libsecret/secret.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <unistd.h>

namespace tour {
namespace {

using platform::keyring::folderSchema;
using platform::keyring::schemaWithoutFolder;

// Only lowercase hex digits count: 'A' to 'F' give -1, just like any other character.
int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The store keeps each value as hex text; anything else is returned as it is.
std::string decoded(const std::string& text) {
    // An odd length cannot be hex pairs, so it is kept as it is.
    if (text.size() % 2 != 0)
        return text;
    std::string value;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = hexDigit(text[i]), low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            return text;
        // Shift binds tighter than or, so "4a" gives 4 << 4 = 64, then 64 | 10 = 74.
        value += static_cast<char>(high << 4 | low);
    }
    return value;
}

// key -> the stored text (hex) of every item the search finds.
std::map<std::string, std::string> search(const SecretSchema* schema, const std::string& service,
                                          const std::string* folder) {
    std::map<std::string, std::string> found;
    GError* error = nullptr;
    // ALL returns every match rather than only the first, and LOAD_SECRETS makes the secret values
    // readable in the loop below.
    const auto flags = static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_LOAD_SECRETS);
    GList* list = folder ? secret_password_search_sync(schema, flags, nullptr, &error, "service",
                                                       service.c_str(), "folder", folder->c_str(), nullptr)
                         : secret_password_search_sync(schema, flags, nullptr, &error, "service",
                                                       service.c_str(), nullptr);
    // A failed search is not reported: the list is then null and the result is an empty map.
    if (error)
        g_error_free(error);
    for (GList* entry = list; entry; entry = entry->next) {
        auto* item = static_cast<SecretRetrievable*>(entry->data);
        GHashTable* attributes = secret_retrievable_get_attributes(item);
        // The account attribute is the key; an item without one lands under "", and a later item
        // with the same account overwrites an earlier one.
        const auto* account = static_cast<const char*>(g_hash_table_lookup(attributes, "account"));
        std::string value;
        GError* readError = nullptr;
        // A secret that cannot be read is recorded with an empty value, not skipped.
        if (SecretValue* secret = secret_retrievable_retrieve_secret_sync(item, nullptr, &readError)) {
            if (const gchar* text = secret_value_get_text(secret))
                value = text;
            secret_value_unref(secret);
        }
        if (readError)
            g_error_free(readError);
        found[account ? account : ""] = value;
        // The attribute table is returned with a reference the caller owns, so it is released
        // here.
        g_hash_table_unref(attributes);
    }
    // Frees the list and drops the reference the search gave on each item.
    g_list_free_full(list, g_object_unref);
    return found;
}

// Takes the map by value and decodes each value in place.
std::map<std::string, std::string> decodedAll(std::map<std::string, std::string> items) {
    for (auto& [key, value] : items)
        value = decoded(value);
    return items;
}

} // namespace

TourKeyring::TourKeyring() {
    std::random_device random;
    // The pid keeps parallel test processes apart, and the random number keeps successive objects
    // in one process apart.
    m_service = "com.vantorra.app.tour-" + std::to_string(getpid()) + "-" + std::to_string(random());
    // Fills m_unavailable with the reason when no keyring answers within 10 seconds; it stays
    // empty when the keyring can be used.
    platform::KeyringSecretStore::isAvailable(std::chrono::seconds(10), &m_unavailable);
}

TourKeyring::~TourKeyring() {
    if (!m_unavailable.empty())
        return;
    GError* error = nullptr;
    // A schema matching on service alone clears the folder items and the folderless items
    // together.
    secret_password_clear_sync(platform::keyring::anySchemaOfService(), nullptr, &error, "service",
                               m_service.c_str(), nullptr);
    if (error)
        g_error_free(error);
}

bool TourKeyring::required() {
    const char* required = std::getenv("HV_REQUIRE_KEYRING");
    // Set, non-empty and not "0": "1" or "yes" require it, while "0" or "" do not.
    return required && *required && std::string(required) != "0";
}

std::map<std::string, std::string> TourKeyring::items(const std::filesystem::path& folder) const {
    if (!m_unavailable.empty())
        return {};
    // The folder attribute is derived the same way the store derives it, so the search matches
    // what the program wrote.
    const std::string name = platform::KeyringSecretStore::folderName(folder);
    return decodedAll(search(folderSchema(), m_service, &name));
}

std::map<std::string, std::string> TourKeyring::itemsWithoutFolder() const {
    if (!m_unavailable.empty())
        return {};
    return decodedAll(search(schemaWithoutFolder(), m_service, nullptr));
}

void TourKeyring::makeItemsOfBefore(const std::filesystem::path& folder) const {
    if (!m_unavailable.empty())
        return;
    const std::string name = platform::KeyringSecretStore::folderName(folder);
    // The values stay in their stored hex form, so the folderless copy keeps the same encoding the
    // program reads.
    for (const auto& [key, text] : search(folderSchema(), m_service, &name)) {
        GError* error = nullptr;
        secret_password_store_sync(schemaWithoutFolder(), SECRET_COLLECTION_DEFAULT,
                                   ("Vantorra: " + key).c_str(), text.c_str(), nullptr, &error, "service",
                                   m_service.c_str(), "account", key.c_str(), nullptr);
        // When the copy cannot be stored, the folder item is kept, so no secret is lost.
        if (error) {
            g_error_free(error);
            continue;
        }
        // Reached only after a successful store, so error is still null here and can be reused.
        secret_password_clear_sync(folderSchema(), nullptr, &error, "service", m_service.c_str(), "folder",
                                   name.c_str(), "account", key.c_str(), nullptr);
        if (error)
            g_error_free(error);
    }
}

} // namespace tour
