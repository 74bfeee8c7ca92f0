#pragma once
// Downloads pictures and keeps them in two caches: memory (by URL text, 1200 seconds by default)
// and the persistent "ImageCache" in the user defaults. Callbacks run on the main queue, except
// cache hits, which answer at once on the caller's thread.
#include "core/service/Cache.h"
#include "core/service/PersistentCache.h"
#include "platform/net/HttpMessage.h"
#include "platform/net/HttpTransport.h"
#include "platform/net/NetError.h"
#include "platform/ui/Image.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class ImageLoader {
public:
    // Download failures that got an answer carry this domain and the HTTP status as code.
    static constexpr const char* kErrorDomain = "imageRequest";
    static constexpr std::int64_t kMemoryTimeToLive = 1200;
    static constexpr std::int64_t kShortMemoryTimeToLive = 120;
    static constexpr const char* kDiskCacheName = "ImageCache";

    using Success =
        std::function<void(platform::ImagePtr image, const std::optional<platform::HttpResponse>&)>;
    using Failure =
        std::function<void(const platform::NetError& error, const std::optional<platform::HttpResponse>&)>;

    // `transport` defaults to the shared one, looked up at each download.
    static std::shared_ptr<ImageLoader> create(std::shared_ptr<platform::HttpTransport> transport = nullptr);
    ~ImageLoader();
    ImageLoader(const ImageLoader&) = delete;
    ImageLoader& operator=(const ImageLoader&) = delete;

    void clearImageCache();
    void saveCache();

    // Memory, then disk, then a download kept in memory and, when `timeToLive` > 0, on disk.
    void loadImageFromURL(const std::string& url, std::int64_t timeToLive, Success success, Failure failure);
    // Memory, then disk, then a download kept in memory for 120 seconds.
    void loadImageFromURL(const std::string& url, Success success, Failure failure);
    // Always downloads.
    void getImage(const std::string& url, Success success, Failure failure);

    std::shared_ptr<Cache> imageMemoryCache() const { return m_imageMemoryCache; }
    void setImageMemoryCache(std::shared_ptr<Cache> cache) { m_imageMemoryCache = std::move(cache); }
    std::shared_ptr<PersistentCache> imageDiskCache() const { return m_imageDiskCache; }
    void setImageDiskCache(std::shared_ptr<PersistentCache> cache) { m_imageDiskCache = std::move(cache); }

private:
    ImageLoader() = default;
    platform::ImagePtr cachedImage(const std::string& url) const;
    void load(const std::string& url, std::int64_t memorySeconds, std::int64_t diskSeconds, Success success,
              Failure failure);

    std::shared_ptr<platform::HttpTransport> m_transport;
    std::shared_ptr<Cache> m_imageMemoryCache;
    std::shared_ptr<PersistentCache> m_imageDiskCache;
};
