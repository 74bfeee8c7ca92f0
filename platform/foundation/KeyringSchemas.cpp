/*
 * Builds the three libsecret schemas once each, in function-local statics, and hands out pointers
 * that stay valid for the life of the process; the store and the tests name items through them.
 */
#include "platform/foundation/KeyringSchemas.h"

namespace platform::keyring {

const SecretSchema* folderSchema() {
    static const SecretSchema value = [] {
        // Value-initialised so the attribute entries after the last one set stay null, which ends
        // libsecret's attribute list.
        SecretSchema s{};
        s.name = "com.vantorra.app.FolderSecret";
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0] = {"service", SECRET_SCHEMA_ATTRIBUTE_STRING};
        s.attributes[1] = {"folder", SECRET_SCHEMA_ATTRIBUTE_STRING};
        s.attributes[2] = {"account", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return s;
    }();
    return &value;
}

const SecretSchema* schemaWithoutFolder() {
    static const SecretSchema value = [] {
        SecretSchema s{};
        s.name = "com.vantorra.app.Secret";
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0] = {"service", SECRET_SCHEMA_ATTRIBUTE_STRING};
        s.attributes[1] = {"account", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return s;
    }();
    return &value;
}

const SecretSchema* anySchemaOfService() {
    static const SecretSchema value = [] {
        SecretSchema s{};
        s.name = "com.vantorra.app.Any";
        // Searches with this schema ignore the schema name, so items of both other schemas match
        // on the service attribute alone.
        s.flags = SECRET_SCHEMA_DONT_MATCH_NAME;
        s.attributes[0] = {"service", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return s;
    }();
    return &value;
}

} // namespace platform::keyring
