#pragma once
// What the shell asks of the store locator (the Stores tab's root) when a link names a ZIP code: show
// the list or the map and search that ZIP code. The store screens live in a folder the shell does not
// include, so the shell finds this with a dynamic_cast on the screen it finds on the tab's stack.
#include <string>

class HVStoreLocatorLinking {
public:
    virtual ~HVStoreLocatorLinking() = default;

    // `displayType` "list" in any letter case shows the list, anything else the map; a ZIP code that
    // is not empty goes into the search field and is searched.
    virtual void setZipCode(const std::string& zipCode, const std::string& displayType) = 0;
};
