/*
 * Tests the shopping-cart line: its int views of quantity and pick-up method, and its
 * keyed-archiver round trip. The main test archives two lines built from recorded product replies
 * and stores the bytes as JSON binary under "CartItems" in an SQLite-backed defaults file. It then
 * reopens the file and checks that product, variant, SKU, quantity and pick-up method come back.
 */
#include "core/model/CartItem.h"

#include "RecordFixtures.h"
#include "core/model/ShopRecordArchiveTypes.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>

using platform::Json;

namespace {

class CartItemTest : public ::testing::Test {
protected:
    // Archive types are registered before each test, ahead of any archiving or unarchiving.
    void SetUp() override { registerShopRecordArchiveTypes(); }

    // Builds a line from the product's variant at the given index, where at() throws if the index
    // is out of range, and copies that variant's SKU into the line.
    static std::shared_ptr<CartItem> line(const std::shared_ptr<Product>& product, std::size_t variant,
                                          int quantity, int pickUpMethod) {
        auto item = std::make_shared<CartItem>();
        item->setProduct(product);
        item->setVariant(product->productsVariant().at(variant));
        item->setSku(item->variant()->variantSKU());
        item->setQuantity(quantity);
        item->setPickUpMethod(pickUpMethod);
        return item;
    }

    // Temporary folder holding the defaults file of the reopen test.
    testsupport::TempDir m_folder{"cart"};
};

TEST_F(CartItemTest, NumbersAndTheirIntViews) {
    CartItem item;
    // An unset quantity reads 0 through the int view while the optional view stays empty. A value
    // set through either view is read back through the other.
    EXPECT_EQ(item.quantity(), 0);
    EXPECT_FALSE(item.quantityNumber().has_value());
    item.setQuantity(3);
    EXPECT_EQ(item.quantityNumber(), 3);
    item.setPickUpMethodNumber(1);
    EXPECT_EQ(item.pickUpMethod(), 1);
}

TEST_F(CartItemTest, LinesArchivedAsBlobsComeBackFromAReopenedStore) {
    auto product = Product::initWithSingleProductJSON(recordfixtures::load("get_product.json")["Product"]);
    auto search = Product::parseProductsFromSearchResultsJSON(
        recordfixtures::load("search_results.json")["SearchResult"]["EntityList"]);
    // The first line takes variant 1 of the single product with quantity 3 and pick-up 0. The
    // second takes variant 0 of the second search result with quantity 1 and pick-up 1.
    std::vector<std::shared_ptr<CartItem>> cart{line(product, 1, 3, 0), line(search.at(1), 0, 1, 1)};

    auto file = m_folder.path() / "defaults.sqlite3";
    {
        // This store lives only inside the block, so it is closed before the same file is reopened
        // below, and the checks read what reached the file.
        auto defaults = platform::UserDefaults::open(file);
        Json blobs = Json::array();
        for (const auto& item : cart) {
            auto data = platform::KeyedArchiver::archivedDataWithRootObject(*item);
            blobs.push_back(Json::binary(std::vector<std::uint8_t>(data.begin(), data.end())));
        }
        defaults->setObject(blobs, "CartItems");
    }
    auto reopened = platform::UserDefaults::open(file);
    auto blobs = reopened->arrayForKey("CartItems");
    ASSERT_TRUE(blobs.has_value());
    ASSERT_EQ(blobs->size(), 2u);
    std::vector<std::shared_ptr<CartItem>> restored;
    // Each blob must come back as binary and decode to a non-null line, or the test stops there.
    for (const Json& blob : *blobs) {
        ASSERT_TRUE(blob.is_binary());
        platform::Data data(blob.get_binary().begin(), blob.get_binary().end());
        restored.push_back(platform::KeyedUnarchiver::unarchiveObjectWithData<CartItem>(data));
        ASSERT_NE(restored.back(), nullptr);
    }

    const CartItem& used = *restored[0];
    EXPECT_EQ(used.quantity(), 3);
    EXPECT_EQ(used.quantityNumber(), 3);
    EXPECT_EQ(used.pickUpMethod(), 0);
    EXPECT_EQ(used.pickUpMethodNumber(), 0);
    EXPECT_EQ(used.sku(), "100234-U");
    ASSERT_NE(used.product(), nullptr);
    EXPECT_EQ(used.product()->name(), "Starfall Odyssey");
    EXPECT_EQ(used.product()->productsVariant().size(), 6u);
    ASSERT_NE(used.variant(), nullptr);
    EXPECT_EQ(used.variant()->variantCondition(), VariantCondition::PreOwned);
    EXPECT_EQ(used.variant()->variantPrice(), Money::fromCents(4499));
    EXPECT_FALSE(used.variant()->hasProPrice());

    const CartItem& racer = *restored[1];
    EXPECT_EQ(racer.quantity(), 1);
    EXPECT_EQ(racer.pickUpMethod(), 1);
    EXPECT_EQ(racer.product()->productID(), "100999");
    EXPECT_EQ(racer.variant()->variantProPrice(), Money::fromCents(1799));
}

TEST_F(CartItemTest, EmptyLineRoundTrips) {
    CartItem item;
    auto restored = platform::KeyedUnarchiver::unarchiveObjectWithData<CartItem>(
        platform::KeyedArchiver::archivedDataWithRootObject(item));
    ASSERT_NE(restored, nullptr);
    // A line with nothing set must still archive and come back, with null product and variant, an
    // empty SKU and zeros.
    EXPECT_EQ(restored->product(), nullptr);
    EXPECT_EQ(restored->variant(), nullptr);
    EXPECT_EQ(restored->sku(), "");
    EXPECT_EQ(restored->quantity(), 0);
    EXPECT_EQ(restored->pickUpMethod(), 0);
}

} // namespace
