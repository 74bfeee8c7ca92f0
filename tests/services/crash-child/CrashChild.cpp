// A program that dies on purpose with the crash reporter installed, for the crash reporter's tests.
//   services_crash_child <reports folder> <SIGSEGV|SIGABRT|abort> <application log> <secret>
// The secret is kept in the process (the secret store and a live string) and must never reach the
// report.
#include "platform/foundation/MemorySecretStore.h"
#include "platform/services/CrashReporter.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <folder> <SIGSEGV|SIGABRT|abort> <log> <secret>\n", argv[0]);
        return 2;
    }
    const std::string how = argv[2];
    auto secrets = std::make_shared<platform::MemorySecretStore>();
    secrets->save("trade.pin", platform::dataFromString(argv[4]));
    platform::SecretStore::setShared(secrets);
    volatile const char* heldSecret = argv[4];

    platform::CrashReporter::Options options;
    options.folder = argv[1];
    options.applicationVersion = "1.0.0 (100)";
    options.applicationLogCapacity = 4096;
    if (!platform::CrashReporter::shared().install(options))
        return 3;
    platform::CrashReporter::shared().setApplicationLog("an older log that was replaced");
    platform::CrashReporter::shared().setApplicationLog(argv[3]);

    if (how == "SIGSEGV")
        std::raise(SIGSEGV);
    else if (how == "SIGABRT")
        std::raise(SIGABRT);
    else if (how == "abort")
        std::abort();
    std::fprintf(stderr, "still alive (%c)\n", heldSecret[0]);
    return 4;
}
