#pragma once
// The program started as a child process by a test, and what it has printed so far, line by line.
#include "support/ChildProcess.h"
#include "support/SampleServices.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct ProgramOutput {
    // Every line of output until one starts with `prefix` (included); false when none came in time.
    bool readUntil(const std::string& prefix, double seconds) {
        auto line = program->waitForLine(prefix, seconds, &lines);
        if (line)
            lines.push_back(*line);
        return line.has_value();
    }
    // The token arrives on a turn after the launch, which has sent the configuration request.
    bool launched() { return readUntil("vantorra info: push device token received", 60.0); }
    std::size_t linesContaining(const std::string& text) const {
        return static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(),
                          [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }
    std::string output() const {
        std::string all;
        for (const auto& line : lines)
            all += line + "\n";
        return all;
    }

    std::unique_ptr<testsupport::ChildProcess> program;
    std::vector<std::string> lines;
};

#ifdef HV_PROGRAM_EXE
// One launch of the program, headless, against `services`, with its data in `data`.
struct HeadlessProgram : ProgramOutput {
    HeadlessProgram(const testsupport::SampleServices& services, const std::filesystem::path& data) {
        program = std::make_unique<testsupport::ChildProcess>(
            HV_PROGRAM_EXE,
            std::vector<std::string>{"--data-dir", data.string(), "--overlay",
                                     services.overlayFolder().string(), "--resources",
                                     services.resourcesFolder().string()},
            std::map<std::string, std::string>{{"SDL_VIDEODRIVER", "dummy"},
                                               {"VANTORRA_EXTRA_CA", services.caCertificate().string()},
                                               {"VANTORRA_SECRET_STORE", "memory"}},
            testsupport::ChildProcess::Output::StdoutAndStderr);
    }
};
#endif
