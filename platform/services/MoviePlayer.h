#pragma once
// The movie player: a video URL is handed to the desktop's player through the URLOpener. The
// full-screen notifications are posted around the hand-off (will/did enter before it, will/did exit
// on the next turn of the main run loop), so observers see the same sequence as on the phone.
// Each carries the user-info entry "contentURL" (std::string).
#include <string>

namespace platform {

class URLOpener;

enum class MoviePlaybackState { Stopped = 0, Playing = 1 };

class MoviePlayer {
public:
    static constexpr const char* kWillEnterFullscreenNotification = "MoviePlayerWillEnterFullscreen";
    static constexpr const char* kDidEnterFullscreenNotification = "MoviePlayerDidEnterFullscreen";
    static constexpr const char* kWillExitFullscreenNotification = "MoviePlayerWillExitFullscreen";
    static constexpr const char* kDidExitFullscreenNotification = "MoviePlayerDidExitFullscreen";

    // `opener` nullptr: URLOpener::shared().
    explicit MoviePlayer(std::string contentURL, URLOpener* opener = nullptr);

    const std::string& contentURL() const { return m_contentURL; }
    void prepareToPlay() {}
    // Main thread. False when the URL could not be handed on (it is refused or no player runs).
    bool play();
    void stop() { m_state = MoviePlaybackState::Stopped; }
    MoviePlaybackState playbackState() const { return m_state; }

private:
    std::string m_contentURL;
    URLOpener* m_opener;
    MoviePlaybackState m_state = MoviePlaybackState::Stopped;
};

} // namespace platform
