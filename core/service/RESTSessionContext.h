#pragma once
// What the REST client needs of the signed-in session. The service facade implements it; the
// client calls it from the background queues its requests complete on, so implementations guard
// their state.
#include <string>

class HydratedValue;

class RESTSessionContext {
public:
    virtual ~RESTSessionContext() = default;

    // Stores the rotated access token: the Base64 text of the last "X-Access-Token" value received.
    virtual void setAccessToken(const std::string& token) = 0;
    // True while a customer is signed in (not a guest).
    virtual bool isSignedIn() const = 0;
    // The server no longer accepts the customer's token: sign out and tell the customer.
    // May be called from any thread; the implementation does its work on the main thread.
    virtual void resetAppState() = 0;
    // Offers a decoded answer of a plain request to the current user (points, card number, id).
    virtual void updateUserInformation(const HydratedValue& answer) = 0;
};
