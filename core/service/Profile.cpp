/*
 * Implements the profile's guarded fields, its archive form and the console artwork lookup.
 * Persisting setters change a field under m_mutex, release it, then call persistUserSettings;
 * plain setters only change memory. Changing the avatar runs through rebuildAvatarBackground: the
 * image is drawn into a square and blurred asynchronously, and a callback holding a weak pointer
 * sets the background and, when asked, persists. Decoding rebuilds the background without
 * persisting.
 */
#include "core/service/Profile.h"

#include "core/model/Store.h"
#include "core/service/ServiceFacade.h"
#include "platform/foundation/ArchiveRegistry.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ImageEffects.h"
#include "platform/ui/Screen.h"

#include <array>

namespace {

// A pair of image resource names: the gradient behind a console and its logo.
struct ConsoleArtwork {
    const char* gradient;
    const char* logo;
};

// Indexed by console code; anything outside 1...15 takes the generic row 0.
constexpr std::array<ConsoleArtwork, 16> kConsoleArtwork{{
    {"grad_generic", "icon_controller_light"},
    {"pc_background", "select_console_pc_logo"},
    {"grad_nintendo", "nintendo_icon_large"},
    {"grad_ps", "select_console_sony_logo"},
    {"grad_xbox", "select_console_microsoft_logo"},
    {"grad_nintendo_3ds", "select_console_3ds_logo"},
    {"grad_nintendo_ds", "select_console_ds_logo"},
    {"grad_nintendo", "select_console_wii_logo"},
    {"grad_nintendo", "select_console_wiiu_logo"},
    {"grad_ps", "select_console_ps3_logo"},
    {"grad_ps", "select_console_ps4_logo"},
    {"grad_ps", "select_console_psvita_logo"},
    {"grad_ps", "select_console_psp_logo"},
    {"grad_xbox_360", "select_console_xb360_logo"},
    {"grad_xbox_one", "select_console_xbo_logo"},
    {"arcade_background", "select_console_arcade_logo"},
}};

// Codes 0, negatives and anything from 16 up all take row 0. For example, 3 gives grad_ps with
// select_console_sony_logo, and 20 gives the generic row.
const ConsoleArtwork& artworkFor(int consoleType) {
    if (consoleType < 1 || consoleType >= static_cast<int>(kConsoleArtwork.size()))
        return kConsoleArtwork[0];
    return kConsoleArtwork[static_cast<std::size_t>(consoleType)];
}

platform::ImagePtr defaultAvatar() {
    return platform::Image::imageNamed(Profile::kDefaultAvatarName);
}

} // namespace

std::shared_ptr<Profile> Profile::create() {
    auto profile = std::shared_ptr<Profile>(new Profile());
    // A new profile starts with the resource avatar and no background.
    profile->m_avatar = defaultAvatar();
    return profile;
}

// Persisting setters.

void Profile::setPlatforms(std::vector<std::string> value) {
    {
        // The lock is released before persisting, so the save and the main-thread post never run
        // while it is held; encodeWithCoder and the getters take this same mutex.
        std::lock_guard lock(m_mutex);
        m_platforms = std::move(value);
    }
    persistUserSettings();
}

void Profile::setCredit(double value) {
    {
        std::lock_guard lock(m_mutex);
        m_credit = value;
    }
    persistUserSettings();
}

void Profile::setInitialCreditUpdateCompleted(bool value) {
    {
        std::lock_guard lock(m_mutex);
        m_initialCreditUpdateCompleted = value;
    }
    persistUserSettings();
}

void Profile::setHomeStore(std::shared_ptr<Store> value) {
    {
        std::lock_guard lock(m_mutex);
        m_homeStore = std::move(value);
    }
    persistUserSettings();
}

void Profile::setHideLMRDashboardView(bool value) {
    {
        std::lock_guard lock(m_mutex);
        m_hideLMRDashboardView = value;
    }
    persistUserSettings();
}

void Profile::setPrimaryConsoleType(int value) {
    {
        std::lock_guard lock(m_mutex);
        m_primaryConsoleType = value;
    }
    persistUserSettings();
}

void Profile::setPrimaryConsoleName(std::string value) {
    {
        std::lock_guard lock(m_mutex);
        m_primaryConsoleName = std::move(value);
    }
    persistUserSettings();
}

void Profile::setAvatar(platform::ImagePtr image) {
    {
        std::lock_guard lock(m_mutex);
        // The image is kept at once, but the save happens only in the blur's callback, with
        // persist set to true.
        m_avatar = image;
    }
    rebuildAvatarBackground(std::move(image), true);
}

void Profile::rebuildAvatarBackground(platform::ImagePtr image, bool persist) {
    // The side is twice the main screen's width, so a width of 375 gives a 750 by 750 square at
    // scale 1.0. The image is stretched into that square, and a null image leaves the square blank
    // but still blurred.
    const double side = 2 * platform::Screen::main().bounds().size.width;
    platform::ImagePtr square;
    if (side > 0) {
        platform::ImageContext context({side, side}, false, 1.0);
        if (image)
            context.context().drawImage(*image, {{0, 0}, {side, side}});
        square = context.image();
    }
    // The weak pointer lets a profile released before the blur finishes be skipped. Persisting
    // happens only after the background has been set.
    auto finish = [weak = weak_from_this(), persist](platform::ImagePtr background) {
        auto self = weak.lock();
        if (!self)
            return;
        self->setAvatarBackground(std::move(background));
        if (persist)
            self->persistUserSettings();
    };
    if (!square) {
        // With no drawable square (side of 0 or less, or no image from the context), the
        // background is set to nullptr through the main thread.
        platform::runOnMain([finish] { finish(nullptr); });
        return;
    }
    // The blur uses a half-transparent black colour; finish receives the result.
    platform::ImageEffects::applyBlurAsync(square, kAvatarBlurRadius, platform::Color::withWhite(0, 0.5), 1.0,
                                           finish);
}

// Plain setters.

void Profile::setHideExpiration(bool value) {
    // Plain setters touch only memory; nothing is saved or posted until a persisting setter or
    // persistUserSettings runs.
    std::lock_guard lock(m_mutex);
    m_hideExpiration = value;
}

void Profile::setPayInstruments(std::vector<std::string> value) {
    std::lock_guard lock(m_mutex);
    m_payInstruments = std::move(value);
}

void Profile::setAvatarBackground(platform::ImagePtr value) {
    std::lock_guard lock(m_mutex);
    m_avatarBackground = std::move(value);
}

void Profile::setHasAvatarBackground(bool value) {
    std::lock_guard lock(m_mutex);
    m_hasAvatarBackground = value;
}

void Profile::setAvatarImageName(std::string value) {
    std::lock_guard lock(m_mutex);
    m_avatarImageName = std::move(value);
}

void Profile::persistUserSettings() {
    // Without a facade the save is skipped, but the notification is still posted.
    if (auto facade = ServiceFacade::existingInstance())
        facade->saveUser();
    // The drawer updates its views from this notification.
    platform::runOnMain([] { platform::NotificationCenter::defaultCenter().post("updateuserinfo"); });
}

std::string Profile::primaryConsoleGradientName(int consoleType) {
    return artworkFor(consoleType).gradient;
}
std::string Profile::primaryConsoleImgName(int consoleType) {
    return artworkFor(consoleType).logo;
}

platform::ImagePtr Profile::getPrimaryConsoleGradient() const {
    // The console type is read under the lock, then the artwork row is looked up without it.
    return platform::Image::imageNamed(primaryConsoleGradientName(primaryConsoleType()));
}

platform::ImagePtr Profile::getPrimaryConsoleImg() const {
    return platform::Image::imageNamed(primaryConsoleImgName(primaryConsoleType()));
}

bool Profile::hasAvatarBackground() const {
    // Two images are compared: the same pointer means the default. Only one being null counts as
    // the customer's own. Otherwise the PNG bytes decide, so a different object with the default's
    // bytes still counts as the default.
    auto current = avatar();
    auto fallback = defaultAvatar();
    if (current == fallback)
        return false;
    if (!current || !fallback)
        return true;
    return current->pngData() != fallback->pngData();
}

// Getters.

platform::ImagePtr Profile::avatar() const {
    std::lock_guard lock(m_mutex);
    return m_avatar;
}
platform::ImagePtr Profile::avatarBackground() const {
    std::lock_guard lock(m_mutex);
    return m_avatarBackground;
}
std::vector<std::string> Profile::platforms() const {
    std::lock_guard lock(m_mutex);
    return m_platforms;
}
std::vector<std::string> Profile::payInstruments() const {
    std::lock_guard lock(m_mutex);
    return m_payInstruments;
}
bool Profile::hideExpiration() const {
    std::lock_guard lock(m_mutex);
    return m_hideExpiration;
}
bool Profile::hideLMRDashboardView() const {
    std::lock_guard lock(m_mutex);
    return m_hideLMRDashboardView;
}
std::shared_ptr<Store> Profile::homeStore() const {
    std::lock_guard lock(m_mutex);
    return m_homeStore;
}
double Profile::credit() const {
    std::lock_guard lock(m_mutex);
    return m_credit;
}
bool Profile::initialCreditUpdateCompleted() const {
    std::lock_guard lock(m_mutex);
    return m_initialCreditUpdateCompleted;
}
int Profile::primaryConsoleType() const {
    std::lock_guard lock(m_mutex);
    return m_primaryConsoleType;
}
std::string Profile::primaryConsoleName() const {
    std::lock_guard lock(m_mutex);
    return m_primaryConsoleName;
}
std::string Profile::avatarImageName() const {
    std::lock_guard lock(m_mutex);
    return m_avatarImageName;
}

// Archive.

void Profile::encodeWithCoder(platform::KeyedArchiver& coder) const {
    // The whole record is written under one lock, so it reflects a single moment.
    std::lock_guard lock(m_mutex);
    coder.encodeString(m_avatarImageName, "avatarImageName");
    // The default avatar comes from the resources again, so only a customer's own picture is stored.
    const bool ownAvatar = m_avatar && m_avatar != defaultAvatar();
    if (ownAvatar)
        coder.encodeData(m_avatar->pngData(), "avatar");
    coder.encodeStringArray(m_platforms, "platforms");
    coder.encodeStringArray(m_payInstruments, "payInstruments");
    // The home store is archived as a nested object and may be null.
    coder.encodeObject(m_homeStore, "homeStore");
    coder.encodeBool(m_hideExpiration, "hideExpiration");
    coder.encodeBool(m_hideLMRDashboardView, "hideLMRDashboardView");
    coder.encodeDouble(m_credit, "userCredit");
    coder.encodeBool(m_initialCreditUpdateCompleted, "initialCredit");
    coder.encodeInt32(m_primaryConsoleType, "primaryConsoleType");
    coder.encodeString(m_primaryConsoleName, "primaryConsoleName");
}

std::shared_ptr<Profile> Profile::initWithCoder(platform::KeyedUnarchiver& coder) {
    auto profile = std::shared_ptr<Profile>(new Profile());
    profile->m_avatarImageName = coder.decodeString("avatarImageName");
    platform::ImagePtr avatar;
    // The "avatar" key is read first; "avatarImageData" is used only when that gives no image.
    if (auto data = coder.decodeData("avatar"); !data.empty())
        avatar = platform::Image::imageWithData(data);
    if (!avatar) {
        if (auto data = coder.decodeData("avatarImageData"); !data.empty())
            avatar = platform::Image::imageWithData(data);
    }
    profile->m_platforms = coder.decodeStringArray("platforms");
    profile->m_payInstruments = coder.decodeStringArray("payInstruments");
    profile->m_homeStore = coder.decodeObject<Store>("homeStore");
    profile->m_hideExpiration = coder.decodeBool("hideExpiration");
    profile->m_hideLMRDashboardView = coder.decodeBool("hideLMRDashboardView");
    profile->m_credit = coder.decodeDouble("userCredit");
    profile->m_initialCreditUpdateCompleted = coder.decodeBool("initialCredit");
    profile->m_primaryConsoleType = coder.decodeInt32("primaryConsoleType");
    profile->m_primaryConsoleName = coder.decodeString("primaryConsoleName");
    if (avatar) {
        profile->m_avatar = avatar;
        // The profile is already owned by a shared_ptr here, so the weak pointer taken in
        // rebuildAvatarBackground is valid. Passing false keeps decoding from saving the user.
        profile->rebuildAvatarBackground(avatar, false);
    } else {
        // Without a stored picture the resource avatar is used, and the background stays null.
        profile->m_avatar = defaultAvatar();
    }
    return profile;
}

void Profile::registerArchiveClass() {
    platform::ArchiveRegistry::registerType<Profile>(kArchiveClassName);
}
