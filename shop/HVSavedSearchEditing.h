#pragma once
// What the search screen asks of the saved-search editor ("Shop~iphone"/
// "Shop_Create_Watchlist_Item_Screen_ID"), which lives with the collection screens: take the search
// to save, and tell its delegate once saved. Found with a dynamic_cast on the scene; a scene that
// does not answer it (the placeholder) is presented as it is.
#include <memory>

class WatchListItem;

class HVCreateWatchlistItemVC_iphoneDelegate {
public:
    virtual ~HVCreateWatchlistItemVC_iphoneDelegate() = default;
    virtual void didSuccessfullyaddWatchlistItem() = 0;
};

class HVSavedSearchEditing {
public:
    virtual ~HVSavedSearchEditing() = default;
    // The editor's view is loaded before this is called.
    virtual void saveSearchWatchlist(const std::shared_ptr<WatchListItem>& item) = 0;
    virtual void setDelegate(std::weak_ptr<HVCreateWatchlistItemVC_iphoneDelegate> delegate) = 0;
};
