#pragma once
// The customer the application acts for: a guest, or the signed-in customer built from the sign-in
// answer. Owns the customer's Profile and Session, the per-customer stored values (loyalty card
// number in the user defaults; trade-credit card number and PIN in the secret store), and the
// refresh requests that keep the loyalty figures current.
//
// Per-customer values are keyed by the customer's id and touched only while it is known: a guest,
// or a customer whose answer carried no "OpenId", reads "" and writes nothing.
// Main thread, except userType() which any thread may read.
#include "core/util/GeoCoordinate.h"
#include "platform/foundation/Archivable.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Address;
class Message;
class Preorder;
class Profile;
class Session;
class Trade;
class Transactions;

class User : public platform::Archivable, public std::enable_shared_from_this<User> {
public:
    static constexpr const char* kArchiveClassName = "User";
    enum UserType { kGuest = 1, kSignedIn = 2, kBasic = 3, kPro = 4 };

    // A guest.
    static std::shared_ptr<User> create();
    // The signed-in customer from the sign-in answer; the id comes from the answer's "OpenId".
    static std::shared_ptr<User> initWithJSON(const platform::Json& json, const std::string& uniqueID);
    ~User() override;

    std::string archiveClassName() const override { return kArchiveClassName; }
    // Also keeps the profile's archive under "<id>_profile".
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<User> initWithCoder(platform::KeyedUnarchiver& coder);
    // User, Address, Profile and Session, and the shop records a profile holds (Store).
    static void registerArchiveClasses();

    // Queries.
    bool isSignedIn() const { return userType() != kGuest; }
    bool isLMRUser() const { return userType() == kBasic || userType() == kPro; }
    bool isLapsed() const;
    bool membershipWillExpireSoon() const;
    double getCredit() const;
    std::string getCreditInLocalCurrency() const;
    static double parseCreditBalance(const platform::Json& answer);
    std::string getPrimaryPhoneNumber() const;
    std::string getFormattedExpirationDate() const;
    // The number after the first "count" of an "X-Content-Range" value; 0 without one.
    static int parseContentRangeCount(const std::string& header);

    // Per-customer stored values.
    std::string accountNumber() const;
    // A changed card (compared without letter case) clears the trade-credit card and PIN.
    void setAccountNumber(const std::string& number);
    std::string svsNumber() const;
    void setSvsNumber(const std::string& number);
    std::string pin() const;
    void setPin(const std::string& pin);
    bool pinStored() const;
    void setPinStored(bool value) { m_pinStored = value; }
    void resetTradeCredit();

    // Refresh from any decoded answer: points, card number and id (signed-in customers only).
    void updateUserInformation(const platform::Json& answer);
    // The refresh fan-out.
    void getUserInformation();
    void updateCreditBalance();
    void getActiveOffers();
    void getPreorders();
    void updateSavedTradeCount();
    // Keeps the per-customer copy of the profile ("updateuserinfo").
    void updateProfile();

    // Properties.
    const std::string& uniqueID() const { return m_uniqueID; }
    // Moves the push alias to a new non-empty id, then keeps the id.
    void setUniqueID(const std::string& id);
    const std::string& firstName() const { return m_firstName; }
    void setFirstName(std::string value) { m_firstName = std::move(value); }
    const std::string& lastName() const { return m_lastName; }
    void setLastName(std::string value) { m_lastName = std::move(value); }
    const std::string& displayName() const { return m_displayName; }
    void setDisplayName(std::string value) { m_displayName = std::move(value); }
    const std::string& email() const { return m_email; }
    void setEmail(std::string value) { m_email = std::move(value); }
    const std::shared_ptr<Address>& address() const { return m_address; }
    void setAddress(std::shared_ptr<Address> value) { m_address = std::move(value); }
    const std::string& mobilePhone() const { return m_mobilePhone; }
    void setMobilePhone(std::string value) { m_mobilePhone = std::move(value); }
    const std::string& homePhone() const { return m_homePhone; }
    void setHomePhone(std::string value) { m_homePhone = std::move(value); }
    const std::string& gender() const { return m_gender; }
    void setGender(std::string value) { m_gender = std::move(value); }
    platform::Date dob() const { return m_dob; }
    void setDob(platform::Date value) { m_dob = value; }
    int userType() const { return m_userType.load(); }
    void setUserType(int value) { m_userType = value; }
    bool hideExpiration() const { return m_hideExpiration; }
    void setHideExpiration(bool value) { m_hideExpiration = value; }
    const std::shared_ptr<Profile>& profile() const { return m_profile; }
    void setProfile(std::shared_ptr<Profile> value) { m_profile = std::move(value); }
    const std::shared_ptr<Session>& session() const { return m_session; }
    void setSession(std::shared_ptr<Session> value) { m_session = std::move(value); }
    const std::vector<std::shared_ptr<Preorder>>& preorders() const { return m_preorders; }
    void setPreorders(std::vector<std::shared_ptr<Preorder>> value) { m_preorders = std::move(value); }
    int saveTradesCount() const { return m_saveTradesCount; }
    void setSaveTradesCount(int value) { m_saveTradesCount = value; }
    int activeSaveTradesCount() const { return m_activeSaveTradesCount; }
    void setActiveSaveTradesCount(int value) { m_activeSaveTradesCount = value; }
    int activeOffersCount() const { return m_activeOffersCount; }
    void setActiveOffersCount(int value) { m_activeOffersCount = value; }
    int type() const { return m_type; }
    void setType(int value) { m_type = value; }
    bool active() const { return m_active; }
    void setActive(bool value) { m_active = value; }
    std::int64_t lifeTimePoints() const { return m_lifeTimePoints; }
    void setLifeTimePoints(std::int64_t value) { m_lifeTimePoints = value; }
    std::int64_t lumoraPoints() const { return m_lumoraPoints; }
    void setLumoraPoints(std::int64_t value) { m_lumoraPoints = value; }
    const std::string& openID() const { return m_openID; }
    void setOpenID(std::string value) { m_openID = std::move(value); }
    const std::optional<platform::Date>& expirationDate() const { return m_expirationDate; }
    void setExpirationDate(std::optional<platform::Date> value) { m_expirationDate = value; }
    int retryCount() const { return m_retryCount; }
    void setRetryCount(int value) { m_retryCount = value; }
    // Held for the customer; nothing fills them and they are not archived.
    const std::vector<std::shared_ptr<platform::Archivable>>& settings() const { return m_settings; }
    void setSettings(std::vector<std::shared_ptr<platform::Archivable>> value) {
        m_settings = std::move(value);
    }
    const std::vector<std::shared_ptr<Trade>>& trades() const { return m_trades; }
    void setTrades(std::vector<std::shared_ptr<Trade>> value) { m_trades = std::move(value); }
    const std::vector<std::shared_ptr<Message>>& messages() const { return m_messages; }
    void setMessages(std::vector<std::shared_ptr<Message>> value) { m_messages = std::move(value); }
    const std::shared_ptr<Transactions>& transactions() const { return m_transactions; }
    void setTransactions(std::shared_ptr<Transactions> value) { m_transactions = std::move(value); }

private:
    User();
    void initAsGuest();
    // "" while the id is unknown.
    std::string perUserKey(const std::string& suffix) const;
    std::string secretKey(const std::string& suffix) const;
    std::string readSecret(const std::string& suffix) const;
    void writeSecret(const std::string& suffix, const std::string& value) const;
    void storeProfileCopy() const;
    void loadOrStoreProfileCopy();

    std::string m_uniqueID;
    std::string m_firstName;
    std::string m_lastName;
    std::string m_displayName;
    std::string m_email;
    std::shared_ptr<Address> m_address;
    std::string m_mobilePhone;
    std::string m_homePhone;
    std::string m_gender;
    platform::Date m_dob;
    std::atomic<int> m_userType{kGuest};
    bool m_hideExpiration = false;
    std::shared_ptr<Profile> m_profile;
    std::vector<std::shared_ptr<platform::Archivable>> m_settings;
    std::vector<std::shared_ptr<Trade>> m_trades;
    std::vector<std::shared_ptr<Message>> m_messages;
    std::vector<std::shared_ptr<platform::Archivable>> m_cart;
    std::shared_ptr<Transactions> m_transactions;
    std::vector<std::shared_ptr<Preorder>> m_preorders;
    int m_saveTradesCount = 0;
    int m_activeSaveTradesCount = 0;
    int m_activeOffersCount = 0;
    std::shared_ptr<Session> m_session;
    int m_type = 0;
    bool m_active = true;
    std::int64_t m_lifeTimePoints = 0;
    std::int64_t m_lumoraPoints = 0;
    std::string m_openID;
    std::optional<platform::Date> m_expirationDate;
    int m_retryCount = 0;
    bool m_pinStored = false;
    platform::ObserverToken m_profileObserver;
};
