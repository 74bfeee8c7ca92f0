// Child process of the user-defaults crash test: rewrites every key with a new generation, again and
// again, until it is killed. Prints "ready" once its first full generation is stored.
// Usage: hv_defaults_writer <store file>
#include "GenerationRecord.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <unistd.h>

int main(int argc, char** argv) {
    // Never outlive a test that died.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <store file>\n", argv[0]);
        return 2;
    }
    auto defaults = platform::UserDefaults::open(argv[1]);
    if (!defaults->isPersistent())
        return 3;

    std::int64_t gen = defaults->integerForKey(generation::kCompletedKey);
    bool announced = false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < deadline) {
        ++gen;
        for (int key = 0; key < generation::kKeyCount; ++key)
            generation::write(*defaults, key, gen);
        defaults->setInteger(gen, generation::kCompletedKey);
        if (!announced) {
            announced = true;
            if (::write(STDOUT_FILENO, "ready\n", 6) != 6)
                return 4;
        }
    }
    return 0;
}
