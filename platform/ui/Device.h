#pragma once
// The phone's simulated state: its orientation (portrait or either landscape, changed by a key in the
// desktop window; each change turns the interface where allowed (InterfaceRotation), then posts
// OrientationDidChangeNotification), its model and system version.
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
    // Back to portrait, the interface too, without notifications (between tests).
    void reset();

private:
    Device() = default;
    DeviceOrientation m_orientation = DeviceOrientation::Portrait;
    std::string m_systemVersion = "9.3";
};

} // namespace platform
