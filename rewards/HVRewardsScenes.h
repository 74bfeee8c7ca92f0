#pragma once
// The Rewards tab's screens, nibs and segues in the scene registry, over the shell's placeholders,
// and the landscape member card in the shell's card slot.
void registerRewardsScenes();
