#pragma once
// The store views' nibs in the scene registry: the store card's content ("HVStoreView").
// The program and the screen gallery call it after the shell's registration; tests call it directly.
void registerStoreViewsScenes();
