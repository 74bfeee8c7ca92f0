#pragma once
// The phone's simulated state: its orientation (portrait or either landscape, changed by a key in the
// desktop window; each change posts OrientationDidChangeNotification), its model and system version.
#include <string>

namespace platform {

enum class DeviceOrientation {
    Unknown,
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    FaceUp,
    FaceDown
};

class Device {
public:
    static constexpr const char* OrientationDidChangeNotification = "DeviceOrientationDidChangeNotification";
    static Device& current();

    DeviceOrientation orientation() const { return m_orientation; }
    void setOrientation(DeviceOrientation orientation);
    // Portrait -> landscape left -> landscape right -> portrait.
    void rotate();
    bool isLandscape() const;
    bool isPortrait() const;

    std::string model() const { return "iPhone"; }
    const std::string& systemVersion() const { return m_systemVersion; }
    void setSystemVersion(std::string version) { m_systemVersion = std::move(version); }
    // Back to portrait (between tests).
    void reset();

private:
    Device() = default;
    DeviceOrientation m_orientation = DeviceOrientation::Portrait;
    std::string m_systemVersion = "9.3";
};

} // namespace platform
