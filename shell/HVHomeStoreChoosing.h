#pragma once
// What the drawer's home-store button asks of the store locator ("sStoreVC" of "StoreLocator~iphone"):
// open in choose-home-store mode, showing the list. The locator lives in a folder the shell does not
// include, so the shell finds this with a dynamic_cast on the screen.
class HVHomeStoreChoosing {
public:
    virtual ~HVHomeStoreChoosing() = default;

    // Choose-home-store mode (the screen's title says so once its view is loaded).
    virtual void chooseHomeStoreActive() = 0;
    // Switches between the map and the list; before the view loads it selects the list.
    virtual void toggleMapMode() = 0;
    virtual bool isInListView() const = 0;
};
