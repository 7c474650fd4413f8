#include "settings/Settings.h"

#include "settings/CConfig.h"
#include "settings/Paths.h"
#include "settings/SettingKeys.h"

namespace vexmora {
namespace {

int ReadInt(const CConfig& config, const SettingKey& key, int defaultValue) {
    return config.GetInt(key.section, key.key, defaultValue);
}

bool ReadBool(const CConfig& config, const SettingKey& key, bool defaultValue) {
    return config.GetInt(key.section, key.key, defaultValue ? 1 : 0) != 0;
}

std::string ReadString(const CConfig& config, const SettingKey& key, const std::string& defaultValue) {
    return config.GetString(key.section, key.key, defaultValue);
}

}  // namespace

void LoadSettings(const CConfig& config, Settings& settings) {
    const Settings defaults;
    settings.PlaySpeed = ReadInt(config, kPlaySpeedKey, defaults.PlaySpeed);
    settings.AlwaysHint = ReadBool(config, kAlwaysHintKey, defaults.AlwaysHint);
    settings.MinimizeToTray = ReadBool(config, kMinimizeToTrayKey, defaults.MinimizeToTray);
    settings.AlwaysOnTop = ReadBool(config, kAlwaysOnTopKey, defaults.AlwaysOnTop);
    settings.AlwaysPlayAgain = ReadBool(config, kAlwaysPlayAgainKey, defaults.AlwaysPlayAgain);
    settings.PlayTime = ReadInt(config, kPlayTimeKey, defaults.PlayTime);
    settings.RandList = ReadBool(config, kRandListKey, defaults.RandList);
    settings.AlphaList = ReadBool(config, kAlphaListKey, defaults.AlphaList);
    settings.LenList = ReadBool(config, kLenListKey, defaults.LenList);
    settings.A_Ascend = ReadBool(config, kAAscendKey, defaults.A_Ascend);
    settings.L_Ascend = ReadBool(config, kLAscendKey, defaults.L_Ascend);
    settings.PlaySoundOnStart2 = ReadBool(config, kPlaySoundOnStart2Key, defaults.PlaySoundOnStart2);
    settings.SoundFile = ReadString(config, kSoundFileKey, defaults.SoundFile);
    settings.Dictionary = ReadString(config, kDictionaryKey, defaults.Dictionary);
    CorrectSettings(settings);
}

void CorrectSettings(Settings& settings) {
    const Settings defaults;
    if (settings.PlaySpeed < kMinPlaySpeed || settings.PlaySpeed > kMaxPlaySpeed)
        settings.PlaySpeed = defaults.PlaySpeed;
    if (settings.PlayTime < kPlayTimeNeverStop && !settings.AlwaysPlayAgain)
        settings.AlwaysPlayAgain = true;
}

std::optional<std::string> StartupSoundPath(const Settings& settings, std::string_view programFolder) {
    if (!settings.PlaySoundOnStart2 || settings.SoundFile.empty())
        return std::nullopt;
    return FindSoundFile(settings.SoundFile, programFolder);
}

std::string FindSoundFile(std::string_view soundFile, std::string_view programFolder) {
    PathEnvironment environment = PathEnvironment::OfThisProcess();
    environment.programFolder = programFolder;
    return FindDataFile(soundFile, environment);
}

}  // namespace vexmora
