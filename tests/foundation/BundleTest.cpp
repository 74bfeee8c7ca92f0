/*
 * Tests Bundle, which looks a resource up in an optional overlay folder before a base folder. The
 * cases cover overlay precedence, refusal of names that would leave the folder, and JSON that
 * fails to parse. They also cover how a damaged overlay copy falls back to the base copy with a
 * single log line. Each test writes its files into temporary folders.
 */
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceInfo.h"
#include "support/LogCapture.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

using platform::Bundle;

namespace {

void write(const std::filesystem::path& path, const std::string& text) {
    // Writes through a temporary stream that is flushed and closed at the end of the statement.
    std::ofstream(path) << text;
}

TEST(Bundle, OverlayFilesTakePrecedence) {
    testsupport::TempDir base, overlay;
    write(base.path() / "HVRestProtocol.json", R"({"from":"base"})");
    write(base.path() / "HVDefaultConfig.json", R"({"from":"base"})");
    write(overlay.path() / "HVRestProtocol.json", R"({"from":"overlay"})");
    Bundle bundle(base.path(), overlay.path());
    EXPECT_EQ(bundle.contentsOfResource("HVRestProtocol", "json"), R"({"from":"overlay"})");
    EXPECT_EQ(bundle.contentsOfResource("HVDefaultConfig", "json"), R"({"from":"base"})");
    // A name found in neither folder gives no path.
    EXPECT_FALSE(bundle.pathForResource("Missing", "json"));
}

TEST(Bundle, RefusesNamesThatLeaveTheFolder) {
    testsupport::TempDir base;
    // The file really exists just outside the folder, so a refusal must come from the name check
    // rather than from a missing file.
    write(base.path().parent_path() / "outside.json", "{}");
    Bundle bundle(base.path(), std::nullopt);
    // Parent steps, absolute paths, subfolders, a bare parent step and an empty name all give no
    // path.
    for (const char* name : {"../outside", "/etc/passwd", "a/b", "..", ""})
        EXPECT_FALSE(bundle.pathForResource(name, "json")) << name;
    std::filesystem::remove(base.path().parent_path() / "outside.json");
}

TEST(Bundle, MalformedJsonResourceIsAbsent) {
    testsupport::TempDir base;
    write(base.path() / "Broken.json", "{not json");
    Bundle bundle(base.path(), std::nullopt);
    EXPECT_FALSE(bundle.jsonResource("Broken"));
}

// A damaged overlay copy is named once and the resources folder's copy is used; a damaged copy with
// nothing behind it gives no resource.
TEST(Bundle, ADamagedOverlayCopyIsReportedOnceAndTheResourcesCopyIsUsed) {
    // An empty string accepts the value; any other string is the reason for refusal and appears in
    // the log line.
    const platform::Bundle::JsonCheck needsName = [](const platform::Json& value) {
        return value.is_object() && value.contains("name") ? std::string() : std::string("it has no name");
    };
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
        const char* reason;
    };
    const Case cases[] = {
        {"not JSON", [](const auto& file) { write(file, R"({"name": )"); }, "not valid JSON: parse error"},
        {"refused by the check", [](const auto& file) { write(file, R"({"other": 1})"); }, "it has no name"},
        {"too large",
         [](const auto& file) {
             write(file, "{}");
             // Grows the file to one byte beyond kMaxResourceBytes so that it is refused for its
             // size.
             std::filesystem::resize_file(file, Bundle::kMaxResourceBytes + 1);
         },
         "larger than 16 MB"},
        {"empty", [](const auto& file) { write(file, ""); }, "not valid JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir base, overlay;
        write(base.path() / "Config.json", R"({"name": "base"})");
        c.damage(overlay.path() / "Config.json");
        testsupport::LogCapture logged;
        Bundle bundle(base.path(), overlay.path());
        // Reading twice must give equal values yet log only once, so the damage report does not
        // repeat on later reads.
        const auto first = bundle.jsonResource("Config", needsName);
        const auto second = bundle.jsonResource("Config", needsName);
        ASSERT_TRUE(first);
        EXPECT_EQ((*first)["name"], "base");
        EXPECT_EQ(second, first);
        const auto lines = logged.lines();
        ASSERT_EQ(lines.size(), 1u) << "one message, however often the resource is read";
        const std::string& line = lines.front();
        // The single line names the damaged overlay file, the reason, and the base file used in
        // its place.
        EXPECT_NE(line.find("resource file " + (overlay.path() / "Config.json").string() + " is damaged"),
                  std::string::npos)
            << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        EXPECT_NE(line.find("using " + (base.path() / "Config.json").string() + " instead"),
                  std::string::npos)
            << line;
    }

    // When both copies fail, the overlay is reported first. The base copy, an array that fails the
    // check, is then reported as not used, and no resource is returned.
    testsupport::TempDir base, overlay;
    write(base.path() / "Config.json", R"([])");
    write(overlay.path() / "Config.json", R"({"other": 1})");
    testsupport::LogCapture logged;
    EXPECT_FALSE(Bundle(base.path(), overlay.path()).jsonResource("Config", needsName));
    const auto lines = logged.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find((base.path() / "Config.json").string() +
                            " is damaged (it has no name); it is not used"),
              std::string::npos)
        << lines[1];
}

TEST(Bundle, ApplicationFactsComeFromInfo) {
    // Reads the real resources folder from the source tree.
    Bundle bundle(testsupport::sourceDir() / "resources", std::nullopt);
    EXPECT_EQ(bundle.displayName(), "Vantorra");
    EXPECT_FALSE(bundle.version().empty());
    EXPECT_FALSE(platform::DeviceInfo::model().empty());
    // The system version may contain only digits and dots.
    EXPECT_EQ(platform::DeviceInfo::systemVersion().find_first_not_of("0123456789."), std::string::npos);
}

} // namespace
