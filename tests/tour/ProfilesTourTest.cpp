// Each data folder is a profile of its own in the desktop's keyring: a program started on a second
// folder neither signs out the member of the first nor takes its sign-in, and a sign-in there stays
// that folder's. A member signed in on the default folder by a program of before, whose keyring items
// named no folder, is still signed in after the upgrade, at the next tools/run.
#include "TourKeyring.h"
#include "TourSteps.h"

namespace {

using namespace tour;

constexpr const char* kAccessTokenKey = "com.vantorra.lumora.accessToken";
constexpr const char* kMemberName = "Robin Okafor";

Options withKeyring(const TourKeyring& keyring) {
    Options options;
    options.keyringService = keyring.service();
    return options;
}

// Whether the drawer names the member, once the program is up; the drawer closes again.
bool memberSignedIn(TourProgram& program) {
    tapAwayHints(program, 5);
    if (!openDrawer(program))
        return false;
    const bool named = program.waitForText(kMemberName, 30).has_value();
    closeDrawerByTheStrip(program);
    return named;
}

TEST(ProfilesTour, ASecondDataFolderNeitherSignsOutNorReadsTheFirstsMember) {
    TourKeyring keyring;
    REQUIRE_KEYRING(keyring);

    TOUR_START(first, "profiles-first", withKeyring(keyring));
    tapAwayHints(first);
    ASSERT_TRUE(signInFromDrawer(first)) << first.read().dump();
    TOUR_QUIT(first);
    const auto firstItems = keyring.items(first.dataFolder());
    ASSERT_TRUE(firstItems.count(kAccessTokenKey)) << "no access token of the first folder in the keyring";
    const std::string firstToken = firstItems.at(kAccessTokenKey);
    ASSERT_FALSE(firstToken.empty());

    // A program on a new folder finds nobody signed in there: a guest, and the first's sign-in stays.
    TOUR_START(second, "profiles-second", withKeyring(keyring));
    tapAwayHints(second);
    ASSERT_TRUE(openDrawer(second));
    ASSERT_TRUE(second.waitForText("SIGN IN", 30)) << second.read().dump();
    EXPECT_FALSE(second.read().has(kMemberName)) << second.read().dump();
    closeDrawerByTheStrip(second, "SIGN IN");
    TOUR_QUIT(second);
    EXPECT_EQ(keyring.items(first.dataFolder()), firstItems) << "the second folder changed the first's items";

    // Signed in on the second folder: its own token, and the first's stays as it was.
    ASSERT_TRUE(second.restart()) << second.failure();
    tapAwayHints(second, 5);
    ASSERT_TRUE(signInFromDrawer(second)) << second.read().dump();
    TOUR_QUIT(second);
    const auto secondItems = keyring.items(second.dataFolder());
    ASSERT_TRUE(secondItems.count(kAccessTokenKey));
    EXPECT_NE(secondItems.at(kAccessTokenKey), firstToken);
    EXPECT_EQ(keyring.items(first.dataFolder()).at(kAccessTokenKey), firstToken);

    // The first starts again signed in with its own sign-in, nothing typed.
    ASSERT_TRUE(first.restart()) << first.failure();
    EXPECT_TRUE(memberSignedIn(first)) << first.read().dump();
    EXPECT_FALSE(first.read().findContaining("no longer authorized")) << first.read().dump();
    TOUR_QUIT(first);
    EXPECT_EQ(keyring.items(first.dataFolder()).at(kAccessTokenKey), firstToken);
}

TEST(ProfilesTour, AMemberSignedInBeforeItemsNamedTheirFolderStaysSignedInOnTheDefaultFolder) {
    TourKeyring keyring;
    REQUIRE_KEYRING(keyring);
    Options options = withKeyring(keyring);
    options.defaultDataFolder = true;
    TOUR_START(program, "profiles-upgrade", options);
    tapAwayHints(program);
    ASSERT_TRUE(signInFromDrawer(program)) << program.read().dump();
    TOUR_QUIT(program);
    const auto signedIn = keyring.items(program.dataFolder());
    ASSERT_TRUE(signedIn.count(kAccessTokenKey));

    // What a program of before left in the keyring: the same items, naming no folder.
    keyring.makeItemsOfBefore(program.dataFolder());
    ASSERT_EQ(keyring.itemsWithoutFolder(), signedIn);
    ASSERT_TRUE(keyring.items(program.dataFolder()).empty());

    // Started again as the next tools/run does: the services too.
    ASSERT_TRUE(program.restartWithServices()) << program.failure();
    EXPECT_TRUE(memberSignedIn(program)) << program.read().dump();
    EXPECT_FALSE(program.read().findContaining("no longer authorized")) << program.read().dump();
    TOUR_QUIT(program);
    EXPECT_EQ(keyring.items(program.dataFolder()), signedIn);
    EXPECT_TRUE(keyring.itemsWithoutFolder().empty()) << "the items of before were copied, not moved";
}

} // namespace
