/*
 * Hands a video address to the URLOpener, framed by full-screen notifications. The two enter
 * notifications are posted synchronously before the hand-off, and the two exit notifications are
 * queued for the main queue afterwards.
 */
#include "platform/services/MoviePlayer.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/URLOpener.h"

namespace platform {
namespace {
void postWithURL(const char* name, const std::string& url) {
    // The address travels as a std::string inside std::any under "contentURL".
    NotificationCenter::defaultCenter().post(name, {{"contentURL", std::any(url)}});
}
} // namespace

MoviePlayer::MoviePlayer(std::string contentURL, URLOpener* opener)
    : m_contentURL(std::move(contentURL)), m_opener(opener ? opener : &URLOpener::shared()) {}

bool MoviePlayer::play() {
    postWithURL(kWillEnterFullscreenNotification, m_contentURL);
    postWithURL(kDidEnterFullscreenNotification, m_contentURL);
    const bool handed = m_opener->openURL(m_contentURL);
    // The state is Playing only when the hand-off succeeded. Nothing later reports the desktop
    // player's end, so stop() is the only way back to Stopped.
    m_state = handed ? MoviePlaybackState::Playing : MoviePlaybackState::Stopped;
    // The desktop's player runs on its own; the program's full screen ends at once.
    DispatchQueue::main().async([url = m_contentURL] {
        postWithURL(kWillExitFullscreenNotification, url);
        postWithURL(kDidExitFullscreenNotification, url);
    });
    return handed;
}

} // namespace platform
