#pragma once
// The camera barcode reader: asks for the camera once, reads every frame of its source with
// BarcodeDecoder on a background queue, and hands each barcode found to its delegate on the main
// thread while it runs. A result decoded from a frame that arrived before stop() is dropped, so a
// delegate that stops on its first result gets exactly one.
//
// The scan rectangle is given in a 320 x 480 space that the whole frame is scaled to (the preview's
// space); only that part of each frame is read. An empty rectangle reads the whole frame.
#include "platform/services/BarcodeDecoder.h"
#include "platform/services/FrameSource.h"
#include "platform/services/Permissions.h"

#include <atomic>
#include <cstddef>
#include <memory>

namespace platform {

class BarcodeReader;
class DispatchQueue;
class PermissionStore;

class BarcodeReaderDelegate {
public:
    virtual ~BarcodeReaderDelegate() = default;
    virtual void captureResult(BarcodeReader& reader, const BarcodeResult& result) = 0;
};

struct ScanRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

enum class CameraPosition { Back, Front };

class BarcodeReader {
public:
    static constexpr double kPreviewWidth = 320.0;
    static constexpr double kPreviewHeight = 480.0;

    // `source` nullptr: the desktop's ImageFileFrameSource. `permissions` nullptr: PermissionStore::shared().
    explicit BarcodeReader(std::shared_ptr<FrameSource> source = nullptr,
                           PermissionStore* permissions = nullptr);
    ~BarcodeReader();
    BarcodeReader(const BarcodeReader&) = delete;
    BarcodeReader& operator=(const BarcodeReader&) = delete;

    static AuthorizationStatus cameraAuthorizationStatus(PermissionStore* permissions = nullptr);

    // Giving a delegate starts reading, as the phone's reader does.
    void setDelegate(std::weak_ptr<BarcodeReaderDelegate> delegate);

    // Main thread. Asks for the camera when the permission is not determined; reads only when allowed.
    void start();
    void stop();
    bool running() const { return m_running; }

    void setScanRect(ScanRect rect);
    ScanRect scanRect() const;

    // Kept for the screen that sets them; frames are read in any orientation anyway.
    void setCamera(CameraPosition camera) { m_camera = camera; }
    CameraPosition camera() const { return m_camera; }
    void setFocusMode(int mode) { m_focusMode = mode; }
    int focusMode() const { return m_focusMode; }
    void setRotation(double degrees) { m_rotation = degrees; }
    double rotation() const { return m_rotation; }

    // Frames read so far, with or without a barcode in them (any thread).
    std::size_t framesRead() const;

private:
    struct Link;
    void startSource();
    void deliver(const BarcodeResult& result, unsigned generation);

    std::shared_ptr<FrameSource> m_source;
    PermissionStore* m_permissions;
    std::shared_ptr<Link> m_link;
    std::shared_ptr<DispatchQueue> m_decodeQueue;
    std::weak_ptr<BarcodeReaderDelegate> m_delegate;
    bool m_wanted = false;
    bool m_running = false;
    bool m_asking = false;
    unsigned m_generation = 0;
    CameraPosition m_camera = CameraPosition::Back;
    int m_focusMode = 0;
    double m_rotation = 0;
};

} // namespace platform
