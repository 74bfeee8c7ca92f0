#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceInfo.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

using platform::Bundle;

namespace {

void write(const std::filesystem::path& path, const std::string& text) {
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
    EXPECT_FALSE(bundle.pathForResource("Missing", "json"));
}

TEST(Bundle, RefusesNamesThatLeaveTheFolder) {
    testsupport::TempDir base;
    write(base.path().parent_path() / "outside.json", "{}");
    Bundle bundle(base.path(), std::nullopt);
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

TEST(Bundle, ApplicationFactsComeFromInfo) {
    Bundle bundle(testsupport::sourceDir() / "resources", std::nullopt);
    EXPECT_EQ(bundle.displayName(), "Vantorra");
    EXPECT_FALSE(bundle.version().empty());
    EXPECT_FALSE(platform::DeviceInfo::model().empty());
    EXPECT_EQ(platform::DeviceInfo::systemVersion().find_first_not_of("0123456789."), std::string::npos);
}

} // namespace
