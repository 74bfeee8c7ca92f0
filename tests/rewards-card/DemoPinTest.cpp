// The sample services' demo PIN: from the environment or the settings file, never built in, and
// compared exactly.
#include "support/TestEnvironment.h"
#include "tools/sample-services/DemoAccount.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>

namespace {

TEST(DemoPin, ComesFromTheEnvironmentOrTheSettingsAndIsNeverBuiltIn) {
    testsupport::TempDir folder("hvdemopin");
    const auto settings = folder.path() / "settings.json";
    std::ofstream(settings) << nlohmann::json{{"demoPassword", "from-file"}, {"demoPin", "7391"}}.dump();
    // The environment variable is cleared first so that the PIN read here comes from the settings
    // file. A value left over from elsewhere would take precedence over it.
    unsetenv("VANTORRA_DEMO_PIN");
    const auto fromFile = samples::DemoAccount::fromSettings(settings);
    EXPECT_EQ(fromFile.pin(), "7391");
    EXPECT_FALSE(fromFile.pinGenerated());
    const struct {
        const char* pin;
        bool accepted;
    } cases[] = {{"7391", true}, {"7390", false}, {"739", false}, {"73911", false}, {"", false}};
    // Each case is a full-string match: one digit off, one digit short, one digit long and the
    // empty string are all refused.
    for (const auto& c : cases)
        EXPECT_EQ(fromFile.acceptsPin(c.pin), c.accepted) << c.pin;

    // When both the environment and the file hold a PIN, the environment's "2580" wins over the
    // file's "7391".
    setenv("VANTORRA_DEMO_PIN", "2580", 1);
    EXPECT_EQ(samples::DemoAccount::fromSettings(settings).pin(), "2580");
    unsetenv("VANTORRA_DEMO_PIN");

    // With no settings file and no environment value, a PIN is generated and flagged as such. It
    // must be exactly four characters, each a decimal digit.
    const auto generated = samples::DemoAccount::fromSettings(std::nullopt);
    EXPECT_TRUE(generated.pinGenerated());
    ASSERT_EQ(generated.pin().size(), 4u);
    for (char c : generated.pin())
        EXPECT_TRUE(c >= '0' && c <= '9') << generated.pin();
    // An account made without a PIN unlocks nothing.
    const samples::DemoAccount none("demo@vantorra.example", "pw", false);
    EXPECT_FALSE(none.acceptsPin(""));
    EXPECT_FALSE(none.acceptsPin("0000"));
}

} // namespace
