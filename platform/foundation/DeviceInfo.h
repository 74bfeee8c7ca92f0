#pragma once
// Facts about the device the program runs on.
#include <string>

namespace platform {

class DeviceInfo {
public:
    static std::string name();          // the host name
    static std::string model();         // the machine type from uname ("x86_64")
    static std::string systemName();    // "Linux"
    static std::string systemVersion(); // the kernel release ("6.1.0")
};

} // namespace platform
