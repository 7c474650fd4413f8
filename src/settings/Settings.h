#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "settings/PlayRules.h"

namespace vexmora {

// Every setting of the program, one field per key of the settings file (the key without its
// trailing colon), with the defaults of a missing file. One record is owned by the application
// and handed by reference to whoever reads it.
struct Settings {
    int PlaySpeed = kDefaultPlaySpeed;
    bool AlwaysHint = true;
    bool MinimizeToTray = false;
    bool AlwaysOnTop = true;
    // Also the run-time play-again flag: the play controller clears it in memory when the play
    // time runs out.
    bool AlwaysPlayAgain = true;
    int PlayTime = kPlayTimeNeverStop;
    bool RandList = false;
    bool AlphaList = true;
    bool LenList = false;
    // Despite the names (kept from the settings file's keys): set, A_Ascend sorts the list
    // descending, z before a, and L_Ascend puts the longest words first.
    bool A_Ascend = false;
    bool L_Ascend = false;
    bool PlaySoundOnStart2 = false;
    std::string SoundFile = "Korrimet.wav";
    std::string Dictionary = "dictionary.dat";

    friend bool operator==(const Settings&, const Settings&) = default;
};

class CConfig;

// Fills settings from the settings file, key by key, with the defaults above for missing keys.
// Then corrects, in memory only: a PlaySpeed outside its range becomes the default, and a
// chosen play time (PlayTime below kPlayTimeNeverStop) forces AlwaysPlayAgain on, since a time limit only
// matters while games follow one another.
void LoadSettings(const CConfig& config, Settings& settings);
// The in-memory corrections LoadSettings makes after reading.
void CorrectSettings(Settings& settings);

// The sound file to play at start-up (FindSoundFile); nothing when the start-up sound is off or
// no file is set.
std::optional<std::string> StartupSoundPath(const Settings& settings, std::string_view programFolder);

// A sound file setting as a path: an absolute path as it is; a relative one, such as the
// program's own "Korrimet.wav", looked for as a data file (FindDataFile in Paths.h) with
// programFolder as the program's folder, and beside the program when it is nowhere.
std::string FindSoundFile(std::string_view soundFile, std::string_view programFolder);

}  // namespace vexmora
