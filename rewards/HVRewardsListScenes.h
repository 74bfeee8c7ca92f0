#pragma once
// The member's lists in the scene registry: member activity, coupons and the digital locker.
// Part of registerRewardsScenes().
void registerRewardsListScenes();
