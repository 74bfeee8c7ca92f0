#pragma once
// The store screens in the scene registry: the store details ("StoreDetailViewController" of
// "StoreLocator~iphone"). The program and the screen gallery call it after the shell's and the store
// views' registration; tests call it directly.
void registerStoresScenes();
