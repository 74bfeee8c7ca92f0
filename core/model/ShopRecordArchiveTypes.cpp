/*
 * Registers four shop record types with the archive registry, each under its own
 * kArchiveClassName, so that archived products, variants, stores and cart items map back to their
 * types.
 */
#include "core/model/ShopRecordArchiveTypes.h"

#include "core/model/CartItem.h"
#include "core/model/Product.h"
#include "core/model/ProductVariant.h"
#include "core/model/Store.h"
#include "platform/foundation/ArchiveRegistry.h"

void registerShopRecordArchiveTypes() {
    platform::ArchiveRegistry::registerType<Product>(Product::kArchiveClassName);
    platform::ArchiveRegistry::registerType<ProductVariant>(ProductVariant::kArchiveClassName);
    platform::ArchiveRegistry::registerType<Store>(Store::kArchiveClassName);
    platform::ArchiveRegistry::registerType<CartItem>(CartItem::kArchiveClassName);
}
