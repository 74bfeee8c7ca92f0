// vantorra-sample-services: the local stand-in for the retailer's services (a development and test
// tool; the program never depends on it).
//
//   vantorra-sample-services make-certs [--dir D]
//   vantorra-sample-services serve [--port P] [--keep-port FILE] [--certs D] [--fixtures F]
//                                  [--protocol FILE] [--overlay-out DIR] [--settings FILE]
//                                  [--fault NAME=FAULT]... [--member M] [--enable-control]
//                                  [--until-input-ends]
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileContents.h"
#include "tools/sample-services/DemoAccount.h"
#include "tools/sample-services/SampleCertificates.h"
#include "tools/sample-services/SampleServer.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <optional>
#include <poll.h>
#include <pthread.h>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Printed to standard error on a missing command, an unknown command or a parse error, and to
// standard output for help.
const char* kUsage = R"(usage:
  vantorra-sample-services make-certs [--dir D]
      Makes a local CA and a certificate for localhost, 127.0.0.1 and the services' fixed host
      name (sample.vantorra.test) in D when missing
      (default: <build folder>/sample-services).
  vantorra-sample-services serve [options]
      --port P           port on 127.0.0.1 (default 0: any free port)
      --keep-port FILE   listen on the port FILE keeps, whenever it is free; without FILE, take a
                         free port below the usual ephemeral ones (32768 and up) and keep it
                         there; when the kept port is taken, any free port serves this run and
                         FILE stays as it was. (The addresses in the answers name the fixed host
                         sample.vantorra.test, which the overlay routes to the run's port: they
                         stay good whatever the port.)
      --certs D          certificate folder, made when missing (default: <build folder>/sample-services)
      --fixtures F       fixture folder (default: the source tree's tools/sample-services/fixtures)
      --protocol FILE    protocol definition (default: the application's resources/HVRestProtocol.json)
      --overlay-out DIR  resources overlay to write (default: <build folder>/sample-services/overlay)
      --settings FILE    demo account settings {"demoEmail", "demoPassword", "demoPin"}
                         (default: <build folder>/sample-services/settings.json when present;
                         $VANTORRA_DEMO_EMAIL, $VANTORRA_DEMO_PASSWORD and $VANTORRA_DEMO_PIN
                         take precedence)
      --fault NAME=FAULT make a request fail: 500, delay:2, malformed, or joined by '+'
                         (NAME "*" for every request); may be repeated
      --member M         the demo customer's membership: pro (default), basic (Basic with an
                         expiration date), pro-lapsed (past its date), pro-soon (ends in 15 days),
                         non-member (signed in without membership)
      --enable-control   accept PUT /__sample-services/faults/NAME and DELETE /__sample-services/faults,
                         and answer GET /__sample-services/holds/last
      --until-input-ends stop once standard input ends: whoever starts the services holds its
                         other end, and they go when every holder is gone, however it ended
)";

// The build tree's folder, the one tools/run keeps: never the program's data folder.
std::filesystem::path defaultFolder() {
    return HV_SAMPLE_SERVICES_HOME;
}

// The port a file keeps (a number alone on its line), if it holds one.
std::optional<int> readKeptPort(const std::filesystem::path& file) {
    // When the read gives nothing, there is no kept port.
    const auto text = platform::files::readText(file, 64);
    if (!text)
        return std::nullopt;
    const auto begin = text->data();
    // Trims trailing whitespace so "8123\n" ends after the 3; an empty or all-blank text gives
    // npos + 1 = 0, so end equals begin and parsing fails. Leading spaces are not trimmed, so "
    // 8123" is rejected.
    const auto end = begin + text->find_last_not_of(" \t\r\n") + 1;
    int port = 0;
    auto [stop, error] = std::from_chars(begin, end, port);
    // The whole trimmed text must be the number: "81x" stops early and is rejected. 0 is rejected
    // too, since a kept port must be a real one.
    if (error != std::errc() || stop != end || port <= 0 || port > 65535)
        return std::nullopt;
    return port;
}

// Random ports below the usual ephemeral range (32768 and up), which the system does not hand to
// outgoing connections, so that a port kept there stays free between runs.
std::vector<int> portsBelowEphemeral() {
    std::random_device random;
    // 20 independent draws from 20000–32767, which may repeat; they become the server's
    // portsToTry.
    std::uniform_int_distribution<int> pick(20000, 32767);
    std::vector<int> ports;
    for (int i = 0; i < 20; ++i)
        ports.push_back(pick(random));
    return ports;
}

int fail(const std::string& message) {
    // Returns exit status 1, so callers can write "return fail(...)".
    std::cerr << "vantorra-sample-services: " << message << "\n";
    return 1;
}

// Reads "--name value" pairs; flags without a value are listed in `flags`.
struct Arguments {
    // Keeps the command-line order and any repeats; "--fault" relies on both.
    std::vector<std::pair<std::string, std::string>> values;
    std::vector<std::string> flags;
    std::string error;

    // first is the index after the command. A listed flag name is taken alone. Any other "--name"
    // takes the next argument as its value, even when that argument starts with "--". A "--name"
    // in last place, or a bare word, sets error and stops, so "serve --port" gives "unexpected
    // argument --port".
    Arguments(int argc, char** argv, int first, const std::vector<std::string_view>& flagNames) {
        for (int i = first; i < argc; ++i) {
            const std::string_view name = argv[i];
            if (std::find(flagNames.begin(), flagNames.end(), name) != flagNames.end()) {
                flags.emplace_back(name);
            } else if (name.starts_with("--") && i + 1 < argc) {
                values.emplace_back(std::string(name), argv[++i]);
            } else {
                error = "unexpected argument " + std::string(name);
                return;
            }
        }
    }
    // The last occurrence wins: "--port 1 --port 2" gives "2".
    std::optional<std::string> value(std::string_view name) const {
        std::optional<std::string> found;
        for (const auto& [key, value] : values)
            if (key == name)
                found = value;
        return found;
    }
    bool has(std::string_view flag) const {
        return std::find(flags.begin(), flags.end(), flag) != flags.end();
    }
};

int makeCerts(const Arguments& args) {
    // Only value options are checked here; flags are accepted and ignored.
    for (const auto& [key, value] : args.values)
        if (key != "--dir")
            return fail("unknown option " + key);
    const std::filesystem::path folder = args.value("--dir").value_or(defaultFolder().string());
    if (auto error = samples::SampleCertificates::ensure(folder))
        return fail(*error);
    std::cout << "ca certificate: " << samples::SampleCertificates::inFolder(folder).caCertificate.string()
              << std::endl;
    return 0;
}

int serve(const Arguments& args) {
    // Flags are not in this list: main parsed them already, so only value options need checking.
    static const std::vector<std::string_view> known = {"--port",     "--keep-port", "--certs",
                                                        "--fixtures", "--protocol",  "--overlay-out",
                                                        "--settings", "--fault",     "--member"};
    for (const auto& [key, value] : args.values)
        if (std::find(known.begin(), known.end(), key) == known.end())
            return fail("unknown option " + key);

    samples::SampleServerOptions options;
    if (auto port = args.value("--port")) {
        // Must consume the whole text and land in 0–65535: "80a" and "-1" are both rejected.
        // Without --port, options.port keeps its default.
        auto [end, error] = std::from_chars(port->data(), port->data() + port->size(), options.port);
        if (error != std::errc() || end != port->data() + port->size() || options.port < 0 ||
            options.port > 65535)
            return fail("the port must be a number from 0 to 65535");
    }
    const auto keptPortFile = args.value("--keep-port");
    std::optional<int> keptPort;
    if (keptPortFile) {
        // A fixed port and a kept port would compete for the listening socket, so only 0 is
        // allowed with --keep-port.
        if (options.port != 0)
            return fail("--keep-port and a --port other than 0 do not go together");
        keptPort = readKeptPort(*keptPortFile);
        // A readable kept port is the only port to try; otherwise random ports below the ephemeral
        // range are tried.
        options.portsToTry = keptPort ? std::vector<int>{*keptPort} : portsBelowEphemeral();
    }
    options.certificatesFolder = args.value("--certs").value_or(defaultFolder().string());
    options.fixturesFolder = args.value("--fixtures").value_or(HV_SAMPLE_FIXTURES);
    options.protocolFile =
        args.value("--protocol")
            .value_or((platform::Bundle::main().resourcesPath() / "HVRestProtocol.json").string());
    options.overlayFolder = args.value("--overlay-out").value_or((defaultFolder() / "overlay").string());
    options.enableControl = args.has("--enable-control");
    // Without --member, the default already in options is kept.
    options.member = args.value("--member").value_or(options.member);

    std::optional<std::filesystem::path> settings;
    // An explicit --settings wins; otherwise the default settings.json is used when it exists,
    // else no file.
    if (auto file = args.value("--settings"))
        settings = *file;
    else if (std::filesystem::exists(defaultFolder() / "settings.json"))
        settings = defaultFolder() / "settings.json";
    auto account = samples::DemoAccount::fromSettings(settings);
    // Read before the account is moved into the server.
    const bool printPassword = account.passwordGenerated();
    const bool printPin = account.pinGenerated();

    samples::SampleServer server(std::move(options), std::move(account));
    // Faults are added in command-line order before the server starts; the first bad one exits
    // with status 1 before anything listens.
    for (const auto& [key, value] : args.values)
        if (key == "--fault")
            if (auto error = server.faults().add(value))
                return fail(*error);

    // Signals are taken by one thread, so that stopping happens outside a signal handler.
    sigset_t signals;
    // SIGINT and SIGTERM are blocked in this thread before the watcher threads exist, so they
    // inherit the mask and the signals wait for sigwait instead of interrupting.
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // Ignoring SIGPIPE turns writes to a closed socket into errors instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);

    if (auto error = server.start())
        return fail(*error);
    // The file is written only when nothing was kept: the chosen port, with a newline, in the form
    // readKeptPort accepts. When a kept port was busy, the file stays as it was.
    if (keptPortFile && !keptPort) {
        std::string reason;
        if (!platform::files::writeOwnerOnly(*keptPortFile, std::to_string(server.port()) + "\n", &reason))
            return fail("cannot keep the port in " + *keptPortFile + ": " + reason);
    } else if (keptPort && server.port() != *keptPort) {
        std::cout << "the kept port " << *keptPort << " is taken: this run listens on " << server.port()
                  << std::endl;
    }

    // Recomputed from the arguments, because options was moved into the server.
    const auto certificates =
        samples::SampleCertificates::inFolder(args.value("--certs").value_or(defaultFolder().string()));
    // Secrets are printed only when generated, so values from settings or the environment are not
    // echoed.
    if (printPassword)
        std::cout << "demo account: " << server.account().email()
                  << " password: " << server.account().password() << std::endl;
    if (printPin)
        std::cout << "demo trade-credit PIN: " << server.account().pin() << std::endl;
    std::cout << "ca certificate: " << certificates.caCertificate.string() << std::endl;
    std::cout << "overlay: " << args.value("--overlay-out").value_or((defaultFolder() / "overlay").string())
              << std::endl;
    std::cout << "routes: " << server.routeCount() << std::endl;
    std::cout << "listening on " << server.origin() << std::endl;

    // Lets the signal watcher tell its final wake-up from a real stop request.
    std::atomic<bool> finished{false};
    std::thread signalWatcher([&] {
        int received = 0;
        // Returns on SIGINT or SIGTERM, including the one sent at shutdown.
        sigwait(&signals, &received);
        if (!finished)
            server.stop();
    });
    // With --until-input-ends: stops the server once standard input ends; the pipe `wake` ends the
    // watch when the server stopped for another reason.
    int wake[2] = {-1, -1};
    std::thread inputWatcher;
    if (args.has("--until-input-ends")) {
        // The read end is polled beside standard input; a byte written to the write end ends the
        // watch.
        if (::pipe2(wake, O_CLOEXEC) != 0)
            return fail("cannot watch the standard input");
        inputWatcher = std::thread([&server, &wake] {
            // The timeout of -1 waits without limit.
            pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {wake[0], POLLIN, 0}};
            for (;;) {
                // An interrupted poll is retried; any other poll error falls through to stopping
                // the server.
                if (::poll(watched, 2, -1) < 0) {
                    if (errno == EINTR)
                        continue;
                    break;
                }
                // The wake pipe is checked first: once run has returned, the thread leaves without
                // calling stop.
                if (watched[1].revents)
                    return;
                // Hang-up, error and invalid states are checked by reading too, so a closed input
                // is noticed. Data that arrives is read and discarded.
                if (watched[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) {
                    char buffer[256];
                    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
                    // 0 bytes means the other end closed; a real read error counts as an end too.
                    if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN))
                        break;
                }
            }
            server.stop();
        });
    }
    // Blocks until stop is called by the signal watcher, the input watcher or the server itself.
    server.run();
    // Set before the final SIGTERM so the signal watcher does not call stop a second time.
    finished = true;
    if (inputWatcher.joinable()) {
        // Wakes the input watcher if it is still polling; it is joined before the pipe is closed,
        // so it never polls a closed descriptor.
        const char done = 1;
        [[maybe_unused]] const auto written = ::write(wake[1], &done, 1);
        inputWatcher.join();
        ::close(wake[0]);
        ::close(wake[1]);
    }
    pthread_kill(signalWatcher.native_handle(), SIGTERM); // wakes the watcher when no signal came
    signalWatcher.join();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Without a command, prints the usage and exits with status 2.
    if (argc < 2) {
        std::cerr << kUsage;
        return 2;
    }
    const std::string_view command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << kUsage;
        return 0;
    }
    // Parsing starts after the command; a parse error exits with status 1 and shows the usage.
    Arguments args(argc, argv, 2, {"--enable-control", "--until-input-ends"});
    if (!args.error.empty())
        return fail(args.error + "\n" + kUsage);
    if (command == "make-certs")
        return makeCerts(args);
    if (command == "serve")
        return serve(args);
    // An unknown command exits with status 2, the same as a missing one.
    std::cerr << kUsage;
    return 2;
}
