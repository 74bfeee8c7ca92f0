// startup_bench: the program's start-up as a whole process, against the local sample services on
// loopback. Each run starts the program (a first launch in a fresh data folder, or with --keep-data a
// later launch over the same folder), headless on SDL's dummy display unless --window, and reads what
// its start-up probe notes: when the first frame was on screen and when the home screen was after the
// splash, both counted from just before the process was started, and each frame's drawing time. It
// also reads the process's peak memory and processor time. With --vs a second program runs in turn
// with the first (A B A B ...), so that both meet the same machine.
//   startup_bench [--runs N] [--warmup N] [--window] [--keep-data] [--scale N] [--program FILE]
//                 [--vs FILE] [--services FILE]
#include "BenchProcesses.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#ifndef HV_PROGRAM_EXE
// Without a path from the build, the default program is empty, so --program has to name one.
#define HV_PROGRAM_EXE ""
#endif
#ifndef HV_SAMPLE_SERVICES_EXE
#define HV_SAMPLE_SERVICES_EXE ""
#endif

namespace {

namespace fs = std::filesystem;
using bench::monotonicSeconds;
using bench::spawn;
using Services = bench::SampleServicesProcess;

// One launch's findings. Both frame times stay unset when the probe never noted them, and
// exitStatus stays -1 when the program could not be started or was not reaped.
struct Run {
    std::optional<double> firstFrame; // seconds from the start of the process
    std::optional<double> homeFrame;
    std::vector<double> frames; // seconds each
    double peakMiB = 0;
    double cpuSeconds = 0;
    int exitStatus = -1;
};

struct Options {
    int runs = 10;
    int warmup = 1;
    bool window = false;
    bool keepData = false;
    std::string scale; // passed on as --scale; empty: the program's own choice
    std::string program = HV_PROGRAM_EXE;
    std::string versus;
};

// Starts one launch, blocks until it ends or 60 s pass, then collects its resource use and the
// probe's notes. Without --keep-data each run gets its own data folder named by its index, so
// every launch is a first launch; with it, all runs of one program share folder/data.
Run runOnce(const std::string& program, const Services& services, const Options& options,
            const fs::path& folder, int index) {
    Run run;
    const fs::path data = options.keepData ? folder / "data" : folder / ("data-" + std::to_string(index));
    const fs::path probe = folder / ("probe-" + std::to_string(index));
    // Cleared so that only notes written by this launch are read back.
    fs::remove(probe);
    // Secrets stay in each run's memory: the desktop's keyring, and the member signed in there, are
    // left as they were.
    std::map<std::string, std::string> environment = {{"VANTORRA_EXTRA_CA", services.caFile().string()},
                                                      {"VANTORRA_STARTUP_PROBE", probe.string()},
                                                      {"VANTORRA_SECRET_STORE", "memory"}};
    // Unless --window is given, SDL draws to its dummy display, so no screen is needed.
    if (!options.window)
        environment["SDL_VIDEODRIVER"] = "dummy";
    // Taken just before spawning, so the frame times include the process's own start; the probe's
    // absolute times are later subtracted from this.
    const double started = monotonicSeconds();
    std::vector<std::string> arguments = {"--data-dir", data.string(), "--overlay",
                                          services.overlay().string()};
    if (!options.scale.empty())
        arguments.insert(arguments.end(), {"--scale", options.scale});
    const pid_t pid = spawn(program, arguments, environment);
    // A failed start returns the defaults, which report counts as a failed run.
    if (pid <= 0)
        return run;
    int status = 0;
    rusage usage{};
    const double deadline = started + 60;
    pid_t done = 0;
    // WNOHANG polling every 2 ms keeps the deadline checkable; wait4 reaps the child and fills
    // usage with that child's resource figures.
    while ((done = wait4(pid, &status, WNOHANG, &usage)) == 0) {
        if (monotonicSeconds() > deadline) {
            // A launch still running after 60 s is killed and then reaped with a blocking wait, so
            // its usage is still collected.
            kill(pid, SIGKILL);
            done = wait4(pid, &status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A signal is reported as 128 plus its number, as shells do: SIGKILL from the deadline gives
    // 137.
    if (done == pid)
        run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // Linux gives ru_maxrss in KiB, so 204800 becomes 200 MiB.
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    // User and system time added together; the microsecond parts are summed before dividing, so
    // 0.7 s plus 0.4 s gives 1.1 s.
    run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    std::ifstream notes(probe);
    std::string what;
    double value = 0;
    // The probe is read as whitespace-separated name and value pairs. Unknown names are skipped,
    // reading stops at the first pair that does not parse, and a missing file yields nothing. A
    // repeated first-frame or home-frame note overwrites the earlier one.
    while (notes >> what >> value) {
        if (what == "first-frame")
            run.firstFrame = value - started;
        else if (what == "home-frame")
            run.homeFrame = value - started;
        else if (what == "frame")
            run.frames.push_back(value);
    }
    // Per-run data is removed so that the next run starts fresh.
    if (!options.keepData)
        fs::remove_all(data);
    return run;
}

// Linear interpolation between sorted neighbours: for 10, 20, 30, 40 and q 0.9, the position is
// 2.7, giving 30 + 10 * 0.7 = 37; q 1 clamps above to the last value.
double quantile(std::vector<double> values, double q) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const double position = q * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(position);
    const auto above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (position - static_cast<double>(below));
}

// Prints "median (min .. max)" scaled by factor, for example seconds times 1000 for milliseconds,
// or "-" when there are no values.
std::string figures(const std::vector<double>& values, double factor, int decimals) {
    if (values.empty())
        return "-";
    std::ostringstream text;
    text.setf(std::ios::fixed);
    text.precision(decimals);
    text << quantile(values, 0.5) * factor << " (" << quantile(values, 0.0) * factor << " .. "
         << quantile(values, 1.0) * factor << ")";
    return text.str();
}

void report(const std::string& name, const std::vector<Run>& runs) {
    std::vector<double> first, home, peak, cpu, frames;
    int failed = 0;
    for (const auto& run : runs) {
        // A run counts as failed when it never reached the home screen or did not exit 0, yet its
        // memory, processor time and frames are still included below.
        if (!run.homeFrame || run.exitStatus != 0)
            ++failed;
        if (run.firstFrame)
            first.push_back(*run.firstFrame);
        if (run.homeFrame)
            home.push_back(*run.homeFrame);
        peak.push_back(run.peakMiB);
        cpu.push_back(run.cpuSeconds);
        // Frames from every run are pooled, so the percentiles cover all frames, not per-run
        // medians.
        frames.insert(frames.end(), run.frames.begin(), run.frames.end());
    }
    std::cout << name << " (" << runs.size() << " runs"
              << (failed ? ", " + std::to_string(failed) + " failed" : "") << "; median (min .. max))\n";
    std::cout << "  first frame, ms        " << figures(first, 1000, 0) << "\n";
    std::cout << "  home screen, ms        " << figures(home, 1000, 0) << "\n";
    std::cout << "  peak memory, MiB       " << figures(peak, 1, 1) << "\n";
    std::cout << "  processor time, ms     " << figures(cpu, 1000, 0) << "\n";
    std::ostringstream frameLine;
    frameLine.setf(std::ios::fixed);
    frameLine.precision(2);
    frameLine << frames.size() << " frames, median " << quantile(frames, 0.5) * 1000
              << " ms, 90th percentile " << quantile(frames, 0.9) * 1000 << " ms";
    std::cout << "  frame drawing          " << (frames.empty() ? "-" : frameLine.str()) << "\n";
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    std::string servicesProgram = HV_SAMPLE_SERVICES_EXE;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Consumes the next argument as this option's value and exits with status 2 when none is
        // left.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "startup_bench: " << argument << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        // atoi yields 0 for text that is not a number, so "--runs x" becomes 1 run after the
        // clamp.
        if (argument == "--runs")
            options.runs = std::max(1, std::atoi(value().c_str()));
        else if (argument == "--warmup")
            options.warmup = std::max(0, std::atoi(value().c_str()));
        else if (argument == "--window")
            options.window = true;
        else if (argument == "--keep-data")
            options.keepData = true;
        else if (argument == "--scale")
            options.scale = value();
        else if (argument == "--program")
            options.program = value();
        else if (argument == "--vs")
            options.versus = value();
        else if (argument == "--services")
            servicesProgram = value();
        else {
            std::cerr << "usage: startup_bench [--runs N] [--warmup N] [--window] [--keep-data] [--scale N]"
                         " [--program FILE] [--vs FILE] [--services FILE]\n";
            return 2;
        }
    }
    if (options.window && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::cerr << "startup_bench: --window needs a display (run under xvfb-run)\n";
        return 2;
    }
    // mkdtemp replaces the Xs in place, so the pattern has to be a writable array.
    char pattern[] = "/tmp/hvstartupXXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) {
        std::cerr << "startup_bench: cannot make a temporary folder\n";
        return 1;
    }
    const fs::path folder = made;
    int result = 0;
    {
        Services services(servicesProgram, folder / "services");
        if (!services.ready()) {
            std::cerr << "startup_bench: the sample services did not start (" << servicesProgram << ")\n";
            result = 1;
        } else {
            std::vector<std::string> programs = {options.program};
            if (!options.versus.empty())
                programs.push_back(options.versus);
            std::vector<std::vector<Run>> runs(programs.size());
            int index = 0;
            // Each round runs A then B; warm-up rounds run the same way but are discarded. index
            // keeps counting across all runs, so probe and data names never repeat.
            for (int round = 0; round < options.warmup + options.runs; ++round) {
                for (std::size_t p = 0; p < programs.size(); ++p) {
                    // Each program has its own folder, so with --keep-data the two programs never
                    // share data.
                    const fs::path own = folder / ("program-" + std::to_string(p));
                    fs::create_directories(own);
                    Run run = runOnce(programs[p], services, options, own, index++);
                    if (round >= options.warmup)
                        runs[p].push_back(std::move(run));
                }
            }
            std::cout << "start-up against the sample services, "
                      << (options.window ? "in a window" : "headless") << ", "
                      << (options.keepData ? "later launches" : "first launches")
                      << (options.scale.empty() ? "" : ", scale " + options.scale) << "\n";
            for (std::size_t p = 0; p < programs.size(); ++p)
                report((p == 0 ? "A " : "B ") + programs[p], runs[p]);
        }
    }
    std::error_code ignored;
    // Errors are ignored so that a failed clean-up does not change the exit status.
    fs::remove_all(folder, ignored);
    return result;
}
