#pragma once

#include "settings/Settings.h"

namespace vexmora {

// The word list's order settings, copied at one moment so that a search on the worker thread
// never reads the fields the user-interface thread writes.
struct ListMode {
    bool alphaList = true;
    bool lenList = false;
    bool randList = false;
    // Set: z before a. Clear: a before z.
    bool alphaDescending = false;
    // Set: longest words first. Clear: shortest first.
    bool longestFirst = false;

    static ListMode From(const Settings& settings) {
        return {settings.AlphaList, settings.LenList, settings.RandList, settings.A_Ascend,
                settings.L_Ascend};
    }
};

}  // namespace vexmora
