// The routes of the resources overlay: which entries are taken, what the transport is told, and how a
// link for the desktop's browser is rewritten.
#include "platform/net/HostRoutes.h"
#include "platform/foundation/Bundle.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>

using platform::HostRoute;
using platform::HostRoutes;

namespace {

class HostRoutesTest : public ::testing::Test {
protected:
    void TearDown() override { HostRoutes::set({}); }
};

TEST_F(HostRoutesTest, TakesOnlyHostNamesWithAPortRoutedToALoopbackAddress) {
    struct Case {
        const char* from;
        const char* to;
        std::optional<HostRoute> route;
    };
    // For example, "Sample.Vantorra.TEST:8443" to "[::1]:20001" becomes host
    // "sample.vantorra.test", port 8443, address "::1", port 20001.
    const Case cases[] = {
        {"sample.vantorra.test:443", "127.0.0.1:41234",
         HostRoute{"sample.vantorra.test", 443, "127.0.0.1", 41234}},
        {"Sample.Vantorra.TEST:8443", "[::1]:20001", HostRoute{"sample.vantorra.test", 8443, "::1", 20001}},
        {"sample.vantorra.test:443", "127.8.0.1:1", HostRoute{"sample.vantorra.test", 443, "127.8.0.1", 1}},
        {"sample.vantorra.test:443", "192.168.1.20:41234", std::nullopt},
        {"sample.vantorra.test:443", "example.com:443", std::nullopt},
        {"sample.vantorra.test:443", "127.0.0.1", std::nullopt},
        {"sample.vantorra.test:443", "127.0.0.1:0", std::nullopt},
        {"sample.vantorra.test:443", "127.0.0.1:65536", std::nullopt},
        {"sample.vantorra.test", "127.0.0.1:41234", std::nullopt},
        {"sample.vantorra.test:https", "127.0.0.1:41234", std::nullopt},
        {"a host:443", "127.0.0.1:41234", std::nullopt},
        {"evil/x:443", "127.0.0.1:41234", std::nullopt},
        {":443", "127.0.0.1:41234", std::nullopt},
    };
    // Streaming the pair into the failure message shows which case failed, since all cases share
    // one loop.
    for (const auto& c : cases)
        EXPECT_EQ(HostRoutes::parse(c.from, c.to), c.route) << c.from << " -> " << c.to;
}

// Of the four table entries, only the first is an object with a host:port routed to loopback. The
// second targets a non-loopback address, the third has a number for "from", and the fourth is a
// bare string, so each is dropped.
TEST_F(HostRoutesTest, ReadsTheOverlaysTableAndLeavesOutWhatIsNoRoute) {
    testsupport::TempDir folder("hvroutes");
    std::filesystem::create_directories(folder.path() / "resources");
    std::filesystem::create_directories(folder.path() / "overlay");
    std::ofstream(folder.path() / "overlay" / "HVHostRoutes.json") << R"({"routes": [
        {"from": "sample.vantorra.test:443", "to": "127.0.0.1:41234"},
        {"from": "www.vantorra.example:443", "to": "203.0.113.9:443"},
        {"from": 443, "to": "127.0.0.1:1"},
        "sample.vantorra.test"
    ]})";
    // configure reads the table from the bundle's overlay folder.
    HostRoutes::configure(platform::Bundle(folder.path() / "resources", folder.path() / "overlay"));
    EXPECT_EQ(HostRoutes::current(),
              (std::vector<HostRoute>{{"sample.vantorra.test", 443, "127.0.0.1", 41234}}));
    // Each route is formatted as host:port:address:port, one string per route.
    EXPECT_EQ(HostRoutes::connectToEntries(),
              std::vector<std::string>{"sample.vantorra.test:443:127.0.0.1:41234"});

    // Without the resource, nothing is routed.
    HostRoutes::configure(platform::Bundle(folder.path() / "resources", std::nullopt));
    // A second configure replaces the earlier routes instead of adding to them, so a bundle
    // without an overlay leaves none.
    EXPECT_TRUE(HostRoutes::current().empty());
}

TEST_F(HostRoutesTest, ALinkForTheBrowserNamesTheAddressItIsServedAt) {
    HostRoutes::set(
        {{"sample.vantorra.test", 443, "127.0.0.1", 41234}, {"local.vantorra.test", 80, "::1", 20080}});
    const std::pair<const char*, const char*> cases[] = {
        {"https://sample.vantorra.test/Account/Login#create", "https://127.0.0.1:41234/Account/Login#create"},
        {"https://SAMPLE.vantorra.test:443/pages/a?b=c", "https://127.0.0.1:41234/pages/a?b=c"},
        {"https://sample.vantorra.test", "https://127.0.0.1:41234"},
        {"https://sample.vantorra.test?x=1", "https://127.0.0.1:41234?x=1"},
        {"https://member@sample.vantorra.test/a", "https://member@127.0.0.1:41234/a"},
        {"http://local.vantorra.test/videos/a.mp4", "http://[::1]:20080/videos/a.mp4"},
        // Another port, scheme or host is not routed.
        {"https://sample.vantorra.test:8443/a", "https://sample.vantorra.test:8443/a"},
        {"http://sample.vantorra.test/a", "http://sample.vantorra.test/a"},
        {"https://www.vantorra.example/a", "https://www.vantorra.example/a"},
        {"https://sample.vantorra.test.example.com/a", "https://sample.vantorra.test.example.com/a"},
        {"tel:5125550147", "tel:5125550147"},
    };
    // Each pair is the input URL and the expected rewritten link, which equals the input when no
    // route applies.
    for (const auto& [url, reachable] : cases)
        EXPECT_EQ(HostRoutes::reachableURL(url), reachable) << url;
}

} // namespace
