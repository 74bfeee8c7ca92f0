/*
 * Models one customer: guest defaults, the fields read from a server answer, per-customer values
 * stored outside the object, and its refreshes. Per-customer keys are the unique id plus a suffix.
 * The user defaults hold the card number, the existing-user flag, the PIN flag and an archived
 * profile copy, and the secret store holds the trade-credit card number and PIN. Every such key is
 * empty while there is no id, so the id must be set before the card number or profile copy, or
 * those writes are skipped. The refreshes here apply successful answers only while this object is
 * the facade's current customer.
 */
#include "core/service/User.h"

#include "core/model/ActiveOffer.h"
#include "core/model/Address.h"
#include "core/model/Preorder.h"
#include "core/model/Session.h"
#include "core/model/ShopRecordArchiveTypes.h"
#include "core/model/TradeOffer.h"
#include "core/service/Profile.h"
#include "core/service/PushAliasClient.h"
#include "core/service/ServiceFacade.h"
#include "core/util/NullValueCheck.h"
#include "platform/foundation/ArchiveRegistry.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/NumberFormatter.h"
#include "platform/foundation/SecretStore.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/UserDefaults.h"

#include <nlohmann/json.hpp>

#include <cctype>

namespace {

// Prepended to per-customer keys to form secret-store keys; see secretKey.
constexpr const char* kSecretPrefix = "com.vantorra.lumora.";

platform::UserDefaults& defaults() {
    return platform::UserDefaults::standard();
}

// Byte-wise upper case, used so card numbers that differ only in letter case count as the same
// card.
std::string upper(std::string text) {
    for (auto& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Nothing is sent when there is no facade or no tradeCardHidden hook.
void sendTradeCardHidden(const std::string& reason) {
    if (auto facade = ServiceFacade::existingInstance(); facade && facade->hooks().tradeCardHidden)
        facade->hooks().tradeCardHidden(reason);
}

// True while `user` is still the facade's current customer: answers for a replaced one are dropped.
bool isCurrent(const std::shared_ptr<User>& user) {
    auto facade = ServiceFacade::existingInstance();
    return user && facade && facade->user() == user;
}

} // namespace

User::User() = default;

User::~User() = default;

std::shared_ptr<User> User::create() {
    auto user = std::shared_ptr<User>(new User());
    user->initAsGuest();
    user->getUserInformation();
    return user;
}

// Guest defaults, which are also the base that initWithJSON overwrites: a birth date of now, type
// kGuest, active.
void User::initAsGuest() {
    m_address = std::make_shared<Address>();
    m_profile = Profile::create();
    m_session = std::make_shared<Session>();
    m_dob = platform::Date::now();
    m_userType = kGuest;
    m_type = 0;
    m_active = true;
}

std::shared_ptr<User> User::initWithJSON(const platform::Json& json, const std::string& /*uniqueID*/) {
    auto user = std::shared_ptr<User>(new User());
    user->initAsGuest();
    const auto& customer = getDictionaryRefForKey(json, "Customer");
    const auto& points = getDictionaryRefForKey(json, "Points");
    // The id is set first because setAccountNumber and loadOrStoreProfileCopy key their stored
    // values by it. With an empty OpenId, both skip their writes.
    user->setUniqueID(getStringAttributeForKey(json, "OpenId"));
    if (!isEmpty(customer)) {
        user->m_firstName = getStringAttributeForKey(customer, "FirstName");
        user->m_lastName = getStringAttributeForKey(customer, "LastName");
        user->m_displayName = user->m_firstName + " " + user->m_lastName;
        user->m_email = getStringAttributeForKey(customer, "EmailAddress");
        const auto& address = getDictionaryRefForKey(customer, "Address");
        // An empty Address dictionary leaves no address (null), replacing the guest's empty
        // Address object.
        user->m_address = isEmpty(address) ? nullptr : Address::initWithJSON(address);
        user->m_mobilePhone = getStringAttributeForKey(customer, "MobilePhoneNumber");
        user->m_homePhone = getStringAttributeForKey(customer, "HomePhoneNumber");
        const auto& membership = getDictionaryRefForKey(customer, "LoyaltyMembership");
        user->setAccountNumber(getStringAttributeForKey(membership, "CardNumber"));
        const std::string tier = platform::text::trim(getStringAttributeForKey(membership, "Tier"));
        // Tier is trimmed first, so " Pro " gives kPro and "Basic" gives kBasic. Any other text,
        // including empty, gives kSignedIn.
        user->m_userType = tier == "Basic" ? kBasic : tier == "Pro" ? kPro : kSignedIn;
        user->m_expirationDate = getDateAttributeForKey(membership, "TierExpirationDate");
        // An expiration at zero seconds since the epoch is treated as no expiration date.
        if (user->m_expirationDate && user->m_expirationDate->timeIntervalSince1970() == 0)
            user->m_expirationDate.reset();
    } else {
        user->m_userType = kSignedIn;
    }
    user->loadOrStoreProfileCopy();
    std::weak_ptr<User> weak = user;
    // The observer holds a weak reference, so it never keeps the customer alive, and a
    // notification that arrives after the customer is gone does nothing.
    user->m_profileObserver =
        platform::NotificationCenter::defaultCenter().addObserver("updateuserinfo", [weak] {
            if (auto self = weak.lock())
                self->updateProfile();
        });
    if (!isEmpty(points)) {
        user->m_lifeTimePoints = getIntegerAttributeForKey(points, "Lifetime");
        user->m_lumoraPoints = getIntegerAttributeForKey(points, "Available");
    }
    // getPreorders, getActiveOffers, updateSavedTradeCount and updateCreditBalance all start here.
    // Their successful answers arrive later and are applied only while this object is still the
    // current customer.
    user->getUserInformation();
    user->updateSavedTradeCount();
    user->updateCreditBalance();
    return user;
}

// The first time an id is seen, the current profile is stored and the id is marked. Later logins
// replace the profile with the stored copy, or with a fresh profile when the copy is missing or
// cannot be decoded. With no id, nothing is read or written.
void User::loadOrStoreProfileCopy() {
    const std::string existingKey = perUserKey("_ExisteingUser");
    if (existingKey.empty())
        return;
    if (defaults().boolForKey(existingKey)) {
        auto data = defaults().dataForKey(perUserKey("_profile"));
        m_profile = data ? platform::KeyedUnarchiver::unarchiveObjectWithData<Profile>(*data) : nullptr;
        if (!m_profile)
            m_profile = Profile::create();
    } else {
        defaults().setBool(true, existingKey);
        storeProfileCopy();
    }
}

void User::storeProfileCopy() const {
    const std::string key = perUserKey("_profile");
    if (key.empty() || !m_profile)
        return;
    defaults().setData(platform::KeyedArchiver::archivedDataWithRootObject(*m_profile), key);
}

// Runs on "updateuserinfo": marks the id as known if needed and rewrites the stored profile copy.
void User::updateProfile() {
    const std::string existingKey = perUserKey("_ExisteingUser");
    if (existingKey.empty())
        return;
    if (!defaults().boolForKey(existingKey))
        defaults().setBool(true, existingKey);
    storeProfileCopy();
}

// Keys.

std::string User::perUserKey(const std::string& suffix) const {
    // Id "abc" and suffix "-pin" give "abc-pin". With no id the key is empty, and every caller
    // treats an empty key as skip: it reads nothing and writes nothing.
    if (m_uniqueID.empty())
        return {};
    return m_uniqueID + suffix;
}

std::string User::secretKey(const std::string& suffix) const {
    auto key = perUserKey(suffix);
    // Keeps an empty key empty, so no secret is ever stored under the prefix alone.
    return key.empty() ? key : kSecretPrefix + key;
}

std::string User::readSecret(const std::string& suffix) const {
    const auto key = secretKey(suffix);
    if (key.empty())
        return {};
    auto data = platform::SecretStore::shared().load(key);
    // Stored bytes are returned as a string; a missing entry gives "".
    return data ? std::string(data->begin(), data->end()) : std::string();
}

void User::writeSecret(const std::string& suffix, const std::string& value) const {
    const auto key = secretKey(suffix);
    if (key.empty())
        return;
    // An empty value deletes the entry, so readSecret then gives "" just as it would for a value
    // never set.
    if (value.empty())
        platform::SecretStore::shared().remove(key);
    else
        platform::SecretStore::shared().save(key, platform::dataFromString(value));
}

// Per-customer values.

std::string User::accountNumber() const {
    const auto key = perUserKey("-accountnumber");
    if (key.empty())
        return {};
    // Read from the user defaults each time, not from a field; unset gives "".
    return defaults().stringForKey(key).value_or("");
}

void User::setAccountNumber(const std::string& number) {
    const auto key = perUserKey("-accountnumber");
    if (key.empty())
        return;
    // The comparison ignores letter case, so "ab12" replacing "AB12" counts as the same card and
    // changes nothing. A first card, with nothing stored, never clears anything. The hook fires
    // only when a PIN was stored.
    const std::string stored = accountNumber();
    // A different card, or the card removed (an empty number): the trade-credit card and PIN
    // belonged to the old one.
    if (!stored.empty() && upper(number) != upper(stored)) {
        if (!pin().empty())
            sendTradeCardHidden("card number change");
        writeSecret("-svsnumber", "");
        writeSecret("-pin", "");
        defaults().setBool(false, perUserKey("-RewardsPINAdded"));
    }
    // The new number, empty included, is stored and flushed in every case.
    defaults().setString(number, key);
    defaults().synchronize();
}

std::string User::svsNumber() const {
    return readSecret("-svsnumber");
}
void User::setSvsNumber(const std::string& number) {
    writeSecret("-svsnumber", number);
}
std::string User::pin() const {
    return readSecret("-pin");
}

void User::setPin(const std::string& pin) {
    const auto key = perUserKey("-RewardsPINAdded");
    if (key.empty())
        return;
    // The flag is set before the PIN is written. An empty pin removes the secret, so pinStored is
    // then false even though the flag is true.
    defaults().setBool(true, key);
    writeSecret("-pin", pin);
}

// The flag lives in the user defaults but the PIN in the secret store, which may forget it (memory only,
// after a restart): a flag without its PIN counts as no PIN.
bool User::pinStored() const {
    const auto key = perUserKey("-RewardsPINAdded");
    return !key.empty() && defaults().boolForKey(key) && !pin().empty();
}

// Unlike a card change, the hook is sent every time, whether or not a PIN was stored; the flag is
// cleared only when an id exists.
void User::resetTradeCredit() {
    sendTradeCardHidden("user action");
    writeSecret("-svsnumber", "");
    writeSecret("-pin", "");
    if (const auto key = perUserKey("-RewardsPINAdded"); !key.empty())
        defaults().setBool(false, key);
}

void User::setUniqueID(const std::string& id) {
    if (!id.empty()) {
        // The push alias is updated only for a non-empty id that differs from the current alias.
        // An empty id is still stored, and it empties every per-customer key.
        if (auto push = PushAliasClient::shared(); push && push->alias() != id) {
            push->setAlias(id);
            push->updateRegistration();
        }
    }
    m_uniqueID = id;
}

// Queries.

bool User::isLapsed() const {
    // With no expiration date, the customer is never lapsed. Basic with a date is always lapsed,
    // whatever the date; anyone else is lapsed from the expiration instant on.
    if (!m_expirationDate)
        return false;
    if (userType() == kBasic)
        return true;
    return platform::Date::now().timeIntervalSince1970() >= m_expirationDate->timeIntervalSince1970();
}

bool User::membershipWillExpireSoon() const {
    if (!m_expirationDate)
        return false;
    const int days = platform::Calendar::wholeDaysBetween(platform::Date::now(), *m_expirationDate,
                                                          platform::TimeZone::current());
    // Counts whole days from now to the expiration in the current time zone. From 1 to 30 days is
    // soon; 0 (today), past dates and 31 or more are not.
    return days >= 1 && days <= 30;
}

double User::getCredit() const {
    const double credit = m_profile ? m_profile->credit() : 0;
    // A missing profile or a negative credit gives 0: -5 gives 0, while 12.5 stays 12.5.
    return credit > 0 ? credit : 0;
}

std::string User::getCreditInLocalCurrency() const {
    platform::NumberFormatter formatter(platform::NumberFormatter::Style::Currency);
    return formatter.stringFromNumber(getCredit());
}

double User::parseCreditBalance(const platform::Json& answer) {
    return getDoubleAttributeForKey(answer, "Balance");
}

std::string User::getPrimaryPhoneNumber() const {
    // Mobile first, home as the fallback; both empty gives "".
    if (!m_mobilePhone.empty())
        return m_mobilePhone;
    return m_homePhone;
}

std::string User::getFormattedExpirationDate() const {
    // Empty when there is no expiration; otherwise month/day/year with a two-digit month and day.
    if (!m_expirationDate)
        return {};
    platform::DateFormatter formatter;
    formatter.setDateFormat("MM/dd/yyyy");
    return formatter.stringFromDate(*m_expirationDate);
}

int User::parseContentRangeCount(const std::string& header) {
    // Reads the number after the first "count": "count 57" gives 57 and "count -3" gives -3.
    // Spaces and tabs may follow the word, but any other character ends it, so "count=57" gives 0,
    // as does a header without the word.
    const auto at = header.find("count");
    if (at == std::string::npos)
        return 0;
    std::size_t i = at + 5;
    while (i < header.size() && (header[i] == ' ' || header[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < header.size() && (header[i] == '+' || header[i] == '-'))
        negative = header[i++] == '-';
    long long value = 0;
    for (; i < header.size() && std::isdigit(static_cast<unsigned char>(header[i])); ++i) {
        value = value * 10 + (header[i] - '0');
        // Saturates instead of overflowing: "count 9999999999" stops at 2147483647, and its
        // negative stops at the int minimum.
        if (value > 2147483647LL)
            return negative ? -2147483647 - 1 : 2147483647;
    }
    return static_cast<int>(negative ? -value : value);
}

// Refreshes.

void User::updateUserInformation(const platform::Json& answer) {
    // Guests and non-object answers change nothing.
    if (!answer.is_object() || userType() == kGuest)
        return;
    const auto& points = getDictionaryRefForKey(answer, "Points");
    // Without Points the whole update stops, so the id and card number are also left as they were.
    if (isEmpty(points))
        return;
    m_lifeTimePoints = getIntegerAttributeForKey(points, "Lifetime");
    m_lumoraPoints = getIntegerAttributeForKey(points, "Available");
    const std::string openId = getStringAttributeForKey(answer, "OpenId");
    // The id is applied before the card number so that the number is stored under the new id.
    if (!openId.empty())
        setUniqueID(openId);
    const auto& customer = getDictionaryRefForKey(answer, "Customer");
    // An empty card number is a card removed on the server.
    if (!isEmpty(customer))
        setAccountNumber(
            getStringAttributeForKey(getDictionaryRefForKey(customer, "LoyaltyMembership"), "CardNumber"));
}

void User::getUserInformation() {
    if (userType() == kGuest)
        return;
    auto facade = ServiceFacade::existingInstance();
    if (!facade)
        return;
    // The facade's own result and failure are ignored here; the empty callbacks only satisfy the
    // call.
    facade->updateUserInformation(
        [](const std::shared_ptr<User>&, const platform::HttpResponse&) {},
        [](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {});
    // Preorders and offers are fetched only when isLMRUser holds.
    if (isLMRUser()) {
        getPreorders();
        getActiveOffers();
    }
}

void User::getPreorders() {
    auto facade = ServiceFacade::existingInstance();
    if (!facade)
        return;
    // Weak, so a pending request never keeps the customer alive; a failure is ignored because no
    // failure callback is given.
    std::weak_ptr<User> weak = weak_from_this();
    facade->getNewPreOrdersWithParameters(
        platform::Json::object(),
        [weak](const std::vector<std::shared_ptr<Preorder>>& preorders, const platform::HttpResponse&) {
            auto self = weak.lock();
            if (!isCurrent(self))
                return;
            self->m_preorders = preorders;
            platform::NotificationCenter::defaultCenter().post("PreOrdersUpdated");
        },
        nullptr);
}

void User::getActiveOffers() {
    auto facade = ServiceFacade::existingInstance();
    if (!facade)
        return;
    std::weak_ptr<User> weak = weak_from_this();
    // Only the first page of 20 is asked for. The count comes from the X-Content-Range header, not
    // from the offers received, and a missing header gives 0.
    facade->getOffersPageNumber(
        1, 20,
        [weak](const std::vector<std::shared_ptr<ActiveOffer>>&, const platform::HttpResponse& response) {
            auto self = weak.lock();
            if (!isCurrent(self))
                return;
            self->m_activeOffersCount =
                parseContentRangeCount(response.headers.get("X-Content-Range").value_or(""));
            platform::NotificationCenter::defaultCenter().post("InStoreOffersUpdated");
        },
        nullptr);
}

void User::updateSavedTradeCount() {
    auto facade = ServiceFacade::existingInstance();
    if (!facade)
        return;
    std::weak_ptr<User> weak = weak_from_this();
    facade->getTradeOffersOnSuccess(
        [weak](const std::vector<std::shared_ptr<TradeOffer>>& offers, const platform::HttpResponse&) {
            auto self = weak.lock();
            if (!isCurrent(self))
                return;
            // Null offers count in the total but never as active: 3 offers with one expired and
            // one null give 3 saved and 1 active.
            int active = 0;
            for (const auto& offer : offers)
                active += offer && !offer->isExpired() ? 1 : 0;
            self->m_saveTradesCount = static_cast<int>(offers.size());
            self->m_activeSaveTradesCount = active;
            platform::DispatchQueue::main().async(
                [] { platform::NotificationCenter::defaultCenter().post("SaveTradesUpdated"); });
        },
        [weak](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
            // An undecodable answer fails on the request's queue: the counts change on the main thread.
            platform::runOnMain([weak] {
                if (auto self = weak.lock()) {
                    // Both counts drop to zero on any failure.
                    self->m_saveTradesCount = 0;
                    self->m_activeSaveTradesCount = 0;
                }
            });
        });
}

void User::updateCreditBalance() {
    auto facade = ServiceFacade::existingInstance();
    if (!facade)
        return;
    std::weak_ptr<User> weak = weak_from_this();
    facade->getLoyaltyCardBalanceOnSuccess(
        [weak](const platform::Json& answer, const platform::HttpResponse&) {
            auto self = weak.lock();
            if (!isCurrent(self))
                return;
            // A success ends any retry run, so a later failure gets its one retry again.
            self->m_retryCount = 0;
            if (self->m_profile) {
                self->m_profile->setCredit(parseCreditBalance(answer));
                self->m_profile->setInitialCreditUpdateCompleted(true);
            }
            platform::NotificationCenter::defaultCenter().post("user.oncreditupdate");
        },
        [weak](const std::optional<platform::NetError>& error, const std::optional<platform::HttpResponse>&) {
            const int code = error ? error->code : 0;
            platform::runOnMain([weak, code] {
                auto self = weak.lock();
                if (!isCurrent(self))
                    return;
                // One retry is allowed for a 500 code or a timeout. The first such failure finds
                // m_retryCount at 0, raises it to 1 and asks again; a second failure resets it to
                // 0 and stops. Any other error, or none (code 0), stops at once.
                if ((code == 500 || code == platform::NetError::kTimedOut) && self->m_retryCount < 1) {
                    ++self->m_retryCount;
                    self->updateCreditBalance();
                } else {
                    self->m_retryCount = 0;
                }
            });
        });
}

// Archive.

void User::encodeWithCoder(platform::KeyedArchiver& coder) const {
    // Encoding also rewrites the profile copy in the user defaults, as a side effect of every
    // archive.
    storeProfileCopy();
    coder.encodeString(m_uniqueID, "uniqueID");
    coder.encodeString(m_firstName, "firstName");
    coder.encodeString(m_lastName, "lastName");
    coder.encodeString(m_displayName, "displayName");
    coder.encodeString(m_email, "email");
    coder.encodeString(m_mobilePhone, "mobilePhone");
    coder.encodeString(m_homePhone, "homePhone");
    coder.encodeInteger(m_lifeTimePoints, "lifeTimePoints");
    // The card number comes from the user defaults, not a field, so it reflects what
    // setAccountNumber last stored.
    coder.encodeString(accountNumber(), "accountNumber");
    coder.encodeString(m_openID, "openID");
    coder.encodeInteger(m_lumoraPoints, "lumoraPoints");
    coder.encodeString(m_gender, "gender");
    coder.encodeDate(m_dob, "dob");
    coder.encodeInt32(userType(), "userType");
    coder.encodeInt32(m_type, "type");
    coder.encodeBool(m_active, "active");
    // No key is written when there is no date, so decoding gives an empty expiration.
    if (m_expirationDate)
        coder.encodeDate(*m_expirationDate, "expirationDate");
    coder.encodeBool(m_hideExpiration, "hideexpirationDate");
    coder.encodeObject(m_address, "address");
    coder.encodeObject(m_session, "session");
    coder.encodeObject(m_profile, "profile");
    coder.encodeObjectArray(m_cart, "cart");
}

std::shared_ptr<User> User::initWithCoder(platform::KeyedUnarchiver& coder) {
    // Decoding sets the id directly, with no push-alias update. It registers no "updateuserinfo"
    // observer and starts no refresh.
    auto user = std::shared_ptr<User>(new User());
    // The id first: the card number below is stored under it.
    user->m_uniqueID = coder.decodeString("uniqueID");
    user->m_firstName = coder.decodeString("firstName");
    user->m_lastName = coder.decodeString("lastName");
    user->m_displayName = coder.decodeString("displayName");
    user->m_email = coder.decodeString("email");
    user->m_mobilePhone = coder.decodeString("mobilePhone");
    user->m_homePhone = coder.decodeString("homePhone");
    user->m_lifeTimePoints = coder.decodeInteger("lifeTimePoints");
    // An empty number is not applied, so a stored card is kept. A different one goes through
    // setAccountNumber and clears the stored trade-credit card and PIN.
    if (auto number = coder.decodeString("accountNumber"); !number.empty())
        user->setAccountNumber(number);
    user->m_openID = coder.decodeString("openID");
    user->m_lumoraPoints = coder.decodeInteger("lumoraPoints");
    user->m_gender = coder.decodeString("gender");
    // A missing birth date becomes now, as for a guest.
    user->m_dob = coder.decodeDate("dob").value_or(platform::Date::now());
    user->m_userType = coder.decodeInt32("userType");
    user->m_type = coder.decodeInt32("type");
    user->m_active = coder.decodeBool("active");
    user->m_expirationDate = coder.decodeDate("expirationDate");
    user->m_hideExpiration = coder.decodeBool("hideexpirationDate");
    user->m_address = coder.decodeObject<Address>("address");
    user->m_session = coder.decodeObject<Session>("session");
    // A missing session is replaced by a fresh one. Profile and address may stay null, and
    // getCredit tolerates a null profile.
    if (!user->m_session)
        user->m_session = std::make_shared<Session>();
    user->m_profile = coder.decodeObject<Profile>("profile");
    user->m_cart = coder.decodeArchivableArray("cart");
    return user;
}

void User::registerArchiveClasses() {
    // Registers User and the types its archive holds (address, profile, session and the
    // shop-record types) with the archive registry.
    platform::ArchiveRegistry::registerType<User>(kArchiveClassName);
    Address::registerArchiveClass();
    Profile::registerArchiveClass();
    Session::registerArchiveClass();
    registerShopRecordArchiveTypes();
}
