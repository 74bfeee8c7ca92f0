#pragma once
// The feature libraries' screens (shop, rewards, trade-in, collection, stores), registered over the
// placeholders the shell registers for them. The shell never names a feature, so the program and
// the screen gallery call this right after HVProgramSetup::configure.
void registerFeatureScenes();
