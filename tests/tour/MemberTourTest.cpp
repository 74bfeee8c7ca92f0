// A guest becomes the demo member from the drawer, after one mistyped password: the drawer then shows the
// member, the membership card shows its barcode, the trade-credit PIN unlocks the trade credit, and a reward
// redeemed from the catalogue takes its points off the balance.
#include "TourSteps.h"

#include "platform/services/BarcodeDecoder.h"
#include "platform/services/FrameImageDecoder.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace tour;

// The barcode drawn in a part of a window picture (window points), read as a scanner reads it.
std::optional<std::string> barcodeIn(const std::filesystem::path& picture, double scale, double top,
                                     double bottom) {
    auto frame = platform::FrameImageDecoder::decodeFile(picture);
    if (!frame)
        return std::nullopt;
    platform::PixelRegion region{0, static_cast<int>(top * scale), frame->width,
                                 static_cast<int>((bottom - top) * scale)};
    auto result = platform::BarcodeDecoder::decode(*frame, region);
    return result ? std::optional<std::string>(result->text) : std::nullopt;
}

std::string withoutSpaces(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

// The number under a caption ("AVAILABLE POINTS" over "13,000") or beside it ("AVAILABLE POINTS:").
std::optional<long long> pointsBy(const Screen& screen, const std::string& caption) {
    auto label = screen.find(caption);
    if (!label)
        return std::nullopt;
    auto value = valueRightOf(screen, *label);
    if (!value || !wholeNumber(value->text))
        value = valueBelow(screen, *label);
    return value ? wholeNumber(value->text) : std::nullopt;
}

TEST(MemberTour, SignsInFromTheDrawerUnlocksTradeCreditAndRedeemsAReward) {
    TOUR_START(program, "member");
    tapAwayHints(program);

    // Signed in from the drawer after a mistyped password, mending only the missing character; the
    // drawer then shows the member instead of the sign-in row.
    ASSERT_TRUE(signInFromDrawer(program, true)) << program.read().dump();
    ASSERT_TRUE(openDrawer(program));
    tapAwayHints(program, 10);
    ASSERT_TRUE(program.waitForText("Robin Okafor", 30)) << program.read().dump();
    program.settle();
    const Screen drawer = program.read();
    EXPECT_FALSE(drawer.has("SIGN IN")) << drawer.dump();
    for (const char* row : {"SAVED TRADES", "PRE-ORDERS", "MY COUPONS", "GAME LIBRARY"})
        EXPECT_TRUE(drawer.find(row, "label")) << row << "\n" << drawer.dump();
    auto credit = drawer.find("TRADE CREDIT");
    ASSERT_TRUE(credit) << drawer.dump();
    auto creditValue = valueBelow(drawer, *credit, 4);
    ASSERT_TRUE(creditValue && cents(creditValue->text)) << drawer.dump();
    program.picture("drawer");
    // Back to the screen beside the drawer.
    closeDrawerByTheStrip(program);

    // The rewards home shows the points; its membership card shows the card's barcode.
    openTab(program, "Rewards");
    tapAwayHints(program, 5);
    std::optional<long long> points;
    ASSERT_TRUE(program.waitFor([&](const Screen& screen) {
        return (points = pointsBy(screen, "AVAILABLE POINTS")).has_value();
    })) << program.read().dump();
    program.settle();
    points = pointsBy(program.read(), "AVAILABLE POINTS");
    ASSERT_TRUE(points);
    ASSERT_TRUE(program.tapText("VIEW MEMBER CARD"));
    ASSERT_TRUE(program.waitForText("ENTER PIN", 30)) << program.read().dump();
    program.settle();
    const Screen card = program.read();
    std::optional<Drawn> cardNumber;
    for (const auto& label : card.all("label"))
        if (label.text.rfind("LR", 0) == 0)
            cardNumber = label;
    ASSERT_TRUE(cardNumber) << card.dump();
    const auto cardPicture = program.picture("rewards-card");
    auto enterPin = card.find("ENTER PIN", "label");
    ASSERT_TRUE(enterPin);
    EXPECT_EQ(barcodeIn(cardPicture, program.scale(), cardNumber->y + cardNumber->h + 20, enterPin->y - 40),
              withoutSpaces(cardNumber->text));

    // The PIN typed into its four boxes unlocks the trade credit: its balance, number and barcode.
    ASSERT_TRUE(unlockTradeCredit(program, *enterPin)) << program.read().dump();
    const Screen unlocked = program.read();
    auto balance = unlocked.find("BALANCE");
    ASSERT_TRUE(balance) << unlocked.dump();
    auto balanceValue = valueBelow(unlocked, *balance, 4);
    ASSERT_TRUE(balanceValue) << unlocked.dump();
    EXPECT_EQ(balanceValue->text, creditValue->text) << "the card and the drawer disagree on the credit";
    std::optional<Drawn> creditNumber;
    for (const auto& label : unlocked.all("label"))
        if (label.text.size() >= 12 && wholeNumber(label.text))
            creditNumber = label;
    ASSERT_TRUE(creditNumber) << unlocked.dump();
    const auto creditPicture = program.picture("trade-credit");
    EXPECT_EQ(
        barcodeIn(creditPicture, program.scale(), creditNumber->y - 70, creditNumber->y + creditNumber->h),
        creditNumber->text);

    // A reward from the catalogue: ordered, its points come off the balance.
    auto back = program.read().findImageButton("Icon_BackArrow.png");
    ASSERT_TRUE(back);
    program.tap(*back);
    ASSERT_TRUE(program.tapText("REDEEM REWARDS")) << program.read().dump();
    std::optional<long long> before;
    ASSERT_TRUE(program.waitFor([&](const Screen& screen) {
        return (before = pointsBy(screen, "AVAILABLE POINTS:")).has_value() &&
               !screen.all("segment").empty() && screen.has("POINTS");
    })) << program.read().dump();
    // The balance counts up to its value as it appears.
    program.settle();
    const Screen catalogue = program.read();
    before = pointsBy(catalogue, "AVAILABLE POINTS:");
    ASSERT_TRUE(before);
    EXPECT_EQ(before, points);
    std::optional<Drawn> firstCost;
    for (const auto& label : catalogue.all("label"))
        if (label.text == "POINTS" && !firstCost)
            firstCost = label;
    ASSERT_TRUE(firstCost) << catalogue.dump();
    std::optional<long long> cost;
    for (const auto& label : catalogue.all("label"))
        if (std::abs(label.x - firstCost->x) < 1 && label.y + label.h <= firstCost->y + 1 &&
            label.y + label.h >= firstCost->y - 1)
            cost = wholeNumber(label.text);
    ASSERT_TRUE(cost) << catalogue.dump();
    ASSERT_LE(*cost, *before);
    program.tap(firstCost->x - 100, firstCost->midY());
    ASSERT_TRUE(program.tapText("GET IT NOW")) << program.read().dump();
    ASSERT_TRUE(program.tapText("PLACE YOUR ORDER")) << program.read().dump();
    ASSERT_TRUE(program.waitForText("ORDER NUMBER", 30)) << program.read().dump();
    program.settle();
    program.picture("order-placed");
    ASSERT_TRUE(program.tapText("CONTINUE SHOPPING"));
    std::optional<long long> after;
    ASSERT_TRUE(program.waitFor(
        [&](const Screen& screen) {
            after = pointsBy(screen, "AVAILABLE POINTS:");
            return after && *after != *before;
        },
        30))
        << program.read().dump();
    program.settle();
    after = pointsBy(program.read(), "AVAILABLE POINTS:");
    ASSERT_TRUE(after);
    EXPECT_EQ(*after, *before - *cost);
    TOUR_QUIT(program);
}

} // namespace
