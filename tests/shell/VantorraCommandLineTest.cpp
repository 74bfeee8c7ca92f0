// The program's command line: every option, and the mistakes it refuses.
#include "app/VantorraCommandLine.h"

#include <gtest/gtest.h>

namespace {

VantorraCommandLine parsed(const std::vector<std::string>& arguments) {
    VantorraCommandLine commandLine;
    auto error = VantorraCommandLine::parse(arguments, commandLine);
    // The streamed message is built only when the check fails, that is when error holds a message;
    // the object is returned either way.
    EXPECT_FALSE(error) << *error;
    return commandLine;
}

TEST(VantorraCommandLineTest, NoArgumentsKeepsTheDefaults) {
    const auto commandLine = parsed({});
    // Each optional option stays empty when not given, and the settings list stays empty.
    EXPECT_FALSE(commandLine.dataDir);
    EXPECT_FALSE(commandLine.resources);
    EXPECT_FALSE(commandLine.overlay);
    EXPECT_FALSE(commandLine.desktop.scale) << "the window fits the screen unless a scale is given";
    EXPECT_TRUE(commandLine.settings.empty());
    EXPECT_FALSE(commandLine.openURL);
    EXPECT_FALSE(commandLine.checkOnly);
    EXPECT_FALSE(commandLine.help);
}

TEST(VantorraCommandLineTest, ReadsEveryOptionInBothForms) {
    const auto commandLine =
        parsed({"--data-dir", "/tmp/d", "--resources=/r", "--overlay", "/o", "--scale", "1.5", "--set",
                "DesktopLocation=40.7,-74.0", "--set=DesktopPermissionAnswer=deny", "--open-url",
                "vantorra://rewards", "--check-only", "--help"});
    EXPECT_EQ(commandLine.dataDir, std::filesystem::path("/tmp/d"));
    EXPECT_EQ(commandLine.resources, std::filesystem::path("/r"));
    EXPECT_EQ(commandLine.overlay, std::filesystem::path("/o"));
    EXPECT_EQ(commandLine.desktop.scale, 1.5);
    EXPECT_EQ(commandLine.settings,
              (std::vector<std::pair<std::string, std::string>>{{"DesktopLocation", "40.7,-74.0"},
                                                                {"DesktopPermissionAnswer", "deny"}}));
    EXPECT_EQ(commandLine.openURL, "vantorra://rewards");
    EXPECT_TRUE(commandLine.checkOnly);
    EXPECT_TRUE(commandLine.help);
}

TEST(VantorraCommandLineTest, ASettingValueMayHoldEqualsSignsOrBeEmpty) {
    const auto commandLine =
        parsed({"--set", "DesktopCameraImage=/pics/a=b.png", "--set", "DesktopLocation="});
    EXPECT_EQ(commandLine.settings, (std::vector<std::pair<std::string, std::string>>{
                                        {"DesktopCameraImage", "/pics/a=b.png"}, {"DesktopLocation", ""}}));
}

struct BadCase {
    const char* name;
    std::vector<std::string> arguments;
    // Only a substring of the error message is checked, not the whole text.
    const char* expectedInMessage;
};

class VantorraCommandLineRefusalTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(VantorraCommandLineRefusalTest, RefusesWithAMessage) {
    VantorraCommandLine commandLine;
    auto error = VantorraCommandLine::parse(GetParam().arguments, commandLine);
    ASSERT_TRUE(error);
    // error is set when parsing fails and holds the message text; the test fails when the expected
    // piece is missing.
    EXPECT_NE(error->find(GetParam().expectedInMessage), std::string::npos) << *error;
}

// Each case's name becomes its test name, so names must stay distinct and be valid test name
// characters.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, VantorraCommandLineRefusalTest,
    ::testing::Values(BadCase{"UnknownOption", {"--bogus"}, "unknown argument \"--bogus\""},
                      BadCase{"StrayWord", {"extra"}, "unknown argument"},
                      BadCase{"DataDirWithoutValue", {"--data-dir"}, "--data-dir needs a value"},
                      BadCase{"EmptyOverlay", {"--overlay="}, "--overlay needs a folder"},
                      BadCase{"ScaleOutOfRange", {"--scale", "9"}, "--scale"},
                      BadCase{"ScaleWithoutValue", {"--scale"}, "--scale needs a value"},
                      BadCase{"SetWithoutEquals", {"--set", "NoEquals"}, "KEY=VALUE"},
                      BadCase{"SetWithoutKey", {"--set", "=value"}, "KEY=VALUE"},
                      // Only the application's own links: nothing outside the program is opened.
                      BadCase{"WebLink", {"--open-url", "https://example.com/"}, "vantorra: link"},
                      BadCase{"FileLink", {"--open-url", "file:///etc/passwd"}, "vantorra: link"},
                      BadCase{"LinkWithSpace", {"--open-url", "vantorra://a b"}, "vantorra: link"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

} // namespace
