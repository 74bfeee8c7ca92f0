#pragma once
// Turns PNG and JPEG files into camera frames (luminance only, which is all barcode reading needs).
// Kept here so the camera does not depend on the drawing code's image decoder.
#include "platform/foundation/Data.h"
#include "platform/services/CameraFrame.h"

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

class FrameImageDecoder {
public:
    // Images larger than this many pixels are refused rather than filling memory.
    static constexpr std::size_t kMaxPixels = 40u * 1000u * 1000u;
    // Files larger than this are refused before they are read: no photo of a barcode comes close.
    static constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;

    // nullopt when the bytes are not a PNG or JPEG image, or are damaged.
    static std::optional<CameraFrame> decode(const Data& bytes);
    // As decode, for a regular file of at most kMaxFileBytes; `reason` (when given) says why not.
    static std::optional<CameraFrame> decodeFile(const std::filesystem::path& file,
                                                 std::string* reason = nullptr);
};

} // namespace platform
