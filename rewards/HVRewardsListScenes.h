#pragma once
// The member's own screens in the scene registry: member activity, coupons, the digital locker and
// the avatar picker.
// Part of registerRewardsScenes().
void registerRewardsListScenes();
