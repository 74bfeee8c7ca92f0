#pragma once
// Helpers of the device-service tests: barcode pictures written as PNG or JPEG files, and a
// permission store on in-memory defaults with a scripted prompter.
#include "platform/foundation/UserDefaults.h"
#include "platform/services/BarcodeFormat.h"
#include "platform/services/CameraFrame.h"
#include "platform/services/PermissionStore.h"
#include "platform/services/ScriptedPermissionPrompter.h"

#include <filesystem>
#include <memory>
#include <string>

namespace servicetest {

// The barcode drawn by zxing-cpp (any format its writer knows), `scale` pixels a module, dark on white,
// with a white border of `border` pixels; placed at (x, y) on a white canvas of the given size when
// canvasWidth > 0.
struct BarcodePicture {
    std::string text;
    platform::BarcodeFormat format = platform::BarcodeFormat::QRCode;
    int scale = 4;
    int border = 40;
    int canvasWidth = 0;
    int canvasHeight = 0;
    int x = 0;
    int y = 0;
};
platform::CameraFrame drawBarcode(const BarcodePicture& picture);

bool writePng(const std::filesystem::path& file, const platform::CameraFrame& frame, bool asRgba = false);
bool writeJpeg(const std::filesystem::path& file, const platform::CameraFrame& frame);

struct Permissions {
    std::unique_ptr<platform::UserDefaults> defaults = platform::UserDefaults::inMemory();
    std::shared_ptr<platform::ScriptedPermissionPrompter> prompter =
        std::make_shared<platform::ScriptedPermissionPrompter>();
    platform::PermissionStore store{*defaults, prompter};
};

} // namespace servicetest
