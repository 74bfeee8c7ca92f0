// The fuzz targets run beside a customer's program on the same account (CTest runs them with every
// other test): whatever they keep must stay in memory or in a folder of their own, never in the
// customer's data folder.
#include "platform/foundation/UserDefaults.h"
#include "support/ChildProcess.h"
#include "support/FolderState.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

struct FuzzTarget {
    const char* name;
    const char* program;
    const char* seeds;
};

const FuzzTarget kTargets[] = {
    {"model_fuzz", HV_MODEL_FUZZ, HV_FUZZ_DIR "/corpus"},
    {"inbox_fuzz", HV_INBOX_FUZZ, HV_FUZZ_DIR "/seeds/inbox"},
    {"resource_files_fuzz", HV_RESOURCE_FILES_FUZZ, HV_FUZZ_DIR "/seeds/resources"},
    {"calendar_fuzz", HV_CALENDAR_FUZZ, HV_FUZZ_DIR "/seeds/calendar"},
    {"url_fuzz", HV_URL_FUZZ, HV_FUZZ_DIR "/seeds/url"},
    {"html_fuzz", HV_HTML_FUZZ, HV_FUZZ_DIR "/seeds/html"},
};

// A customer's store with a cart and a saved search, where the program would find it.
void plantCustomerStore(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    auto store = platform::UserDefaults::open(folder / platform::UserDefaults::kFileName);
    store->setObject(platform::Json::array({{{"sku", "100234"}, {"quantity", 1}}}), "Cart_Key");
    store->setObject(platform::Json::array({"Kingdom Legends"}), "SavedSearches");
    store->setString("Allow", "LocationPermission");
}

TEST(FuzzDataFolderTest, EveryTargetLeavesTheCustomersDataFolderAsItWas) {
    // The customer's folder is found through $XDG_DATA_HOME, or through $HOME when that is unset.
    struct Home {
        const char* name;
        bool xdg;
    };
    for (const Home home : {Home{"XDG_DATA_HOME", true}, Home{"HOME", false}}) {
        for (const auto& target : kTargets) {
            SCOPED_TRACE(std::string(target.name) + " with the folder found through " + home.name);
            testsupport::TempDir account("hvcustomer");
            const auto xdg = account.path() / "xdg";
            const auto customer =
                home.xdg ? xdg / "vantorra" : account.path() / ".local" / "share" / "vantorra";
            plantCustomerStore(customer);
            const std::string before = testsupport::folderState(account.path());

            // New inputs go to a folder of the test's own; the fuzzer's report to a file.
            testsupport::TempDir work("hvfuzzwork");
            const auto report = work.path() / "report.txt";
            std::filesystem::create_directories(work.path() / "corpus");
            testsupport::ChildProcess fuzz(
                target.program, {"-runs=300", "-seed=1", (work.path() / "corpus").string(), target.seeds},
                {{"HOME", account.path().string()},
                 {"XDG_DATA_HOME", home.xdg ? xdg.string() : std::string()},
                 {"VANTORRA_DATA_DIR", ""}},
                testsupport::ChildProcess::Output::Stdout, report.string());
            ASSERT_TRUE(fuzz.started());
            EXPECT_EQ(fuzz.waitForExit(120.0), 0) << "see " << report;
            EXPECT_EQ(testsupport::folderState(account.path()), before);
        }
    }
}

} // namespace
