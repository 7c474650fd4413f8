#pragma once

#include <string>

namespace vexmora {

// Every setting of the program, one field per key of the settings file (the key without its
// trailing colon), with the defaults of a missing file. One record is owned by the application
// and handed by reference to whoever reads it.
struct Settings {
    int PlaySpeed = 4;
    bool AlwaysHint = true;
    bool MinimizeToTray = false;
    bool AlwaysOnTop = true;
    // Also the run-time play-again flag: the play controller clears it in memory when the play
    // time runs out.
    bool AlwaysPlayAgain = true;
    int PlayTime = 6;
    bool RandList = false;
    bool AlphaList = true;
    bool LenList = false;
    bool A_Ascend = false;
    bool L_Ascend = false;
    bool PlaySoundOnStart2 = false;
    std::string SoundFile = "Korrimet.wav";
    std::string Dictionary = "dictionary.dat";
};

}  // namespace vexmora
