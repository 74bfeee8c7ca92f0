#pragma once
// The desktop's camera: image files. The setting DesktopCameraImage names a picture the camera shows
// each time it starts; files dropped on the window are shown to every running reader. Files are
// decoded on a background queue.
#include "platform/services/FrameSource.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

namespace platform {

class ImageFileFrameSource : public FrameSource {
public:
    static std::shared_ptr<ImageFileFrameSource> shared();

    void start(const void* key, Sink sink) override;
    void stop(const void* key) override;

    // Shows the file to the readers running now (the window calls this for a dropped file). False
    // when no reader runs; a file that is no PNG or JPEG image, or is larger than
    // FrameImageDecoder::kMaxFileBytes, is skipped unread (with a log line saying why).
    bool submitFile(const std::filesystem::path& file);
    bool hasRunningReader() const;

private:
    // Shared with decoding still running on the background queue.
    struct Readers {
        std::mutex mutex;
        std::map<const void*, Sink> sinks;
    };
    std::shared_ptr<Readers> m_readers = std::make_shared<Readers>();
};

} // namespace platform
