/*
 * Shows the camera picture behind a darkened scanning frame, hands the first decoded barcode text
 * to a weakly held delegate and then pops the screen. loadView makes the overlay, and viewDidLoad
 * checks camera permission and either starts reading or shows an alert whose dismissal pops the
 * screen. The reader is built from a process-wide frame source that is read only when a reader is
 * created. captureResult latches m_productScanned, so only one result is sent. viewWillDisappear
 * stops and drops the reader.
 */
#include "shop/HVZXingScannerVC.h"

#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVBrandFont.h"

#include "core/service/TouchEventManager.h"
#include "core/util/HVUtils.h"
#include "platform/services/Vibration.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

using platform::Rect;

namespace {

// Function-local static shared by every scanner; setFrameSource must run before a reader is
// created for that reader to use the new source.
std::shared_ptr<platform::FrameSource>& frameSource() {
    static std::shared_ptr<platform::FrameSource> source;
    return source;
}

// The window of the overlay: a clear square with red corners over a darkened picture.
class ScanOverlay : public platform::View {
public:
    // Draws four dark bands around a clear hole plus eight thin red bars, two per corner; taps
    // pass through to the picture below.
    ScanOverlay() {
        setUserInteractionEnabled(false);
        setBackgroundColor(platform::Color::clearColor());
        for (auto& band : m_bands) {
            band = std::make_shared<platform::View>();
            band->setBackgroundColor(platform::Color::blackColor().withAlpha(0.55));
            addSubview(band);
        }
        for (auto& corner : m_corners) {
            corner = std::make_shared<platform::View>();
            corner->setBackgroundColor(HVUtilsUI::uiColor(HVUtils::RedColor()));
            addSubview(corner);
        }
        m_hint = std::make_shared<platform::Label>();
        m_hint->setText("Line up the product's barcode inside the frame");
        m_hint->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, 14));
        m_hint->setTextColor(platform::Color::whiteColor());
        m_hint->setTextAlignment(platform::TextAlignment::Center);
        m_hint->setNumberOfLines(2);
        addSubview(m_hint);
    }
    std::string className() const override { return "HVZXingScannerOverlay"; }
    // Worked example for a 320 x 480 bounds: side = min(260, 260) = 260, and the hole is 260 x 156
    // at (30, 162). The bands cover y < 162, y >= 318, x < 30 and x >= 290. For the bottom-right
    // corner (i = 3) the bars sit at (268, 315, 22, 3) and (287, 296, 3, 22), so each arm ends
    // flush with the hole's edge.
    void layoutSubviews() override {
        const Rect b = bounds();
        const double side = std::min(b.width() - 60, 260.0);
        const Rect hole((b.width() - side) / 2, (b.height() - side * 0.6) / 2, side, side * 0.6);
        m_bands[0]->setFrame(Rect(0, 0, b.width(), hole.y()));
        m_bands[1]->setFrame(Rect(0, hole.maxY(), b.width(), b.height() - hole.maxY()));
        m_bands[2]->setFrame(Rect(0, hole.y(), hole.x(), hole.height()));
        m_bands[3]->setFrame(Rect(hole.maxX(), hole.y(), b.width() - hole.maxX(), hole.height()));
        const double arm = 22, thick = 3;
        const double xs[] = {hole.x(), hole.maxX()};
        const double ys[] = {hole.y(), hole.maxY()};
        // i % 2 picks the left or right edge and i / 2 picks the top or bottom; right and bottom
        // arms are pulled back by their length or thickness so they stay inside the hole's corner.
        for (int i = 0; i < 4; ++i) {
            const double x = xs[i % 2], y = ys[i / 2];
            const double hx = i % 2 ? x - arm : x;
            const double vy = i / 2 ? y - arm : y;
            m_corners[2 * i]->setFrame(Rect(hx, i / 2 ? y - thick : y, arm, thick));
            m_corners[2 * i + 1]->setFrame(Rect(i % 2 ? x - thick : x, vy, thick, arm));
        }
        m_hint->setFrame(Rect(20, hole.maxY() + 16, b.width() - 40, 40));
    }

private:
    std::shared_ptr<platform::View> m_bands[4];
    std::shared_ptr<platform::View> m_corners[8];
    std::shared_ptr<platform::Label> m_hint;
};

} // namespace

std::shared_ptr<HVZXingScannerVC> HVZXingScannerVC::create() {
    return std::make_shared<HVZXingScannerVC>();
}

void HVZXingScannerVC::setFrameSource(std::shared_ptr<platform::FrameSource> source) {
    frameSource() = std::move(source);
}

void HVZXingScannerVC::loadView() {
    auto root = std::make_shared<platform::View>(platform::Screen::main().bounds());
    root->setBackgroundColor(platform::Color::fromRGB255(24, 22, 22));
    setView(root);
    // Made here so that setUpReading, which runs from viewDidLoad, can size the overlay and add
    // it.
    m_overlayView = std::make_shared<ScanOverlay>();
}

void HVZXingScannerVC::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    setTitle("SCAN");
    // An undecided status is treated like a granted one and reading starts; only Denied gets an
    // alert.
    switch (platform::BarcodeReader::cameraAuthorizationStatus()) {
    case platform::AuthorizationStatus::NotDetermined:
    case platform::AuthorizationStatus::Authorized:
        setUpReading();
        break;
    case platform::AuthorizationStatus::Denied: {
        // Weak, so a pending alert does not keep the screen alive; its dismissal comes back to
        // alertViewDidDismissWithButtonIndex.
        std::weak_ptr<platform::AlertViewDelegate> self =
            std::static_pointer_cast<HVZXingScannerVC>(shared_from_this());
        platform::AlertView::create(kDeniedTitle, kDeniedMessage, self, std::string("OK"))->show();
        break;
    }
    default:
        // Restricted: nothing to read and nothing to say.
        break;
    }
}

void HVZXingScannerVC::setUpReading() {
    // A reader that already exists is reused and keeps the frame source it was built with.
    if (!m_capture)
        m_capture = std::make_shared<platform::BarcodeReader>(frameSource());
    m_capture->setCamera(platform::CameraPosition::Back);
    m_capture->setFocusMode(kFocusMode);
    m_capture->setRotation(kRotation);
    m_overlayView->setFrame(view()->bounds());
    view()->addSubview(m_overlayView);
    m_capture->setDelegate(std::static_pointer_cast<HVZXingScannerVC>(shared_from_this()));
    // The view's frame in the reader's 320 x 480 space.
    const Rect frame = view()->frame();
    // A zero width or height falls back to a scale of 1, which avoids dividing by zero. With a 640
    // x 960 view at the origin, both scales are 0.5 and the scan rect is (0, 0, 320, 480).
    const double sx = frame.width() > 0 ? platform::BarcodeReader::kPreviewWidth / frame.width() : 1;
    const double sy = frame.height() > 0 ? platform::BarcodeReader::kPreviewHeight / frame.height() : 1;
    m_capture->setScanRect({frame.x() * sx, frame.y() * sy, frame.width() * sx, frame.height() * sy});
    m_productScanned = false;
}

void HVZXingScannerVC::captureResult(platform::BarcodeReader& reader, const platform::BarcodeResult& result) {
    // Later callbacks, and reads with no text, are ignored once a result has been handled.
    if (m_productScanned || result.text.empty())
        return;
    platform::Vibration::vibrate();
    // The reader is stopped before the delegate runs, so no further frames are decoded while it
    // reacts.
    if (reader.running())
        reader.stop();
    // One result per opening, with or without a delegate.
    m_productScanned = true;
    if (auto listener = m_delegate.lock())
        listener->zxResult(result.text);
    popSelf();
}

void HVZXingScannerVC::alertViewDidDismissWithButtonIndex(platform::AlertView&, int) {
    popSelf();
}

void HVZXingScannerVC::popSelf() {
    // Pops only while this screen is on top of the stack, so a delegate that has already
    // navigated, or an alert dismissed late, never pops another screen.
    if (auto navigation = navigationController(); navigation && navigation->topViewController().get() == this)
        navigation->popViewControllerAnimated(true);
}

void HVZXingScannerVC::viewWillDisappear(bool animated) {
    platform::ViewController::viewWillDisappear(animated);
    // Leaves m_capture null, and reading only starts again through setUpReading.
    if (m_capture) {
        if (m_capture->running())
            m_capture->stop();
        m_capture.reset();
    }
}

std::string HVZXingScannerVC::barcodeFormatToString(int format) {
    static const char* const names[] = {
        "Aztec",  "CODABAR",      "Code 39", "Code 93", "Code 128",         "Data Matrix",
        "EAN-8",  "EAN-13",       "ITF",     nullptr,   "PDF417",           "QR Code",
        "RSS 14", "RSS Expanded", "UPCA",    "UPCE",    "UPC/EAN extension"};
    // Out-of-range values and the empty slot at index 9 both give "Unknown".
    if (format < 0 || format >= static_cast<int>(std::size(names)) || !names[format])
        return "Unknown";
    return names[format];
}
