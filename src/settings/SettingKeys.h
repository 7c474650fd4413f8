#pragma once

#include <string_view>

namespace vexmora {

// Where one setting lives in the settings file. Key names end in a colon, which is part of the
// name: the file reads "PlaySpeed:=4".
struct SettingKey {
    std::string_view section;
    std::string_view key;
};

inline constexpr SettingKey kPlaySpeedKey{"SPEED", "PlaySpeed:"};
inline constexpr SettingKey kAlwaysHintKey{"GENERAL", "AlwaysHint:"};
inline constexpr SettingKey kMinimizeToTrayKey{"GENERAL", "MinimizeToTray:"};
inline constexpr SettingKey kAlwaysOnTopKey{"GENERAL", "AlwaysOnTop:"};
inline constexpr SettingKey kAlwaysPlayAgainKey{"AUTO-PLAY", "AlwaysPlayAgain:"};
inline constexpr SettingKey kPlayTimeKey{"AUTO-PLAY", "PlayTime:"};
inline constexpr SettingKey kRandListKey{"AUTO-PLAY", "RandList:"};
inline constexpr SettingKey kAlphaListKey{"AUTO-PLAY", "AlphaList:"};
inline constexpr SettingKey kLenListKey{"AUTO-PLAY", "LenList:"};
inline constexpr SettingKey kAAscendKey{"AUTO-PLAY", "A_Ascend:"};
inline constexpr SettingKey kLAscendKey{"AUTO-PLAY", "L_Ascend:"};
inline constexpr SettingKey kPlaySoundOnStart2Key{"SOUND", "PlaySoundOnStart2:"};
inline constexpr SettingKey kSoundFileKey{"SOUND", "SoundFile:"};
inline constexpr SettingKey kDictionaryKey{"GENERAL", "Dictionary:"};

}  // namespace vexmora
