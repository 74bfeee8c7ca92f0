#pragma once
// The desktop keyring as a journey of the tour sees it: the items the program keeps there under a
// service of the journey's own, so that nothing of a desktop's own keyring is touched. Every item of
// that service is removed with the object.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace tour {

class TourKeyring {
public:
    TourKeyring();
    ~TourKeyring();
    TourKeyring(const TourKeyring&) = delete;
    TourKeyring& operator=(const TourKeyring&) = delete;

    // Empty when the keyring answers and is open; else why not.
    const std::string& unavailable() const { return m_unavailable; }
    // The test command brought a keyring of its own: journeys through it must then run, not skip.
    static bool required();

    // The service the program is given for its items.
    const std::string& service() const { return m_service; }
    // Every item of the service that belongs to the data folder `folder`: its key and its value.
    std::map<std::string, std::string> items(const std::filesystem::path& folder) const;
    // Every item of the service in the form the program wrote before items named their folder.
    std::map<std::string, std::string> itemsWithoutFolder() const;
    // Turns the items of `folder` into items of that earlier form, as a program of before left them.
    void makeItemsOfBefore(const std::filesystem::path& folder) const;

private:
    std::string m_service;
    std::string m_unavailable;
};

} // namespace tour

// The keyring journeys run wherever the test command brought a keyring; elsewhere they skip.
#define REQUIRE_KEYRING(keyring)                                                                             \
    do {                                                                                                     \
        if (!(keyring).unavailable().empty()) {                                                              \
            if (::tour::TourKeyring::required())                                                             \
                FAIL() << "the test command provided a keyring, but it cannot be used: "                     \
                       << (keyring).unavailable();                                                           \
            GTEST_SKIP() << "no keyring to use (" << (keyring).unavailable() << ")";                         \
        }                                                                                                    \
    } while (false)
