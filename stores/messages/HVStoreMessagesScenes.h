#pragma once
// The message inbox in the scene registry ("Popup~iphone"/"sMessages"), replacing the shell's
// placeholder. The program and the screen gallery call it after the store views' registration.
void registerStoreMessagesScenes();
