// A guest's shopping trip through the whole program: a banner read and swiped, a typed search, one
// platform picked in the filter, the results sorted by price, a product opened, two of its conditions
// put in the cart, and the check-out handed to the web cart, after which the cart is empty.
#include "TourSteps.h"

#include <regex>

namespace {

using namespace tour;

const std::vector<std::string> kPlatforms = {"Nova 4", "Nova 5", "PC", "Pulse One", "Pulse X", "Switchback"};

// The prices of the result rows in view, top to bottom (the list starts under the sort bar).
std::vector<std::int64_t> rowPrices(const Screen& screen) {
    std::vector<std::int64_t> prices;
    for (const auto& element : screen.all("label"))
        if (element.y > 150 && element.y + element.h < 519 && element.h > 10)
            if (auto price = cents(element.text))
                prices.push_back(*price);
    return prices;
}

TEST(ShoppingTour, GuestSearchesFiltersSortsBuysTwoConditionsAndChecksOut) {
    TOUR_START(program, "shopping");
    tapAwayHints(program);

    // The home screen's banner names its offer on its button; a swipe shows the next one.
    std::optional<Drawn> offer;
    ASSERT_TRUE(program.waitFor(
        [&](const Screen& screen) {
            for (const auto& button : screen.all("button"))
                if (button.y > 380 && button.y < 519 && !button.text.empty())
                    offer = button;
            return offer.has_value();
        },
        30))
        << program.read().dump();
    program.settle();
    program.picture("home");
    program.drag(290, 300, 30, 300);
    ASSERT_TRUE(program.waitFor(
        [&](const Screen& screen) {
            for (const auto& button : screen.all("button"))
                if (button.y > 380 && button.y < 519 && !button.text.empty() && button.text != offer->text)
                    return true;
            return false;
        },
        20))
        << "the banner did not move on from " << offer->text << "\n"
        << program.read().dump();

    // A search typed into the home screen's field.
    std::optional<Drawn> field;
    for (const auto& candidate : program.read().all("field"))
        if (candidate.details.value("placeholder", "") == "Search games, consoles and more")
            field = candidate;
    ASSERT_TRUE(field) << program.read().dump();
    program.tap(*field);
    program.type("Legends");
    program.key("Return");
    ASSERT_TRUE(program.waitForText("for Legends", 60)) << program.read().dump();
    std::optional<long long> everything;
    ASSERT_TRUE(program.waitFor(
        [&](const Screen& screen) { return (everything = resultCount(screen, "Legends")).has_value(); }));
    EXPECT_GT(*everything, 20);
    program.settle();
    program.picture("search-results");

    // One platform picked in the filter narrows the results to it.
    ASSERT_TRUE(program.tapText("FILTER"));
    ASSERT_TRUE(program.tapText("Platform"));
    ASSERT_TRUE(program.tapText("Nova 4"));
    ASSERT_TRUE(program.waitForText("Platform (1)", 60)) << program.read().dump();
    std::optional<long long> narrowed;
    ASSERT_TRUE(program.waitFor(
        [&](const Screen& screen) {
            narrowed = resultCount(screen, "Legends");
            return narrowed && *narrowed < *everything;
        },
        60));
    EXPECT_GT(*narrowed, 0);
    ASSERT_TRUE(program.tapText("DONE"));
    ASSERT_TRUE(program.waitForText("FILTER", 30));
    program.settle();
    for (const auto& label : program.read().all("label"))
        if (label.y > 150 && label.y < 519 &&
            std::find(kPlatforms.begin(), kPlatforms.end(), label.text) != kPlatforms.end())
            EXPECT_EQ(label.text, "Nova 4") << "a row of another platform is listed";

    // Sorted by price: the rows' prices climb.
    ASSERT_TRUE(program.tapText("Price"));
    ASSERT_TRUE(program.waitFor(
        [](const Screen& screen) { return screen.findImageButton("price_sort_background_up").has_value(); }));
    program.settle();
    const Screen sorted = program.read();
    const auto prices = rowPrices(sorted);
    ASSERT_GE(prices.size(), 3u) << sorted.dump();
    EXPECT_TRUE(std::is_sorted(prices.begin(), prices.end())) << sorted.dump();
    EXPECT_EQ(resultCount(sorted, "Legends"), narrowed) << "sorting keeps the filtered results";

    // The first row opens its product page.
    std::optional<Drawn> firstTitle;
    for (const auto& label : sorted.all("label"))
        if (!firstTitle && label.y > 150 && label.text.find("Legends") != std::string::npos)
            firstTitle = label;
    ASSERT_TRUE(firstTitle);
    program.tap(*firstTitle);
    allowLocationIfAsked(program, 10);
    ASSERT_TRUE(program.waitForText("PRE-OWNED", 60)) << program.read().dump();
    ASSERT_TRUE(program.waitForText(firstTitle->text, 30)) << "the page of another product opened";
    program.settle();
    program.picture("product");
    const Screen page = program.read();
    auto preOwned = page.find("PRE-OWNED");
    auto brandNew = page.find("NEW");
    ASSERT_TRUE(preOwned && brandNew) << page.dump();
    auto preOwnedPrice = valueRightOf(page, *preOwned);
    auto newPrice = valueRightOf(page, *brandNew);
    ASSERT_TRUE(preOwnedPrice && newPrice) << page.dump();
    ASSERT_TRUE(cents(preOwnedPrice->text) && cents(newPrice->text));

    // Each condition paid online goes into the cart; the cart button counts them.
    int expected = 0;
    for (const auto& condition : {*preOwned, *brandNew}) {
        program.settle();
        ASSERT_TRUE(program.tapUntilShown(condition, "PAY ONLINE")) << program.read().dump();
        ASSERT_TRUE(program.tapText("PAY ONLINE")) << program.read().dump();
        ASSERT_TRUE(program.tapText("ADD TO CART")) << program.read().dump();
        ++expected;
        auto cart = page.findImageButton("icon_nav_cart_red");
        ASSERT_TRUE(cart);
        ASSERT_TRUE(program.waitFor(
            [&](const Screen& screen) {
                auto badge = screen.find(std::to_string(expected), "label");
                return badge && badge->x > cart->x && badge->x < cart->x + cart->w && badge->y < 64;
            },
            30))
            << "the cart button does not count " << expected << "\n"
            << program.read().dump();
    }

    // The cart lists both at their page's prices, with their exact total.
    program.tap(*page.findImageButton("icon_nav_cart_red"));
    ASSERT_TRUE(program.waitForText("items in cart", 30)) << program.read().dump();
    program.settle();
    const Screen cart = program.read();
    EXPECT_TRUE(cart.find("2", "label")) << cart.dump();
    EXPECT_TRUE(cart.findContaining("|  Pre-Owned")) << cart.dump();
    EXPECT_TRUE(cart.findContaining("|  New")) << cart.dump();
    auto total = cart.find("YOUR TOTAL");
    ASSERT_TRUE(total) << cart.dump();
    auto totalValue = valueRightOf(cart, *total);
    ASSERT_TRUE(totalValue) << cart.dump();
    EXPECT_EQ(cents(totalValue->text), *cents(preOwnedPrice->text) + *cents(newPrice->text))
        << totalValue->text;
    program.picture("cart");

    // Check-out hands the cart to the web cart in the browser, and the cart is emptied.
    std::optional<Drawn> checkOut;
    for (const auto& button : cart.all("button"))
        if (button.text == "CHECK OUT" && !checkOut)
            checkOut = button;
    ASSERT_TRUE(checkOut);
    program.tap(*checkOut);
    ASSERT_TRUE(program.waitForText("You have no items in your cart.", 30)) << program.read().dump();
    ASSERT_TRUE(program.waitFor([&](const Screen&) { return !program.handOffs().empty(); }, 10));
    const auto links = program.handOffs();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].rfind(program.services().origin() + "/Orders/AddItemsToCart?cartitems=", 0), 0u)
        << links[0];
    EXPECT_TRUE(std::regex_search(links[0], std::regex("cartitems=\\d+-\\w+%7C1,\\d+-\\w+%7C1&")))
        << links[0];
    program.settle();
    program.picture("checked-out");
    TOUR_QUIT(program);
}

} // namespace
