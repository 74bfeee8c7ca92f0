#pragma once
// Registers the Trade Center's scenes, nibs and segues (call after registerShellScenes()).
void registerTradeScenes();
