/*
 * Holds one downloaded picture and limits how often a missing one is asked for again. image()
 * returns the held picture or calls download(). download() checks and sets m_downloading under the
 * mutex, then calls the fetch outside it. The fetch's callback reaches finished() through a weak
 * pointer; finished() either stores the picture and clears the back-off, or counts a failure and
 * pushes m_notBefore forward.
 */
#include "core/service/PlaceholderImage.h"

#include "core/service/ImageLoader.h"
#include "platform/foundation/Clock.h"

#include <algorithm>
#include <cmath>

std::shared_ptr<PlaceholderImage> PlaceholderImage::create(std::string url, Fetch fetch) {
    // The constructor is private, so create builds the object with new inside a shared_ptr.
    return std::shared_ptr<PlaceholderImage>(new PlaceholderImage(std::move(url), std::move(fetch)));
}

std::shared_ptr<PlaceholderImage> PlaceholderImage::create(std::string url,
                                                           std::shared_ptr<ImageLoader> loader) {
    // The loader is held weakly. Once it is gone, each fetch reports nullptr at once, which counts
    // as a failure and backs off.
    std::weak_ptr<ImageLoader> weakLoader = loader;
    return create(std::move(url),
                  [weakLoader](const std::string& address, std::function<void(platform::ImagePtr)> done) {
                      auto strong = weakLoader.lock();
                      if (!strong) {
                          done(nullptr);
                          return;
                      }
                      // The success callback passes the picture on; the error callback maps to
                      // nullptr, so done is called on both paths.
                      strong->loadImageFromURL(
                          address, [done](platform::ImagePtr image, const auto&) { done(std::move(image)); },
                          [done](const auto&, const auto&) { done(nullptr); });
                  });
}

platform::ImagePtr PlaceholderImage::image() {
    {
        // The lock is dropped before download(), which takes the same mutex; the fetch may also
        // call back into finished() on this thread.
        std::lock_guard lock(m_mutex);
        if (m_image)
            return m_image;
    }
    download();
    // Reading again lets a fetch that completed synchronously hand its picture back on the same
    // call.
    std::lock_guard lock(m_mutex);
    return m_image;
}

void PlaceholderImage::download() {
    {
        std::lock_guard lock(m_mutex);
        if (m_image || m_downloading || platform::Clock::shared().monotonicNow() < m_notBefore)
            return;
        // The flag is set under the lock before the fetch starts, so a second caller returns early
        // until finished() clears it.
        m_downloading = true;
    }
    std::weak_ptr<PlaceholderImage> weakSelf = weak_from_this();
    // m_fetch runs without the lock held, because its callback locks the mutex in finished().
    m_fetch(m_url, [weakSelf](platform::ImagePtr image) {
        if (auto self = weakSelf.lock())
            self->finished(std::move(image));
    });
}

void PlaceholderImage::finished(platform::ImagePtr image) {
    std::lock_guard lock(m_mutex);
    m_downloading = false;
    if (image) {
        m_image = std::move(image);
        m_failures = 0;
        m_notBefore = 0;
        return;
    }
    ++m_failures;
    // The delay is kFirstRetryDelay doubled per earlier failure: failure 1 gives 2 s, failure 3
    // gives 8 s, and failure 9 would give 512 s, capped to 300. The exponent is also capped at 16.
    const double delay =
        std::min(kLongestRetryDelay, kFirstRetryDelay * std::pow(2.0, std::min(m_failures - 1, 16)));
    m_notBefore = platform::Clock::shared().monotonicNow() + delay;
}

bool PlaceholderImage::isDownloading() const {
    std::lock_guard lock(m_mutex);
    return m_downloading;
}

int PlaceholderImage::failedAttempts() const {
    std::lock_guard lock(m_mutex);
    return m_failures;
}

// The same formula as in finished(), so this reports the wait that the latest failure set.
double PlaceholderImage::retryDelay() const {
    std::lock_guard lock(m_mutex);
    if (m_failures == 0)
        return 0;
    return std::min(kLongestRetryDelay, kFirstRetryDelay * std::pow(2.0, std::min(m_failures - 1, 16)));
}
