/*
 * Looks in memory first, then on disk, and downloads only on a miss. load answers a hit on the
 * spot; otherwise getImage sends the request, decodes the body on the transport's worker and posts
 * the result to the main queue, where load's wrapper stores it before calling the caller. The
 * loader and its pending downloads share the two caches through shared pointers.
 */
#include "core/service/ImageLoader.h"

#include "core/service/CachedImage.h"
#include "core/service/ImageURLRepair.h"
#include "platform/foundation/DispatchQueue.h"

// Eviction is stopped on both caches when the loader goes, although pending download callbacks may
// still hold the caches and store into them.
ImageLoader::~ImageLoader() {
    if (m_imageMemoryCache)
        m_imageMemoryCache->stopEviction();
    if (m_imageDiskCache)
        m_imageDiskCache->stopEviction();
}

std::shared_ptr<ImageLoader> ImageLoader::create(std::shared_ptr<platform::HttpTransport> transport) {
    CachedImage::registerArchiveClass();
    // The constructor is private, which make_shared cannot reach, so the pointer is built with
    // new.
    std::shared_ptr<ImageLoader> loader(new ImageLoader());
    loader->m_transport = std::move(transport);
    loader->m_imageMemoryCache = Cache::create();
    loader->m_imageMemoryCache->setCacheName("ImageMemoryCache");
    // Only this cache gets the 1200-second default; a cache given to setImageMemoryCache keeps
    // whatever default it has.
    loader->m_imageMemoryCache->setDefaultTimeToLive(kMemoryTimeToLive);
    loader->m_imageDiskCache = PersistentCache::initWithName(kDiskCacheName);
    return loader;
}

void ImageLoader::clearImageCache() {
    m_imageMemoryCache->removeAllObjects();
    m_imageDiskCache->removeAllObjects();
}

void ImageLoader::saveCache() {
    m_imageDiskCache->save();
}

platform::ImagePtr ImageLoader::cachedImage(const std::string& url) const {
    if (auto hit = m_imageMemoryCache->objectForKey<CachedImage>(url))
        return hit->image();
    // A disk hit is not copied to memory.
    if (auto hit = m_imageDiskCache->objectForKey<CachedImage>(url))
        return hit->image();
    return nullptr;
}

void ImageLoader::loadImageFromURL(const std::string& url, std::int64_t timeToLive, Success success,
                                   Failure failure) {
    // Memory seconds 0 takes the else branch in load, so the entry gets the memory cache's default
    // time to live (1200 s for the cache made in create).
    load(url, 0, timeToLive, std::move(success), std::move(failure));
}

void ImageLoader::loadImageFromURL(const std::string& url, Success success, Failure failure) {
    // Disk seconds 0: nothing loaded through this form is written to disk.
    load(url, kShortMemoryTimeToLive, 0, std::move(success), std::move(failure));
}

void ImageLoader::load(const std::string& url, std::int64_t memorySeconds, std::int64_t diskSeconds,
                       Success success, Failure failure) {
    if (auto image = cachedImage(url)) {
        if (success)
            success(std::move(image), std::nullopt);
        return;
    }
    // The caches outlive a download only while the loader lives; keep them, not the loader.
    auto memory = m_imageMemoryCache;
    auto disk = m_imageDiskCache;
    getImage(
        url,
        [memory, disk, url, memorySeconds, diskSeconds,
         success](platform::ImagePtr image, const std::optional<platform::HttpResponse>& response) {
            // Runs on the main queue; one CachedImage entry is shared by both caches. With
            // timeToLive 3600, for example, memory uses its default and disk keeps it 3600 s.
            auto entry = std::make_shared<CachedImage>(image);
            if (memorySeconds > 0)
                memory->setObject(entry, url, memorySeconds);
            else
                memory->setObject(entry, url);
            if (diskSeconds > 0)
                disk->setObject(entry, url, diskSeconds);
            if (success)
                success(std::move(image), response);
        },
        std::move(failure));
}

void ImageLoader::getImage(const std::string& url, Success success, Failure failure) {
    auto transport = m_transport ? m_transport : platform::HttpTransport::shared();
    transport->send(ImageURLRepair::imageRequest(url), [success = std::move(success),
                                                        failure =
                                                            std::move(failure)](platform::HttpResult result) {
        // Decoding happens here, on the transport's worker; only the callbacks go to the main queue.
        if (!result.response) {
            // With no response at all, the transport's own error is passed on, or an unknown-code
            // error when it gave none.
            const auto error =
                result.error.value_or(platform::NetError{.code = platform::NetError::kUnknown});
            platform::DispatchQueue::main().async([failure, error] {
                if (failure)
                    failure(error, std::nullopt);
            });
            return;
        }
        auto response = std::move(*result.response);
        platform::ImagePtr image;
        if (response.statusCode == 200)
            image = platform::Image::imageWithData(platform::dataFromString(response.body));
        if (image) {
            platform::DispatchQueue::main().async([success, image, response] {
                if (success)
                    success(image, response);
            });
            return;
        }
        // A 200 whose bytes are no picture fails like any other unusable answer, with its status.
        const platform::NetError error{.domain = kErrorDomain, .code = response.statusCode, .message = {}};
        platform::DispatchQueue::main().async([failure, error, response] {
            if (failure)
                failure(error, response);
        });
    });
}
