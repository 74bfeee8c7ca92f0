#pragma once
// One picture from the camera: 8-bit luminance, rows top to bottom, no padding.
#include <cstdint>
#include <vector>

namespace platform {

struct CameraFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> luminance; // width * height bytes

    bool isValid() const {
        return width > 0 && height > 0 && luminance.size() == static_cast<std::size_t>(width) * height;
    }
};

} // namespace platform
