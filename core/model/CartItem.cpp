/*
 * Archives a cart line and restores it. Quantity and pick-up method are held as optional 64-bit
 * numbers and exposed as int views that read 0 when unset. Encoding writes each optional number
 * only when it is present, then always writes both int views under their own keys. Decoding reads
 * the optional keys first, then lets the int keys overwrite them.
 */
#include "core/model/CartItem.h"

#include "core/util/TextScanning.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

namespace {

// Unset gives 0; a set value is converted to double and passed through textscan::clampToInt.
int intValue(const std::optional<std::int64_t>& number) {
    return number ? textscan::clampToInt(static_cast<double>(*number)) : 0;
}

} // namespace

int CartItem::quantity() const {
    return intValue(m_quantityNumber);
}

int CartItem::pickUpMethod() const {
    return intValue(m_pickUpMethodNumber);
}

void CartItem::encodeWithCoder(platform::KeyedArchiver& coder) const {
    coder.encodeObject(m_product, "product");
    coder.encodeString(m_sku, "sku");
    if (m_quantityNumber)
        coder.encodeInteger(*m_quantityNumber, "quantityNumber");
    coder.encodeObject(m_variant, "variant");
    if (m_pickUpMethodNumber)
        coder.encodeInteger(*m_pickUpMethodNumber, "pickUpMethodNumber");
    // Written as 0 even when the optional numbers are unset, so these two keys exist in every
    // archive this code writes.
    coder.encodeInt32(quantity(), "quantityInt");
    coder.encodeInteger(pickUpMethod(), "pickupMethodType");
}

// The two int keys are read last and decide, as they always were written with the line.
std::shared_ptr<CartItem> CartItem::initWithCoder(platform::KeyedUnarchiver& coder) {
    auto item = std::make_shared<CartItem>();
    item->setProduct(coder.decodeObject<Product>("product"));
    item->setSku(coder.decodeString("sku"));
    if (coder.containsValueForKey("quantityNumber"))
        item->setQuantityNumber(coder.decodeInteger("quantityNumber"));
    item->setVariant(coder.decodeObject<ProductVariant>("variant"));
    if (coder.containsValueForKey("pickUpMethodNumber"))
        item->setPickUpMethodNumber(coder.decodeInteger("pickUpMethodNumber"));
    item->setQuantity(coder.decodeInt32("quantityInt"));
    item->setPickUpMethod(textscan::clampToInt(static_cast<double>(coder.decodeInteger("pickupMethodType"))));
    return item;
}
