#pragma once
// The collection screens, their rows and segues in the scene registry, over the shell's placeholders.
void registerCollectionScenes();
