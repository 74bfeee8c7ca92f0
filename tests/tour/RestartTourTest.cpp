// The member stays signed in over a restart, through the desktop's keyring: signed in and the trade
// credit unlocked with the PIN once, the next start shows the member and the trade credit with nothing
// typed. No secret reaches the data folder (the defaults database included) or the console, and
// signing out takes the sign-in out of the keyring. And a restart of the sample services with the
// program, as each tools/run does, leaves what the program stored with its pictures: the cart's line
// shows its box art again, not the placeholder.
#include "TourKeyring.h"
#include "TourSteps.h"
#include "platform/ui/Image.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <set>

namespace {

using namespace tour;

constexpr const char* kAccessTokenKey = "com.vantorra.lumora.accessToken";

// The keys of `items` but `key`.
std::set<std::string> keysWithout(const std::map<std::string, std::string>& items, const std::string& key) {
    std::set<std::string> keys;
    for (const auto& [name, value] : items)
        if (name != key)
            keys.insert(name);
    return keys;
}

// The value of the keyring item whose key ends with `suffix`.
std::optional<std::string> itemEnding(const std::map<std::string, std::string>& items,
                                      const std::string& suffix) {
    for (const auto& [key, value] : items)
        if (key.size() >= suffix.size() &&
            key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0)
            return value;
    return std::nullopt;
}

// Where any of `secrets` shows: files of the data folder (by path) and the console ("the console").
std::vector<std::string> placesHolding(const TourProgram& program, const std::vector<std::string>& secrets) {
    std::vector<std::pair<std::string, std::string>> texts{{"the console", program.log()}};
    for (const auto& entry : std::filesystem::recursive_directory_iterator(program.dataFolder()))
        if (entry.is_regular_file()) {
            std::ifstream file(entry.path(), std::ios::binary);
            texts.emplace_back(entry.path().string(), std::string(std::istreambuf_iterator<char>(file),
                                                                  std::istreambuf_iterator<char>()));
        }
    std::vector<std::string> places;
    for (const auto& [place, text] : texts)
        for (std::size_t i = 0; i < secrets.size(); ++i)
            if (!secrets[i].empty() && text.find(secrets[i]) != std::string::npos)
                places.push_back("secret " + std::to_string(i) + " in " + place);
    return places;
}

// The trade credit as the unlocked card shows it: the balance and the trade-credit number.
struct TradeCredit {
    std::string balance;
    std::string number;
};

std::optional<TradeCredit> shownTradeCredit(const Screen& screen) {
    auto balance = screen.find("BALANCE");
    if (!balance)
        return std::nullopt;
    auto value = valueBelow(screen, *balance, 4);
    std::optional<Drawn> number;
    for (const auto& label : screen.all("label"))
        if (label.text.size() >= 12 && wholeNumber(label.text))
            number = label;
    if (!value || !number)
        return std::nullopt;
    return TradeCredit{value->text, number->text};
}

// The cart's line's picture: the one image in the list's first row, left of its title.
std::optional<Drawn> cartLinePicture(const Screen& screen, const std::string& title) {
    auto name = screen.find(title, "label");
    if (!name)
        return std::nullopt;
    for (const auto& image : screen.all("image"))
        if (!image.details.contains("image") && image.x + image.w <= name->x && image.y < name->y + name->h &&
            image.y + image.h > name->y)
            return image;
    return std::nullopt;
}

// The pixels of `area` in a window picture, row by row; empty when the picture cannot be read.
std::vector<platform::Color> pixelsOf(const std::filesystem::path& picture, const Drawn& area, double scale) {
    std::vector<platform::Color> pixels;
    auto image = platform::Image::imageWithContentsOfFile(picture);
    if (!image)
        return pixels;
    const int left = static_cast<int>(area.x * scale), top = static_cast<int>(area.y * scale);
    const int right = std::min(image->pixelWidth(), static_cast<int>((area.x + area.w) * scale));
    const int bottom = std::min(image->pixelHeight(), static_cast<int>((area.y + area.h) * scale));
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            pixels.push_back(image->pixelColor(x, y));
    return pixels;
}

// Opens the cart from the cart button and waits for its line of `title`.
bool openCart(TourProgram& program, const std::string& title) {
    std::optional<Drawn> cartButton;
    if (!program.waitFor([&](const Screen& screen) {
            // The home screen's own cart button, or a navigation bar's.
            for (const char* image : {"icon_cart_accent", "icon_nav_cart_red"})
                if ((cartButton = screen.findImageButton(image)))
                    return true;
            return false;
        }))
        return false;
    program.tap(*cartButton);
    if (!program.waitForText("item in cart", 30) || !program.waitForText(title, 30))
        return false;
    program.settle();
    return true;
}

// A listener of another program on a loopback port, closed with the object. The port is below the
// ephemeral range, as the services pick their kept ports, so that once closed nothing on the machine is
// handed it for an outgoing connection before the services take it back.
struct Listener {
    Listener() {
        std::random_device random;
        std::uniform_int_distribution<int> pick(20000, 32767);
        for (int attempt = 0; attempt < 100 && port == 0; ++attempt) {
            fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            const int candidate = pick(random);
            address.sin_port = htons(static_cast<std::uint16_t>(candidate));
            if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                ::listen(fd, 1) == 0)
                port = candidate;
            else
                close();
        }
    }
    ~Listener() { close(); }
    void close() {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    int fd = -1;
    int port = 0;
};

int portOf(const std::string& origin) {
    return std::atoi(origin.substr(origin.rfind(':') + 1).c_str());
}

// The services keep their port between runs, as tools/run's do; in the first run another program holds
// it, so that run's services listen elsewhere. What the program stored then shows its pictures at the
// next run, on the kept port again.
TEST(RestartTour, TheCartShowsItsPicturesAfterTheServicesAndTheProgramStartAgain) {
    Listener other;
    ASSERT_GT(other.port, 0);
    Options options;
    options.keptPort = other.port;
    TOUR_START(program, "restart-pictures", options);
    ASSERT_NE(portOf(program.services().origin()), other.port);
    tapAwayHints(program);
    const auto title = openFirstResult(program, "Legends");
    ASSERT_TRUE(title);
    ASSERT_TRUE(addPreOwnedToCart(program));
    ASSERT_TRUE(openCart(program, title->text)) << program.read().dump();
    const auto picture = cartLinePicture(program.read(), title->text);
    ASSERT_TRUE(picture) << program.read().dump();
    const auto boxArt = pixelsOf(program.picture("cart"), *picture, program.scale());
    ASSERT_FALSE(boxArt.empty());
    TOUR_QUIT(program);

    // Both started again, as the next tools/run does, the kept port free again: the line comes back with
    // the same box art.
    other.close();
    ASSERT_TRUE(program.restartWithServices()) << program.failure();
    EXPECT_EQ(portOf(program.services().origin()), other.port);
    tapAwayHints(program, 5);
    ASSERT_TRUE(openCart(program, title->text)) << program.read().dump();
    std::optional<Drawn> again;
    std::vector<platform::Color> shown;
    program.waitFor(
        [&](const Screen& screen) {
            again = cartLinePicture(screen, title->text);
            shown = again ? pixelsOf(program.picture("cart-after-restart"), *again, program.scale())
                          : std::vector<platform::Color>{};
            return shown == boxArt;
        },
        20);
    ASSERT_TRUE(again) << program.read().dump();
    EXPECT_EQ(again->w, picture->w);
    EXPECT_EQ(again->h, picture->h);
    EXPECT_TRUE(shown == boxArt) << "the cart's line shows another picture than its box art (see "
                                 << TourProgram::pictureFolder() / "restart-pictures-cart-after-restart.png"
                                 << ")";
    TOUR_QUIT(program);
}

TEST(RestartTour, StaysSignedInWithItsTradeCreditOverARestartThroughTheKeyring) {
    TourKeyring keyring;
    REQUIRE_KEYRING(keyring);
    Options options;
    options.keyringService = keyring.service();
    options.keepLog = true;
    TOUR_START(program, "restart", options);
    tapAwayHints(program);

    // Signed in, and the trade credit unlocked with the PIN on the membership card.
    ASSERT_TRUE(signInFromDrawer(program)) << program.read().dump();
    openTab(program, "Rewards");
    tapAwayHints(program, 5);
    ASSERT_TRUE(program.tapText("VIEW MEMBER CARD")) << program.read().dump();
    ASSERT_TRUE(program.waitForText("ENTER PIN", 30, "label")) << program.read().dump();
    program.settle();
    auto enterPin = program.read().find("ENTER PIN", "label");
    ASSERT_TRUE(enterPin);
    ASSERT_TRUE(unlockTradeCredit(program, *enterPin)) << program.read().dump();
    const auto unlocked = shownTradeCredit(program.read());
    ASSERT_TRUE(unlocked) << program.read().dump();
    TOUR_QUIT(program);

    // The keyring holds the sign-in, the trade credit and the push channel's password; never the
    // member's password.
    const auto stored = keyring.items(program.dataFolder());
    EXPECT_EQ(stored.size(), 4u);
    EXPECT_TRUE(stored.count("push.channel.password"));
    ASSERT_TRUE(stored.count(kAccessTokenKey)) << "no access token in the keyring";
    const std::string token = stored.at(kAccessTokenKey);
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(itemEnding(stored, "-pin"), testsupport::SampleServices::kDemoPin);
    EXPECT_EQ(itemEnding(stored, "-svsnumber"), unlocked->number);
    for (const auto& [key, value] : stored)
        EXPECT_EQ(value.find(testsupport::SampleServices::kDemoPassword), std::string::npos) << key;
    const std::vector<std::string> secrets{token, testsupport::SampleServices::kDemoPassword,
                                           testsupport::SampleServices::kDemoPin, unlocked->number};
    EXPECT_EQ(placesHolding(program, secrets), std::vector<std::string>{});
    // What is no secret is found there: the member's e-mail, kept for the next sign-in.
    EXPECT_FALSE(placesHolding(program, {testsupport::SampleServices::kDemoEmail}).empty());

    // Started again: the member is signed in and the card shows the trade credit, nothing typed.
    ASSERT_TRUE(program.restart()) << program.failure();
    tapAwayHints(program, 5);
    ASSERT_TRUE(openDrawer(program));
    ASSERT_TRUE(program.waitForText("Robin Okafor", 30)) << program.read().dump();
    // The member's first look at the drawer brings its hints.
    tapAwayHints(program, 10);
    program.settle();
    EXPECT_FALSE(program.read().has("SIGN IN")) << program.read().dump();
    // Back to the screen beside the drawer.
    closeDrawerByTheStrip(program);
    openTab(program, "Rewards");
    ASSERT_TRUE(program.tapText("VIEW MEMBER CARD")) << program.read().dump();
    ASSERT_TRUE(program.waitForText("HIDE TRADE CREDIT", 30)) << program.read().dump();
    program.settle();
    const Screen card = program.read();
    EXPECT_FALSE(card.has("ENTER PIN")) << card.dump();
    const auto again = shownTradeCredit(card);
    ASSERT_TRUE(again) << card.dump();
    EXPECT_EQ(again->balance, unlocked->balance);
    EXPECT_EQ(again->number, unlocked->number);

    // Signed out: the sign-in leaves the keyring.
    auto back = card.findImageButton("Icon_BackArrow.png");
    ASSERT_TRUE(back) << card.dump();
    program.tap(*back);
    ASSERT_TRUE(openDrawer(program));
    ASSERT_TRUE(program.waitForText("Robin Okafor", 30)) << program.read().dump();
    ASSERT_TRUE(signOutFromDrawer(program));
    // What is kept per member on the device stays for the member's next sign-in (the trade credit's
    // PIN and number), and so does the installation's own push channel password.
    std::set<std::string> left;
    for (const auto& [key, value] : keyring.items(program.dataFolder()))
        left.insert(key);
    EXPECT_EQ(left, keysWithout(stored, kAccessTokenKey));
    TOUR_QUIT(program);
    EXPECT_EQ(placesHolding(program, secrets), std::vector<std::string>{});
}

} // namespace
