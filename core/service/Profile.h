#pragma once
// The customer's application-side settings: avatar and its blurred background, consoles, home
// store, trade-credit balance and two display flags. The persisting setters save the facade's
// current user and post "updateuserinfo" on the main thread.
// Fields are guarded, so the home store may be read while stores are built on request queues.
#include "platform/foundation/Archivable.h"
#include "platform/ui/Image.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class Store;

class Profile : public platform::Archivable, public std::enable_shared_from_this<Profile> {
public:
    static constexpr const char* kArchiveClassName = "Profile";
    static constexpr const char* kDefaultAvatarName = "avatar_default";
    static constexpr double kAvatarBlurRadius = 10;

    static std::shared_ptr<Profile> create();

    std::string archiveClassName() const override { return kArchiveClassName; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    // Rebuilds the avatar's background; saves nothing.
    static std::shared_ptr<Profile> initWithCoder(platform::KeyedUnarchiver& coder);
    static void registerArchiveClass();

    // Persisting setters.
    void setPlatforms(std::vector<std::string> value);
    void setCredit(double value);
    void setInitialCreditUpdateCompleted(bool value);
    void setHomeStore(std::shared_ptr<Store> value);
    void setHideLMRDashboardView(bool value);
    void setPrimaryConsoleType(int value);
    void setPrimaryConsoleName(std::string value);
    // Keeps the image, then blurs a copy in the background; the background is set and the user
    // persisted once the blur is done.
    void setAvatar(platform::ImagePtr image);

    // Plain setters.
    void setHideExpiration(bool value);
    void setPayInstruments(std::vector<std::string> value);
    void setAvatarBackground(platform::ImagePtr value);
    void setHasAvatarBackground(bool value);
    void setAvatarImageName(std::string value);
    void updateAvatarImageName(std::string value) { setAvatarImageName(std::move(value)); }
    std::string getAvatarImageName() const { return avatarImageName(); }

    // Saves the facade's current user, then posts "updateuserinfo" on the main thread.
    void persistUserSettings();

    // The console artwork for primaryConsoleType.
    platform::ImagePtr getPrimaryConsoleGradient() const;
    platform::ImagePtr getPrimaryConsoleImg() const;
    static std::string primaryConsoleGradientName(int consoleType);
    static std::string primaryConsoleImgName(int consoleType);

    // True when the avatar is the customer's own (differs from the default avatar).
    bool hasAvatarBackground() const;

    platform::ImagePtr avatar() const;
    platform::ImagePtr avatarBackground() const;
    std::vector<std::string> platforms() const;
    std::vector<std::string> payInstruments() const;
    bool hideExpiration() const;
    bool hideLMRDashboardView() const;
    std::shared_ptr<Store> homeStore() const;
    double credit() const;
    bool initialCreditUpdateCompleted() const;
    int primaryConsoleType() const;
    std::string primaryConsoleName() const;
    std::string avatarImageName() const;

private:
    Profile() = default;
    // Blurs the avatar drawn square at twice the window's width; the result is set on the main thread.
    void rebuildAvatarBackground(platform::ImagePtr image, bool persist);

    mutable std::mutex m_mutex;
    platform::ImagePtr m_avatar;
    bool m_hasAvatarBackground = false;
    platform::ImagePtr m_avatarBackground;
    std::vector<std::string> m_platforms;
    std::vector<std::string> m_payInstruments;
    bool m_hideExpiration = false;
    bool m_hideLMRDashboardView = false;
    std::shared_ptr<Store> m_homeStore;
    double m_credit = 0;
    bool m_initialCreditUpdateCompleted = false;
    int m_primaryConsoleType = 0;
    std::string m_primaryConsoleName;
    std::string m_avatarImageName;
};
