#pragma once
// The credentials a caller hands to a request: the user name and password at sign-in, the stored
// access token for every other request. A member left empty is simply not used.
#include <string>

struct RESTAuthentication {
    std::string userName;
    std::string password;
    std::string accessToken;
};
