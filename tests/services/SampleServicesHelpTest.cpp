// The sample services' --help names every environment variable they honour.
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The help has to end and exit cleanly, and every account variable the demo sign-in reads has to
// appear in its text.
TEST(SampleServicesHelpTest, TheHelpNamesEveryDemoAccountVariable) {
#ifndef HV_SAMPLE_SERVICES_EXE
    GTEST_SKIP() << "the sample services are not part of this build";
#else
    testsupport::ChildProcess help(HV_SAMPLE_SERVICES_EXE, {"--help"}, {});
    ASSERT_TRUE(help.started());
    std::vector<std::string> lines;
    // The awaited line should never be printed, so the wait runs until the output ends and returns
    // false, and `lines` collects everything the help wrote.
    EXPECT_FALSE(help.waitForLine("\x01", 30.0, &lines)) << "the help ends";
    EXPECT_EQ(help.waitForExit(10.0), 0);
    std::string text;
    for (const auto& line : lines)
        text += line + "\n";
    // Each name is searched for with its leading dollar sign, in the form the help text is
    // expected to write it.
    for (const char* variable : {"$VANTORRA_DEMO_EMAIL", "$VANTORRA_DEMO_PASSWORD", "$VANTORRA_DEMO_PIN"})
        EXPECT_NE(text.find(variable), std::string::npos) << variable << " is not in:\n" << text;
#endif
}

} // namespace
