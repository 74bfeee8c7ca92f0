#pragma once
// The store and message views' nibs in the scene registry (the store card's content "HVStoreView",
// the message row, the filter panel and its row, the push settings row) and the push message
// settings screen ("Classes"/"HVMessageFilterSettingsVC_iphone"). The program and the screen gallery
// call it after the shell's registration; tests call it directly.
void registerStoreViewsScenes();
