/*
 * Hands out the one process-wide set of hooks, made on first use.
 */
#include "shell/HVShellHooks.h"

HVShellHooks& HVShellHooks::shared() {
    static HVShellHooks hooks;
    return hooks;
}
