// vexmora-cli settings FILE: the settings as the program would load them from FILE.
#include <cstdio>
#include <string>

#include "cli/Commands.h"
#include "settings/CConfig.h"
#include "settings/Settings.h"

namespace vexmora::cli {

int RunSettings(const CommandArgs& args) {
    if (args.size() != 1)
        return UsageError("settings", args.empty() ? "FILE missing" : "more than one FILE");
    // The program reads a missing file as all defaults; here a missing file is most likely a
    // mistyped name, so say so instead of printing defaults.
    const std::string& path = args[0];
    // The program uses defaults for an unreadable or oversized file (its activity line says why);
    // here the user asked for this very file, so say what is wrong with it and print nothing.
    if (!ReadInputFile("settings", path, kMaxSettingsFileBytes))
        return 1;
    Settings settings;
    LoadSettings(CConfig(path), settings);
    std::printf("PlaySpeed: %d\n", settings.PlaySpeed);
    std::printf("AlwaysHint: %d\n", settings.AlwaysHint ? 1 : 0);
    std::printf("MinimizeToTray: %d\n", settings.MinimizeToTray ? 1 : 0);
    std::printf("AlwaysOnTop: %d\n", settings.AlwaysOnTop ? 1 : 0);
    std::printf("AlwaysPlayAgain: %d\n", settings.AlwaysPlayAgain ? 1 : 0);
    std::printf("PlayTime: %d\n", settings.PlayTime);
    std::printf("RandList: %d\n", settings.RandList ? 1 : 0);
    std::printf("AlphaList: %d\n", settings.AlphaList ? 1 : 0);
    std::printf("LenList: %d\n", settings.LenList ? 1 : 0);
    std::printf("A_Ascend: %d\n", settings.A_Ascend ? 1 : 0);
    std::printf("L_Ascend: %d\n", settings.L_Ascend ? 1 : 0);
    std::printf("PlaySoundOnStart2: %d\n", settings.PlaySoundOnStart2 ? 1 : 0);
    std::printf("SoundFile: %s\n", settings.SoundFile.c_str());
    std::printf("Dictionary: %s\n", settings.Dictionary.c_str());
    return FinishOutput("settings", 0);
}

}  // namespace vexmora::cli
