/*
 * Archives a cached picture as its PNG bytes plus its scale, and rebuilds it from them.
 * registerArchiveClass ties the class to kArchiveClassName so that archived images can be rebuilt.
 */
#include "core/service/CachedImage.h"

#include "platform/foundation/ArchiveRegistry.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

namespace {
constexpr const char* kDataKey = "png";
constexpr const char* kScaleKey = "scale";
} // namespace

std::shared_ptr<CachedImage> CachedImage::initWithCoder(platform::KeyedUnarchiver& coder) {
    const double scale = coder.decodeDouble(kScaleKey);
    // A scale of zero or below becomes 1.0. Bytes that give no image give no entry.
    auto image = platform::Image::imageWithData(coder.decodeData(kDataKey), scale > 0 ? scale : 1.0);
    if (!image)
        return nullptr;
    return std::make_shared<CachedImage>(std::move(image));
}

void CachedImage::registerArchiveClass() {
    platform::ArchiveRegistry::registerType<CachedImage>(kArchiveClassName);
}

void CachedImage::encodeWithCoder(platform::KeyedArchiver& coder) const {
    // With no image nothing is encoded, so decoding later finds no bytes and returns nullptr.
    if (!m_image)
        return;
    coder.encodeData(m_image->pngData(), kDataKey);
    coder.encodeDouble(m_image->scale(), kScaleKey);
}
