// Child process of the data-folder lock tests: takes the lock on a folder and says how that went on
// one line ("held", "in-use PID" or "failed TEXT"); while it holds the folder it stays until it is
// ended (at most two minutes).
// Usage: hv_folder_locker <folder>
#include "platform/foundation/DataFolderLock.h"

#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <unistd.h>

int main(int argc, char** argv) {
    // Never outlive a test that died.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    auto lock = platform::DataFolderLock::take(argv[1]);
    switch (lock.state()) {
    case platform::DataFolderLock::State::Held:
        std::printf("held\n");
        break;
    case platform::DataFolderLock::State::InUse:
        std::printf("in-use %d\n", static_cast<int>(lock.holder()));
        return 75;
    case platform::DataFolderLock::State::Failed:
        std::printf("failed %s\n", lock.failure().c_str());
        return 1;
    }
    std::fflush(stdout);
    for (int second = 0; second < 120; ++second)
        ::sleep(1);
    return 0;
}
