#pragma once
// One line of the local cart: a product, the chosen variant and SKU, a quantity and a pick-up
// method (0: pick up at a store, 1: otherwise). The cart store archives lines one by one.
#include "core/model/Product.h"
#include "core/model/ProductVariant.h"
#include "platform/foundation/Archivable.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class CartItem : public platform::Archivable {
public:
    CartItem() = default;

    const std::shared_ptr<Product>& product() const { return m_product; }
    void setProduct(std::shared_ptr<Product> value) { m_product = std::move(value); }
    const std::shared_ptr<ProductVariant>& variant() const { return m_variant; }
    void setVariant(std::shared_ptr<ProductVariant> value) { m_variant = std::move(value); }
    const std::string& sku() const { return m_sku; }
    void setSku(std::string value) { m_sku = std::move(value); }
    const std::optional<std::int64_t>& quantityNumber() const { return m_quantityNumber; }
    void setQuantityNumber(std::optional<std::int64_t> value) { m_quantityNumber = value; }
    const std::optional<std::int64_t>& pickUpMethodNumber() const { return m_pickUpMethodNumber; }
    void setPickUpMethodNumber(std::optional<std::int64_t> value) { m_pickUpMethodNumber = value; }
    // Views on the two numbers (0 when unset).
    int quantity() const;
    void setQuantity(int value) { m_quantityNumber = value; }
    int pickUpMethod() const;
    void setPickUpMethod(int value) { m_pickUpMethodNumber = value; }

    static constexpr const char* kArchiveClassName = "CartItem";
    std::string archiveClassName() const override { return kArchiveClassName; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<CartItem> initWithCoder(platform::KeyedUnarchiver& coder);

private:
    std::shared_ptr<Product> m_product;
    std::shared_ptr<ProductVariant> m_variant;
    std::string m_sku;
    std::optional<std::int64_t> m_quantityNumber;
    std::optional<std::int64_t> m_pickUpMethodNumber;
};
