#pragma once
// The "no image" placeholder: downloaded once and then held for the life of the process. Reading
// it while it is absent asks for it again, but only one download runs at a time and, after a
// failure, the next one waits (2, 4, 8 ... up to 300 seconds of the main clock), so a device
// that is offline never requests it in a tight loop.
#include "platform/ui/Image.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>

class ImageLoader;

class PlaceholderImage : public std::enable_shared_from_this<PlaceholderImage> {
public:
    static constexpr double kFirstRetryDelay = 2.0;
    static constexpr double kLongestRetryDelay = 300.0;

    // Fetches `url` and calls `done` with the picture, or with nullptr when it failed.
    using Fetch = std::function<void(const std::string& url, std::function<void(platform::ImagePtr)> done)>;

    static std::shared_ptr<PlaceholderImage> create(std::string url, Fetch fetch);
    // Fetches through the loader's cached load (kept in memory for a short while).
    static std::shared_ptr<PlaceholderImage> create(std::string url, std::shared_ptr<ImageLoader> loader);

    // The placeholder, or nullptr while absent (which starts a download when one is allowed).
    platform::ImagePtr image();
    // Starts a download unless one is running, the picture is here, or the back-off has not passed.
    void download();

    bool isDownloading() const;
    int failedAttempts() const;
    // Seconds to wait after the latest failure (0 before any failure).
    double retryDelay() const;
    const std::string& url() const { return m_url; }

private:
    PlaceholderImage(std::string url, Fetch fetch) : m_url(std::move(url)), m_fetch(std::move(fetch)) {}
    void finished(platform::ImagePtr image);

    const std::string m_url;
    const Fetch m_fetch;
    mutable std::mutex m_mutex;
    platform::ImagePtr m_image;
    bool m_downloading = false;
    int m_failures = 0;
    double m_notBefore = 0; // monotonic clock seconds
};
