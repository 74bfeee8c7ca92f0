#pragma once
// Turns PNG and JPEG files into camera frames (luminance only, which is all barcode reading needs).
// Kept here so the camera does not depend on the drawing code's image decoder.
#include "platform/foundation/Data.h"
#include "platform/services/CameraFrame.h"

#include <filesystem>
#include <optional>

namespace platform {

class FrameImageDecoder {
public:
    // Images larger than this many pixels are refused rather than filling memory.
    static constexpr std::size_t kMaxPixels = 40u * 1000u * 1000u;

    // nullopt when the bytes are not a PNG or JPEG image, or are damaged.
    static std::optional<CameraFrame> decode(const Data& bytes);
    static std::optional<CameraFrame> decodeFile(const std::filesystem::path& file);
};

} // namespace platform
