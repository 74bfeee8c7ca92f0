// The result row and the more-results row on their own.
#include "SearchTestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

namespace {

using namespace searchtest;

class SearchRowsTest : public SearchFixture {};

// Wraps one search hit in an array for the search-results parser and returns the first product, or
// null when the parser gives none.
std::shared_ptr<Product> searchProduct(Json hit) {
    auto products = Product::parseProductsFromSearchResultsJSON(Json::array({std::move(hit)}));
    return products.empty() ? nullptr : products.front();
}

TEST_F(SearchRowsTest, ARowShowsPlatformsConditionPriceRatingAndAvailability) {
    const std::string red = HVSearchProductCell::kRedStar;
    const std::string half = HVSearchProductCell::kHalfStar;
    const std::string grey = HVSearchProductCell::kGreyStar;
    struct Case {
        const char* name;
        Json changes;
        std::string platforms;
        std::string condition;
        std::string price;
        std::optional<std::string> figure; // nothing: the rating is hidden
        std::vector<std::string> stars;
        std::optional<std::string> availability; // nothing: hidden
    };
    // Each case starts from entity(8), which shows 4.0. The rating is out of 10 and shown out of 5
    // to the nearest half: 8.6 halves to 4.3 and shows 4.5 with a half star, 8.4 halves to 4.2 and
    // shows 4.0, 14 is held at 5.0, and 0 and -1 hide it. Used reads Pre-Owned, Digital reads
    // Download, and availability PR reads Pre-Order.
    const Case cases[] = {
        {"two platforms, one ELECT",
         {{"PlatformShortNames", {"Pulse X", "ELECT"}}},
         "Pulse X, Electronics",
         "New",
         "$18.00",
         "4.0",
         {red, red, red, red, grey},
         std::nullopt},
        {"8.6 of 10",
         {{"AverageOverallRating", 8.6}},
         "Nova 5",
         "New",
         "$18.00",
         "4.5",
         {red, red, red, red, half},
         std::nullopt},
        {"8.4 of 10",
         {{"AverageOverallRating", 8.4}},
         "Nova 5",
         "New",
         "$18.00",
         "4.0",
         {red, red, red, red, grey},
         std::nullopt},
        {"above the scale",
         {{"AverageOverallRating", 14}},
         "Nova 5",
         "New",
         "$18.00",
         "5.0",
         {red, red, red, red, red},
         std::nullopt},
        {"no rating",
         {{"AverageOverallRating", 0}},
         "Nova 5",
         "New",
         "$18.00",
         std::nullopt,
         {},
         std::nullopt},
        {"a negative rating",
         {{"AverageOverallRating", -1}},
         "Nova 5",
         "New",
         "$18.00",
         std::nullopt,
         {},
         std::nullopt},
        {"no platform",
         {{"PlatformShortNames", Json::array()}},
         "",
         "New",
         "$18.00",
         "4.0",
         {red, red, red, red, grey},
         std::nullopt},
        {"pre-owned pre-order",
         {{"Condition", "Used"}, {"Availability", "PR"}, {"Price", 24.5}},
         "Nova 5",
         "Pre-Owned",
         "$24.50",
         "4.0",
         {red, red, red, red, grey},
         std::string("Pre-Order")},
        {"download",
         {{"Condition", "Digital"}},
         "Nova 5",
         "Download",
         "$18.00",
         "4.0",
         {red, red, red, red, grey},
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy of entity 8 for each case, with every key of the case's changes written
        // over it, so one case's changes never reach the next.
        Json hit = entity(8);
        for (const auto& [key, value] : c.changes.items())
            hit[key] = value;
        auto product = searchProduct(hit);
        ASSERT_TRUE(product);
        auto row = HVSearchProductCell::create();
        row->loadProduct(product);
        row->layoutIfNeeded();
        EXPECT_EQ(row->productTitleLabel()->text(), "Product 8");
        // Layout must have given the title's height, and below the price's width, a real size; a
        // value of 1 or less counts as collapsed.
        EXPECT_GT(row->productTitleHeightConstraint()->constant(), 1.0);
        EXPECT_EQ(row->productConsoleLabel()->text(), c.platforms);
        EXPECT_EQ(row->productCondtionLabel()->text(), c.condition);
        EXPECT_EQ(row->productPriceLabel()->text(), c.price);
        EXPECT_GT(row->productPriceLabelWidthConstraint()->constant(), 1.0);
        if (c.figure) {
            EXPECT_FALSE(row->productRatingView()->isHidden());
            EXPECT_EQ(row->productRatingValueLabel()->text(), *c.figure);
            EXPECT_EQ(row->starImageNames(), c.stars);
            // When shown, the rating's width constraint equals the view's own width; when hidden
            // it is 0, so the hidden rating takes no room.
            EXPECT_EQ(row->productRatingViewWidthConstraint()->constant(), row->productRatingViewWidth());
        } else {
            EXPECT_TRUE(row->productRatingView()->isHidden());
            EXPECT_EQ(row->productRatingViewWidthConstraint()->constant(), 0);
        }
        // The availability label is visible exactly when the case names an availability text.
        EXPECT_EQ(!row->productOutOfStockLabel()->isHidden(), c.availability.has_value());
        if (c.availability)
            EXPECT_EQ(row->productOutOfStockLabel()->text(), *c.availability);
    }
}

TEST_F(SearchRowsTest, AReusedRowKeepsItsConditionWordForAnUnknownCondition) {
    auto row = HVSearchProductCell::create();
    Json used = entity(3);
    used["Condition"] = "Refurbished";
    row->loadProduct(searchProduct(used));
    row->prepareForReuse();
    EXPECT_EQ(row->productImage()->image(), nullptr) << "reuse empties the box art";
    Json odd = entity(4);
    odd["Condition"] = "Collector";
    row->loadProduct(searchProduct(odd));
    // Collector is not mapped to a word, so the label still reads Refurbished from the earlier
    // product, while the title follows the new one.
    EXPECT_EQ(row->productCondtionLabel()->text(), "Refurbished");
    EXPECT_EQ(row->productTitleLabel()->text(), "Product 4");
}

// Titles arrive with XML entities; the row shows them as the customer reads them.
TEST_F(SearchRowsTest, ARowShowsItsTitleWithEntitiesDecoded) {
    struct Case {
        const char* sent;
        const char* shown;
    };
    // Named entities (&amp;, &quot;) and a numeric one (&#38;) all decode, and a title without
    // entities is shown unchanged.
    const Case cases[] = {
        {"Tides &amp; Tempests", "Tides & Tempests"},
        {"Harbor &quot;Night&quot; Edition", "Harbor \"Night\" Edition"},
        {"Ember &#38; Ash", "Ember & Ash"},
        {"Plain Title", "Plain Title"},
    };
    // One row serves every case, so each load must overwrite the title left by the case before it.
    auto row = HVSearchProductCell::create();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        Json hit = entity(9);
        hit["DisplayName"] = c.sent;
        row->loadProduct(searchProduct(hit));
        EXPECT_EQ(row->productTitleLabel()->text(), c.shown);
    }
}

TEST_F(SearchRowsTest, TheMoreRowSpinsUntilStoppedAndTellsItsListOfATap) {
    // Counts each moreSearchResults call the row makes on its delegate.
    struct Listener : HVMoreSearchButtonCellDelegate {
        int calls = 0;
        void moreSearchResults() override { ++calls; }
    };
    auto row = HVMoreSearchButtonCell::create();
    EXPECT_TRUE(row->isAnimating()) << "a fresh row spins";
    EXPECT_EQ(HVMoreSearchButtonCell::getCellHeight(), 44.0);
    row->onMoreAction();
    EXPECT_NE(TouchEventManager::touchLog().find("-[HVMoreSearchButtonCell onMoreAction:]"),
              std::string::npos)
        << "without a list, only the touch log";
    auto listener = std::make_shared<Listener>();
    row->setDelegate(listener);
    // The button's TouchUpInside reaches the delegate exactly once.
    row->moreButton()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    EXPECT_EQ(listener->calls, 1);
    row->stopAnimation();
    EXPECT_FALSE(row->isAnimating());
    row->prepareForReuse();
    EXPECT_TRUE(row->isAnimating()) << "a reused row spins again";
    // The rotation animation is taken by its key, so the next check can compare it by identity
    // after startAnimation.
    auto spin =
        row->refreshIconImageView()->layer().animationForKey(HVMoreSearchButtonCell::kRotationAnimationKey);
    row->startAnimation();
    EXPECT_EQ(
        row->refreshIconImageView()->layer().animationForKey(HVMoreSearchButtonCell::kRotationAnimationKey),
        spin)
        << "a spin already running is left alone";
    // The row also loads from its nib name as the same class.
    auto nib = platform::SceneRegistry::shared().loadNib(HVMoreSearchButtonCell::kNibName);
    EXPECT_TRUE(std::dynamic_pointer_cast<HVMoreSearchButtonCell>(nib));
}

} // namespace
