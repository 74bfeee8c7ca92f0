#pragma once
// Registers the archived records of the catalogue and stores (Product, ProductVariant, Store,
// CartItem) with the archive registry; the program calls it once at start-up, before the cart and
// the user are loaded.
void registerShopRecordArchiveTypes();
