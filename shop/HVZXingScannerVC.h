#pragma once
// The barcode scanner ("Popup~iphone"/"HVZXingScannerVC"): the camera's picture (on the desktop, an
// image file dropped on the window) under a scanning overlay; the first barcode read is handed to the
// opener (the delegate, held weakly), with a vibration, and the screen pops itself. With the camera
// denied it says so and pops after the alert; restricted, it stays empty. Disappearing always
// releases the camera.
#include "platform/services/BarcodeReader.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>

namespace platform {
class FrameSource;
class Label;
class View;
} // namespace platform

class HVZXingScannerVCDelegate {
public:
    virtual ~HVZXingScannerVCDelegate() = default;
    // The decoded text of the barcode; sent at most once per scanner.
    virtual void zxResult(const std::string& text) = 0;
};

class HVZXingScannerVC : public platform::ViewController,
                         public platform::BarcodeReaderDelegate,
                         public platform::AlertViewDelegate {
public:
    static constexpr const char* kStoryboard = "Popup~iphone";
    static constexpr const char* kIdentifier = "HVZXingScannerVC";
    static constexpr const char* kDeniedTitle = "Error";
    static constexpr const char* kDeniedMessage =
        "The Vantorra app does not have permission to access your camera. Please enable it in your settings.";
    static constexpr int kFocusMode = 2;
    static constexpr double kRotation = 90.0;

    static std::shared_ptr<HVZXingScannerVC> create();
    std::string className() const override { return "HVZXingScannerVC"; }

    // Where readers take their frames from; nullptr (the default) is the desktop's dropped images.
    static void setFrameSource(std::shared_ptr<platform::FrameSource> source);

    std::shared_ptr<HVZXingScannerVCDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<HVZXingScannerVCDelegate> delegate) { m_delegate = std::move(delegate); }
    bool productScanned() const { return m_productScanned; }
    const std::shared_ptr<platform::BarcodeReader>& capture() const { return m_capture; }
    const std::shared_ptr<platform::View>& overlayView() const { return m_overlayView; }

    // The reader's names of its symbologies.
    static std::string barcodeFormatToString(int format);

    // BarcodeReaderDelegate
    void captureResult(platform::BarcodeReader& reader, const platform::BarcodeResult& result) override;
    // AlertViewDelegate: the permission alert closes the screen.
    void alertViewDidDismissWithButtonIndex(platform::AlertView&, int buttonIndex) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

private:
    void setUpReading();
    void popSelf();

    std::shared_ptr<platform::BarcodeReader> m_capture;
    std::shared_ptr<platform::View> m_overlayView;
    std::weak_ptr<HVZXingScannerVCDelegate> m_delegate;
    bool m_productScanned = false;
};
