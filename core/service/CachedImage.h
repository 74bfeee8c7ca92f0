#pragma once
// A picture as a cache entry: archived as its PNG bytes, so the image cache survives restarts.
#include "platform/foundation/Archivable.h"
#include "platform/ui/Image.h"

#include <memory>
#include <string>

class CachedImage : public platform::Archivable {
public:
    static constexpr const char* kArchiveClassName = "UIImage";

    explicit CachedImage(platform::ImagePtr image) : m_image(std::move(image)) {}
    static std::shared_ptr<CachedImage> initWithCoder(platform::KeyedUnarchiver& coder);
    static void registerArchiveClass();

    const platform::ImagePtr& image() const { return m_image; }

    std::string archiveClassName() const override { return kArchiveClassName; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;

private:
    platform::ImagePtr m_image;
};
