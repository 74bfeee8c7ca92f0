#pragma once
// The schemas of the program's items in the desktop keyring (libsecret), in one place for the store
// and for the tests that look at its items.
#include <libsecret/secret.h>

namespace platform::keyring {

// "com.vantorra.app.FolderSecret": service, folder (the data folder's name) and account (the key).
const SecretSchema* folderSchema();
// "com.vantorra.app.Secret": service and account, the items written before items named their folder.
const SecretSchema* schemaWithoutFolder();
// Every item with a service attribute, whatever its schema: all the items of a service.
const SecretSchema* anySchemaOfService();

} // namespace platform::keyring
