#pragma once
// The Rewards tab's screens, nibs and segues in the scene registry, over the shell's placeholders.
void registerRewardsScenes();
