#pragma once
// The shop's screens and nibs in the scene registry, over the shell's placeholders: the facet
// panel's nibs ("HVFilterView", "HVFilterOptionsContainerCell", "HVFilterOptionsView"), the sort
// bars' ("HVSortViewCell", "HVDynamicSortView"), the customised list ("Classes"/"HVShopEditVC_iphone")
// and the hold in store ("Classes"/"HVHOPSVC_iphone").
// The program and the screen gallery call it after the shell's registration; tests call it directly.
void registerShopScenes();
