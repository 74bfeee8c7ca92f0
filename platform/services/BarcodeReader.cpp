/*
 * Joins a frame source to BarcodeDecoder. start checks the camera permission or requests it;
 * startSource registers a frame callback that queues each frame on the decode queue. There the
 * frame is cropped to the scan rectangle and decoded, and any result is posted to the main queue,
 * where deliver passes it to the delegate. Background work holds the Link only weakly and checks
 * its reader pointer, which the destructor clears, so work finishing after the reader is gone does
 * nothing. A generation number, raised on each startSource, lets deliver drop results from an
 * earlier run.
 */
#include "platform/services/BarcodeReader.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/services/ImageFileFrameSource.h"
#include "platform/services/PermissionStore.h"

#include <cmath>
#include <mutex>

namespace platform {

// What the background decoding shares with the reader; the reader pointer is cleared when it goes.
struct BarcodeReader::Link {
    // Cleared by the destructor; every callback checks it before touching the reader.
    BarcodeReader* reader = nullptr; // main thread only
    std::mutex mutex;
    ScanRect scanRect; // guarded by mutex
    // Atomic because the decode queue increments it while any thread may read it.
    std::atomic<std::size_t> framesRead{0};
};

namespace {

// Scales the rectangle from the 320 x 480 preview space to frame pixels, flooring the start and
// ceiling the end so every touched pixel is covered. For a 640 x 960 frame and rect (10.2, 20,
// 100, 50): x = floor(20.4) = 20, width = ceil(220.4) - 20 = 201, y = 40, height = 100. The
// negated tests also treat NaN sizes as empty.
std::optional<PixelRegion> regionOf(const ScanRect& rect, const CameraFrame& frame) {
    if (!(rect.width > 0) || !(rect.height > 0))
        return std::nullopt;
    const double sx = frame.width / BarcodeReader::kPreviewWidth;
    const double sy = frame.height / BarcodeReader::kPreviewHeight;
    PixelRegion region;
    region.x = static_cast<int>(std::floor(rect.x * sx));
    region.y = static_cast<int>(std::floor(rect.y * sy));
    region.width = static_cast<int>(std::ceil((rect.x + rect.width) * sx)) - region.x;
    region.height = static_cast<int>(std::ceil((rect.y + rect.height) * sy)) - region.y;
    return region;
}

} // namespace

BarcodeReader::BarcodeReader(std::shared_ptr<FrameSource> source, PermissionStore* permissions)
    : m_source(source ? std::move(source) : ImageFileFrameSource::shared()),
      m_permissions(permissions ? permissions : &PermissionStore::shared()), m_link(std::make_shared<Link>()),
      m_decodeQueue(DispatchQueue::makeSerial("camera.barcodes")) {
    m_link->reader = this;
}

// The reader pointer is cleared first, so posted results and late permission answers find no
// reader. The source is stopped with the same Link pointer it was started with.
BarcodeReader::~BarcodeReader() {
    m_link->reader = nullptr;
    if (m_running)
        m_source->stop(m_link.get());
}

AuthorizationStatus BarcodeReader::cameraAuthorizationStatus(PermissionStore* permissions) {
    return (permissions ? *permissions : PermissionStore::shared()).status(PermissionKind::Camera);
}

// Only a live delegate starts reading; an expired one leaves the reader as it is.
void BarcodeReader::setDelegate(std::weak_ptr<BarcodeReaderDelegate> delegate) {
    m_delegate = std::move(delegate);
    if (!m_delegate.expired())
        start();
}

void BarcodeReader::start() {
    // The wish is recorded first so a permission answer that arrives after stop() does not start
    // the source.
    m_wanted = true;
    const auto status = m_permissions->status(PermissionKind::Camera);
    if (isAuthorized(status)) {
        startSource();
        return;
    }
    // Only one permission request is outstanding at a time; a second start while asking just waits
    // for the same answer.
    if (status != AuthorizationStatus::NotDetermined || m_asking)
        return; // denied or restricted: no picture
    m_asking = true;
    std::weak_ptr<Link> link = m_link;
    m_permissions->request(PermissionKind::Camera, AuthorizationStatus::Authorized,
                           [link](AuthorizationStatus answer) {
                               auto alive = link.lock();
                               if (!alive || !alive->reader)
                                   return;
                               BarcodeReader& reader = *alive->reader;
                               reader.m_asking = false;
                               if (reader.m_wanted && isAuthorized(answer))
                                   reader.startSource();
                           });
}

void BarcodeReader::startSource() {
    // Starting twice is ignored, so the source never gets two callbacks from one reader.
    if (m_running)
        return;
    m_running = true;
    const unsigned generation = ++m_generation;
    std::weak_ptr<Link> link = m_link;
    auto queue = m_decodeQueue;
    // Frames are not decoded on the source's callback; each is queued, and the frame is held by
    // shared pointer until its task runs.
    m_source->start(m_link.get(), [link, queue, generation](std::shared_ptr<const CameraFrame> frame) {
        queue->async([link, frame, generation] {
            auto alive = link.lock();
            if (!alive)
                return;
            ScanRect rect;
            {
                // The rectangle is copied under the lock so setScanRect can change it from the
                // main thread while decoding goes on.
                std::lock_guard lock(alive->mutex);
                rect = alive->scanRect;
            }
            auto result = BarcodeDecoder::decode(*frame, regionOf(rect, *frame));
            if (result) {
                // The result travels by value, together with the generation of the run that
                // produced it.
                DispatchQueue::main().async([link, result = std::move(*result), generation] {
                    if (auto owner = link.lock(); owner && owner->reader)
                        owner->reader->deliver(result, generation);
                });
            }
            // Counted after the decode, whether or not a barcode was found.
            ++alive->framesRead;
        });
    });
}

void BarcodeReader::stop() {
    // Cleared even when not running, which stops a pending permission answer from starting the
    // source.
    m_wanted = false;
    if (!m_running)
        return;
    m_running = false;
    m_source->stop(m_link.get());
}

void BarcodeReader::deliver(const BarcodeResult& result, unsigned generation) {
    // Start (generation 1), stop, then start again (generation 2): a generation-1 result arriving
    // now is dropped although the reader is running.
    if (!m_running || generation != m_generation)
        return;
    if (auto delegate = m_delegate.lock())
        delegate->captureResult(*this, result);
}

void BarcodeReader::setScanRect(ScanRect rect) {
    std::lock_guard lock(m_link->mutex);
    m_link->scanRect = rect;
}

ScanRect BarcodeReader::scanRect() const {
    std::lock_guard lock(m_link->mutex);
    return m_link->scanRect;
}

std::size_t BarcodeReader::framesRead() const {
    return m_link->framesRead.load();
}

} // namespace platform
