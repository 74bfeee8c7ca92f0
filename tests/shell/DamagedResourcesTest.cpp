// The program itself, headless, with a damaged file in its resources overlay: it names the file once,
// carries on with the resources folder's copy and ends cleanly; with no usable request definitions at
// all it says so and exits with its own status. Never an abort. (The bundle's fallback for every
// resource, and each reader's handling of wrong kinds, are tested with their classes.)
#include "ProgramOutput.h"
#include "support/ChildProcess.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

#ifdef HV_PROGRAM_EXE

constexpr int kBadResourcesExitCode = 78;

struct Damage {
    const char* name;
    const char* file;
    const char* contents;
};

const Damage kDamages[] = {
    {"protocol cut short", "HVRestProtocol.json", R"({"requests": [)"},
    {"protocol with an object for its requests", "HVRestProtocol.json",
     R"({"requests": {"requestName": "GetConfigInformation"}})"},
    {"protocol without most requests", "HVRestProtocol.json",
     R"({"requests": [{"requestName": "GetConfigInformation", "uri": "config"}]})"},
    {"push configuration with wrong kinds", "PushConfig.json", R"({"inboxURL": 5, "inProduction": "yes"})"},
};

// One run of the program with its own data folder and overlay.
struct ProgramRun : ProgramOutput {
    explicit ProgramRun(const std::filesystem::path& resources, const Damage& damage)
        : data("hvdamaged"), overlay("hvoverlay") {
        damagedFile = overlay.path() / damage.file;
        std::ofstream(damagedFile) << damage.contents;
        program = std::make_unique<testsupport::ChildProcess>(
            HV_PROGRAM_EXE,
            std::vector<std::string>{"--data-dir", data.path().string(), "--overlay", overlay.path().string(),
                                     "--resources", resources.string()},
            std::map<std::string, std::string>{{"SDL_VIDEODRIVER", "dummy"},
                                               {"VANTORRA_SECRET_STORE", "memory"}},
            testsupport::ChildProcess::Output::StdoutAndStderr);
    }

    testsupport::TempDir data;
    testsupport::TempDir overlay;
    std::filesystem::path damagedFile;
};

TEST(DamagedResourcesTest, ADamagedOverlayFileIsNamedOnceAndTheProgramRunsOn) {
    const auto resources = testsupport::sourceDir() / "resources";
    // The programs start together: each launch is a few seconds under the sanitizers.
    std::vector<std::unique_ptr<ProgramRun>> runs;
    for (const auto& damage : kDamages)
        runs.push_back(std::make_unique<ProgramRun>(resources, damage));
    for (std::size_t i = 0; i < runs.size(); ++i) {
        auto& run = *runs[i];
        SCOPED_TRACE(kDamages[i].name);
        ASSERT_TRUE(run.program->started());
        // The token arrives on a turn after the launch, which has sent the configuration request.
        EXPECT_TRUE(run.readUntil("vantorra info: push device token received", 60.0))
            << "the launch did not finish";
        EXPECT_FALSE(run.program->waitForExit(0.5)) << "the program ended by itself";
        const auto status = run.program->terminate(20.0);
        ASSERT_TRUE(status.has_value()) << "it did not end after SIGTERM";
        EXPECT_EQ(*status, 0);
        run.readUntil("<end of output>", 5.0);
        EXPECT_EQ(run.linesContaining("resource file " + run.damagedFile.string() + " is damaged"), 1u);
        EXPECT_EQ(run.linesContaining("terminate called"), 0u);
        const auto reports = run.data.path() / "crash-reports";
        EXPECT_TRUE(!std::filesystem::exists(reports) || std::filesystem::is_empty(reports));
    }
}

TEST(DamagedResourcesTest, WithNoUsableRequestDefinitionsTheProgramSaysSoAndExits) {
    testsupport::TempDir resources("hvresources");
    std::filesystem::copy(testsupport::sourceDir() / "resources", resources.path(),
                          std::filesystem::copy_options::recursive);
    std::ofstream(resources.path() / "HVRestProtocol.json", std::ios::trunc) << R"({"requests": 3})";
    ProgramRun run(resources.path(), {"protocol cut short", "HVRestProtocol.json", R"({"requests": [)"});
    ASSERT_TRUE(run.program->started());
    const auto status = run.program->waitForExit(60.0);
    ASSERT_TRUE(status.has_value()) << "the program did not end";
    EXPECT_EQ(*status, kBadResourcesExitCode);
    run.readUntil("<end of output>", 5.0);
    EXPECT_EQ(run.linesContaining("resource file " + run.damagedFile.string() + " is damaged"), 1u);
    EXPECT_EQ(run.linesContaining((resources.path() / "HVRestProtocol.json").string() + " is damaged"), 1u);
    EXPECT_EQ(run.linesContaining("vantorra: no usable request definitions"), 1u);
}

#endif

} // namespace
