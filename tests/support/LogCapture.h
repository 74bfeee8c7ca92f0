#pragma once
// Captures the lines the platform logs at warning level and above while the object lives (the test
// main otherwise shows errors only); the console gets nothing meanwhile. One at a time.
#include <string>
#include <vector>

namespace testsupport {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Any thread may log meanwhile.
    std::vector<std::string> lines() const;
    void clear();
};

} // namespace testsupport
