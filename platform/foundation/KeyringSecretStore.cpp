#include "platform/foundation/KeyringSecretStore.h"

#include "platform/foundation/KeyringSchemas.h"
#include "platform/foundation/Log.h"

#include <libsecret/secret.h>

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>

namespace platform {
namespace {

using keyring::folderSchema;
using keyring::schemaWithoutFolder;

// Kept local (rather than shared text helpers) so that the encoded secret never leaves this file
// and can be wiped right after use.
std::string toHex(const Data& data) {
    static const char digits[] = "0123456789abcdef";
    std::string text(data.size() * 2, '\0');
    for (std::size_t i = 0; i < data.size(); ++i) {
        text[2 * i] = digits[data[i] >> 4];
        text[2 * i + 1] = digits[data[i] & 0xf];
    }
    return text;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<Data> fromHex(std::string_view text) {
    if (text.size() % 2 != 0)
        return std::nullopt;
    Data data(text.size() / 2);
    for (std::size_t i = 0; i < data.size(); ++i) {
        int high = hexDigit(text[2 * i]), low = hexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0) {
            explicit_bzero(data.data(), data.size());
            return std::nullopt;
        }
        data[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return data;
}

void wipe(std::string& text) {
    if (!text.empty())
        explicit_bzero(text.data(), text.size());
}

// Error messages of the service never carry the secret; the key names are not secret either.
void warn(const char* what, const std::string& key, GError* error) {
    log::warning(std::string("keyring: cannot ") + what + " \"" + key +
                 "\": " + (error ? error->message : "failed"));
    if (error)
        g_error_free(error);
}

bool sessionBusKnown() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
        return true;
    // Without the variable GLib looks for the per-user bus socket; never let it fall back to autolaunch.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    return runtime && *runtime && std::filesystem::is_socket(std::filesystem::path(runtime) / "bus", ec);
}

// Empty when secrets can be stored: the service answers and its default collection exists and is
// open. A locked or missing collection would need a prompt, which a headless session cannot show.
std::string findProblem(GCancellable* cancellable) {
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, cancellable, &error);
    std::string problem;
    if (service) {
        SecretCollection* collection = secret_collection_for_alias_sync(
            service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, cancellable, &error);
        if (collection) {
            if (secret_collection_get_locked(collection))
                problem = "the default keyring is locked";
            g_object_unref(collection);
        } else if (!error) {
            problem = "no default keyring";
        }
        g_object_unref(service);
    }
    if (error) {
        problem = error->message;
        g_error_free(error);
    }
    return problem;
}

} // namespace

KeyringSecretStore::KeyringSecretStore(std::string service, std::string folder, bool ownsItemsWithoutFolder)
    : m_service(std::move(service)), m_folder(std::move(folder)),
      m_ownsItemsWithoutFolder(ownsItemsWithoutFolder) {}

std::string KeyringSecretStore::folderName(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(folder, error);
    if (error)
        path = folder;
    // The same folder named through a link, with a trailing separator or with ".." is the same profile.
    std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
    path = (error ? path : resolved).lexically_normal();
    if (!path.has_filename() && path.has_relative_path())
        path = path.parent_path();
    const std::string text = path.string();
    if (g_utf8_validate(text.c_str(), static_cast<gssize>(text.size()), nullptr))
        return text;
    gchar* uri = g_filename_to_uri(text.c_str(), nullptr, nullptr);
    std::string named = uri ? uri : text;
    g_free(uri);
    return named;
}

bool KeyringSecretStore::isAvailable(std::chrono::milliseconds timeout, std::string* reason) {
    if (!sessionBusKnown()) {
        if (reason)
            *reason = "no session bus";
        return false;
    }
    // The probe runs on its own thread so that a bus that never answers cannot hold us up;
    // on timeout it is cancelled and left to finish alone.
    struct Probe {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        bool ok = false;
        std::string error;
        GCancellable* cancellable = g_cancellable_new();
        ~Probe() { g_object_unref(cancellable); }
    };
    auto probe = std::make_shared<Probe>();
    std::thread([probe] {
        std::string problem = findProblem(probe->cancellable);
        std::lock_guard lock(probe->mutex);
        probe->ok = problem.empty();
        probe->error = std::move(problem);
        probe->finished = true;
        probe->done.notify_all();
    }).detach();

    std::unique_lock lock(probe->mutex);
    if (!probe->done.wait_for(lock, timeout, [&] { return probe->finished; })) {
        g_cancellable_cancel(probe->cancellable);
        if (reason)
            *reason = "the Secret Service did not answer";
        return false;
    }
    if (!probe->ok && reason)
        *reason = probe->error;
    return probe->ok;
}

bool KeyringSecretStore::save(const std::string& key, const Data& value) {
    std::string text = toHex(value);
    std::string label = "Vantorra (" + m_folder + "): " + key;
    GError* error = nullptr;
    gboolean stored = secret_password_store_sync(folderSchema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                                 text.c_str(), nullptr, &error, "service", m_service.c_str(),
                                                 "folder", m_folder.c_str(), "account", key.c_str(), nullptr);
    wipe(text);
    if (!stored || error) {
        warn("store", key, error);
        return false;
    }
    // An item of before would otherwise come back once this one is removed.
    if (m_ownsItemsWithoutFolder)
        removeItemWithoutFolder(key);
    return true;
}

std::optional<Data> KeyringSecretStore::load(const std::string& key) {
    GError* error = nullptr;
    gchar* text =
        secret_password_lookup_nonpageable_sync(folderSchema(), nullptr, &error, "service", m_service.c_str(),
                                                "folder", m_folder.c_str(), "account", key.c_str(), nullptr);
    if (error) {
        warn("read", key, error);
        return std::nullopt;
    }
    if (!text)
        return m_ownsItemsWithoutFolder ? takeItemWithoutFolder(key) : std::nullopt;
    std::optional<Data> value = fromHex(text);
    secret_password_free(text);
    if (!value)
        log::warning("keyring: the item \"" + key + "\" is not in the expected form");
    // This folder holds the key itself: an item of before for it (a PIN changed since) is stale.
    if (m_ownsItemsWithoutFolder)
        removeItemWithoutFolder(key);
    return value;
}

bool KeyringSecretStore::remove(const std::string& key) {
    GError* error = nullptr;
    secret_password_clear_sync(folderSchema(), nullptr, &error, "service", m_service.c_str(), "folder",
                               m_folder.c_str(), "account", key.c_str(), nullptr);
    if (error) {
        warn("remove", key, error);
        return false;
    }
    if (m_ownsItemsWithoutFolder)
        removeItemWithoutFolder(key);
    return true;
}

std::optional<Data> KeyringSecretStore::takeItemWithoutFolder(const std::string& key) {
    {
        std::lock_guard lock(m_mutex);
        if (m_noItemWithoutFolder.count(key))
            return std::nullopt;
    }
    GError* error = nullptr;
    gchar* text = secret_password_lookup_nonpageable_sync(schemaWithoutFolder(), nullptr, &error, "service",
                                                          m_service.c_str(), "account", key.c_str(), nullptr);
    if (error) {
        warn("read", key, error);
        return std::nullopt;
    }
    if (!text) {
        std::lock_guard lock(m_mutex);
        m_noItemWithoutFolder.insert(key);
        return std::nullopt;
    }
    std::optional<Data> value = fromHex(text);
    secret_password_free(text);
    if (!value) {
        // Nothing can read it: it goes rather than lingering.
        log::warning("keyring: the item \"" + key +
                     "\" of before is not in the expected form; it is removed");
        removeItemWithoutFolder(key);
        return std::nullopt;
    }
    // Moved: kept as this folder's item, then the old one goes (save() takes it away).
    save(key, *value);
    return value;
}

void KeyringSecretStore::removeItemWithoutFolder(const std::string& key) {
    // Once gone, it stays gone: later reads ask the keyring nothing more.
    {
        std::lock_guard lock(m_mutex);
        if (m_noItemWithoutFolder.count(key))
            return;
    }
    GError* error = nullptr;
    secret_password_clear_sync(schemaWithoutFolder(), nullptr, &error, "service", m_service.c_str(),
                               "account", key.c_str(), nullptr);
    if (error) {
        warn("remove the item of before", key, error);
        return;
    }
    std::lock_guard lock(m_mutex);
    m_noItemWithoutFolder.insert(key);
}

} // namespace platform
