#pragma once
// Registers the store screens' scenes; call after registerShellScenes(), registerStoreViewsScenes()
// and registerShopScenes(), so that they replace the shell's placeholders.
void registerStoreScenes();
