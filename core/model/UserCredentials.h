#pragma once
// The customer's user name and password as kept in the secret store under one fixed key, and the
// three operations the service facade offers on them. The password is wiped from memory when the
// record goes away.
#include "platform/foundation/Archivable.h"

#include <memory>
#include <string>

class UserCredentials : public platform::Archivable {
public:
    static constexpr const char* kArchiveClassName = "UserCredentials";
    static constexpr const char* kSecretKey = "com.vantorra.lumora";

    UserCredentials() = default;
    UserCredentials(std::string userName, std::string password);
    ~UserCredentials() override;
    UserCredentials(const UserCredentials&) = delete;
    UserCredentials& operator=(const UserCredentials&) = delete;

    std::string archiveClassName() const override { return kArchiveClassName; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<UserCredentials> initWithCoder(platform::KeyedUnarchiver& coder);
    static void registerArchiveClass();

    // Replaces the stored credentials.
    static void saveUserCredentials(const std::string& userName, const std::string& password);
    // The stored credentials, or nullptr when none are stored or they cannot be read.
    static std::shared_ptr<UserCredentials> loadUserCredentials();
    static void clearUserCredentials();

    const std::string& userName() const { return m_userName; }
    const std::string& password() const { return m_password; }

private:
    std::string m_userName;
    std::string m_password;
};
