#pragma once
// The shop's screens and nibs in the scene registry, over the shell's placeholders: the facet
// panel's nibs ("HVFilterView", "HVFilterOptionsContainerCell", "HVFilterOptionsView"), the sort
// bars' ("HVSortViewCell", "HVDynamicSortView"), the customised list ("Classes"/"HVShopEditVC_iphone")
// and the hold in store ("Classes"/"HVHOPSVC_iphone"); and the shell's hook that decides a waiting
// check-out when the program ends.
// The program and the screen gallery call it after the shell's registration; tests call it directly.
void registerShopScenes();
