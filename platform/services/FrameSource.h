#pragma once
// Where camera frames come from: image files on the desktop, a script in tests. Several readers may
// be started; each is identified by the key it started with. Frames may arrive on any thread.
#include "platform/services/CameraFrame.h"

#include <functional>
#include <memory>

namespace platform {

class FrameSource {
public:
    using Sink = std::function<void(std::shared_ptr<const CameraFrame>)>;
    virtual ~FrameSource() = default;

    virtual void start(const void* key, Sink sink) = 0;
    virtual void stop(const void* key) = 0;
};

} // namespace platform
