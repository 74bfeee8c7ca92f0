/*
 * Delivers image files as camera frames. Readers register a sink under their key. Each submitted
 * file is decoded once on the global queue, and the same frame goes to every sink registered when
 * it was submitted. The sink map is guarded by its mutex and copied out before decoding, so the
 * lock is never held while decoding or calling sinks.
 */
#include "platform/services/ImageFileFrameSource.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Log.h"
#include "platform/services/FrameImageDecoder.h"
#include "platform/services/ServiceSettings.h"

#include <vector>

namespace platform {

std::shared_ptr<ImageFileFrameSource> ImageFileFrameSource::shared() {
    static const auto instance = std::make_shared<ImageFileFrameSource>();
    return instance;
}

void ImageFileFrameSource::start(const void* key, Sink sink) {
    {
        std::lock_guard lock(m_readers->mutex);
        m_readers->sinks[key] = std::move(sink);
    }
    // The configured picture goes to every running reader, not only the one just started.
    if (auto file = ServiceSettings::value(ServiceSettings::kCameraImageKey))
        submitFile(*file);
}

void ImageFileFrameSource::stop(const void* key) {
    std::lock_guard lock(m_readers->mutex);
    m_readers->sinks.erase(key);
}

bool ImageFileFrameSource::hasRunningReader() const {
    std::lock_guard lock(m_readers->mutex);
    return !m_readers->sinks.empty();
}

bool ImageFileFrameSource::submitFile(const std::filesystem::path& file) {
    // The readers running when the file arrives see it, as a camera shows what is in front of it.
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(m_readers->mutex);
        for (const auto& [key, sink] : m_readers->sinks)
            sinks.push_back(sink);
    }
    if (sinks.empty())
        return false;
    DispatchQueue::global().async([sinks = std::move(sinks), file] {
        std::string reason;
        auto frame = FrameImageDecoder::decodeFile(file, &reason);
        if (!frame) {
            log::warning("the camera cannot show " + file.filename().string() + ": " + reason);
            return;
        }
        auto shown = std::make_shared<const CameraFrame>(std::move(*frame));
        for (const auto& sink : sinks)
            sink(shown);
    });
    // True means only that decoding was queued; a file that fails to decode is reported in the
    // log, not here.
    return true;
}

} // namespace platform
