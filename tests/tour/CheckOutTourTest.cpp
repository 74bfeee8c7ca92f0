// A guest's check-out on a busy desktop whose opener takes seconds to find no browser: the
// check-out shows that it waits, then the one alert that says so, and after it the cart as it was, on
// screen and as the program keeps it. And one whose browser takes the link at once, the window closed
// while the check-out still waits: the next start shows the cart without the line the browser has.
#include "TourSteps.h"

#include <cmath>

namespace {

using namespace tour;

// What the cart screen shows of its one line: the count, the title and the total.
struct CartShown {
    std::string count;
    std::string title;
    std::string total;
};

std::optional<CartShown> cartShown(const Screen& screen, const std::string& title) {
    auto caption = screen.find("item in cart", "label");
    auto name = screen.find(title, "label");
    auto total = screen.find("YOUR TOTAL");
    if (!caption || !name || !total)
        return std::nullopt;
    std::optional<Drawn> count;
    for (const auto& label : screen.all("label"))
        if (std::abs(label.midY() - caption->midY()) < 2 && label.x < caption->x && wholeNumber(label.text))
            count = label;
    auto totalValue = valueRightOf(screen, *total);
    if (!count || !totalValue)
        return std::nullopt;
    return CartShown{count->text, name->text, totalValue->text};
}

// A search from the home screen's field, the pre-owned copy of its first result paid online put into
// the cart, and the cart opened and at rest: the first result as it was listed; nullopt (with what went
// wrong added to the test) when any of it fails.
std::optional<Drawn> cartWithAPreOwnedCopy(TourProgram& program) {
    auto firstTitle = openFirstResult(program, "Legends");
    if (!firstTitle)
        return std::nullopt;
    auto cartButton = program.read().findImageButton("icon_nav_cart_red");
    if (!cartButton || !addPreOwnedToCart(program)) {
        ADD_FAILURE() << "no pre-owned copy went into the cart\n" << program.read().dump();
        return std::nullopt;
    }
    program.tap(*cartButton);
    if (!program.waitForText("item in cart", 30)) {
        ADD_FAILURE() << "the cart did not open\n" << program.read().dump();
        return std::nullopt;
    }
    program.settle();
    return firstTitle;
}

// The cart's first CHECK OUT button.
std::optional<Drawn> checkOutButton(const Screen& screen) {
    for (const auto& button : screen.all("button"))
        if (button.text == "CHECK OUT")
            return button;
    return std::nullopt;
}

// Whether the button at `checkOut`'s place shows the wait: no title, and taps not taken.
bool waitsBusy(const Screen& screen, const Drawn& checkOut) {
    for (const auto& button : screen.all("button"))
        if (std::abs(button.x - checkOut.x) < 1 && std::abs(button.y - checkOut.y) < 1)
            return button.text.empty() && !button.details.value("enabled", true);
    return false;
}

TEST(CheckOutTour, AnOpenerThatFindsNoBrowserLeavesTheCartAsItWasWithOneAlert) {
    Options options;
    options.openerFindsNothingAfter = 3;
    TOUR_START(program, "checkout-opens-nothing", options);
    tapAwayHints(program);

    const auto firstTitle = cartWithAPreOwnedCopy(program);
    ASSERT_TRUE(firstTitle);
    const Screen cart = program.read();
    const auto before = cartShown(cart, firstTitle->text);
    ASSERT_TRUE(before) << cart.dump();
    EXPECT_EQ(before->count, "1");
    EXPECT_TRUE(cart.findContaining("|  Pre-Owned")) << cart.dump();
    const auto checkOut = checkOutButton(cart);
    ASSERT_TRUE(checkOut) << cart.dump();

    // The opener takes the link; while it looks for a browser the check-out waits, busy, and the cart
    // stays as it is.
    program.tap(*checkOut);
    ASSERT_TRUE(program.waitFor([&](const Screen& screen) { return waitsBusy(screen, *checkOut); }, 10))
        << program.read().dump();
    const Screen waiting = program.read();
    EXPECT_FALSE(waiting.has("Cannot Open")) << waiting.dump();
    const auto whileWaiting = cartShown(waiting, firstTitle->text);
    ASSERT_TRUE(whileWaiting) << waiting.dump();
    EXPECT_EQ(whileWaiting->count, before->count);
    program.picture("checking-out");

    // Three seconds later it finds no browser: one alert says so.
    program.releaseOpener();
    ASSERT_TRUE(program.waitForText("This computer has no program to open web pages.", 30))
        << program.read().dump();
    program.settle();
    const Screen alerted = program.read();
    int alerts = 0;
    for (const auto& label : alerted.all("label"))
        if (label.text == "Cannot Open")
            ++alerts;
    EXPECT_EQ(alerts, 1) << alerted.dump();
    EXPECT_FALSE(alerted.has("You have no items in your cart.")) << alerted.dump();
    program.picture("cannot-open");
    const auto links = program.handOffs();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].rfind(program.services().origin() + "/Orders/AddItemsToCart?cartitems=", 0), 0u)
        << links[0];

    // Once it is dismissed, nothing else comes up and the cart is as it was.
    ASSERT_TRUE(program.tapText("OK"));
    program.settle();
    const Screen after = program.read();
    EXPECT_FALSE(after.has("Cannot Open")) << "a second message came up\n" << after.dump();
    const auto kept = cartShown(after, firstTitle->text);
    ASSERT_TRUE(kept) << after.dump();
    EXPECT_EQ(kept->count, before->count);
    EXPECT_EQ(kept->title, before->title);
    EXPECT_EQ(kept->total, before->total);
    EXPECT_TRUE(after.findContaining("|  Pre-Owned")) << after.dump();
    program.picture("cart-kept");
    EXPECT_EQ(program.handOffs().size(), 1u);

    TOUR_QUIT(program);
    const auto stored = program.stored("UserCart");
    ASSERT_TRUE(stored && stored->is_array());
    EXPECT_EQ(stored->size(), 1u) << "the program keeps the cart's line";
}

TEST(CheckOutTour, AWindowClosedWhileTheBrowserHoldsTheLinkLeavesItsLineOutOfTheCart) {
    Options options;
    options.openerKeepsRunning = true;
    TOUR_START(program, "checkout-closed-while-waiting", options);
    tapAwayHints(program);

    const auto firstTitle = cartWithAPreOwnedCopy(program);
    ASSERT_TRUE(firstTitle);
    const auto checkOut = checkOutButton(program.read());
    ASSERT_TRUE(checkOut) << program.read().dump();

    // The browser has the link and stays open; the check-out still waits when the window closes.
    program.tap(*checkOut);
    ASSERT_TRUE(program.waitFor(
        [&](const Screen& screen) { return waitsBusy(screen, *checkOut) && program.handOffs().size() == 1; },
        10))
        << program.read().dump();
    TOUR_QUIT(program);
    program.releaseOpener();
    const auto stored = program.stored("UserCart");
    ASSERT_TRUE(stored && stored->is_array());
    EXPECT_TRUE(stored->empty()) << "the program keeps the line the browser has";

    // Started again, the cart is empty.
    ASSERT_TRUE(program.restart()) << program.failure();
    tapAwayHints(program, 5);
    std::optional<Drawn> cartAgain;
    ASSERT_TRUE(program.waitFor([&](const Screen& screen) {
        for (const char* image : {"icon_cart_accent", "icon_nav_cart_red"})
            if ((cartAgain = screen.findImageButton(image)))
                return true;
        return false;
    })) << program.read().dump();
    program.tap(*cartAgain);
    ASSERT_TRUE(program.waitForText("You have no items in your cart.", 30)) << program.read().dump();
    program.settle();
    EXPECT_FALSE(program.read().has(firstTitle->text)) << program.read().dump();
    EXPECT_EQ(program.handOffs().size(), 1u);
    TOUR_QUIT(program);
}

} // namespace
