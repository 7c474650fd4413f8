#pragma once

#include <QDialog>
#include <functional>

#include "settings/CConfig.h"
#include "settings/Settings.h"
#include "sound/SoundPlayer.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QSlider;

namespace vexmora {

// The modal "Program options" dialog: the general switches, the auto-play options, the start-up
// sound and the play speed. OK writes them to the settings file key by key and asks the engine
// for a fresh search; Cancel writes nothing. The caller runs it with exec() and, on Accepted,
// loads the settings again when Saved() and applies the window's topmost state. When a key could
// not be written (a full disk, a read-only folder) OK says so in a message box and puts the
// chosen values into the settings in memory instead, so they hold until the program ends.
class CProgramOptions : public QDialog {
    Q_OBJECT

public:
    // settings: shown when the dialog opens; a PlaySpeed outside 1 ... 10 is set to 4 in it.
    // config: the settings file OK writes to. forceSearch: called after OK has written the keys,
    // so that the engine searches again at its next call even if the board has not changed.
    // sound: plays Test sound; it outlives the dialog, so a sound tried just before OK plays on.
    CProgramOptions(Settings& settings, CConfig config, std::function<void()> forceSearch, SoundPlayer& sound,
                    QWidget* parent = nullptr);

    // Whether OK wrote every key to the settings file.
    bool Saved() const { return m_saved; }

private:
    void Open(Settings& settings);
    // Puts the values into the controls and applies both enabling rules.
    void Show(const Settings& settings);
    void ApplySoundEnabling();
    void OnAlwaysPlayAgainClicked(bool checked);
    void OnPlayTimeChosen();
    void UpdateSpeedCaption();
    void TestSound();
    void Browse();
    void Defaults();
    void Ok();

    Settings& m_settings;
    CConfig m_config;
    bool m_saved = false;
    std::function<void()> m_forceSearch;
    SoundPlayer& m_sound;

    QCheckBox* m_alwaysOnTop = nullptr;
    QCheckBox* m_alwaysHint = nullptr;
    QCheckBox* m_minimizeToTray = nullptr;
    QCheckBox* m_alwaysPlayAgain = nullptr;
    QComboBox* m_playTime = nullptr;
    QCheckBox* m_playSound = nullptr;
    QLineEdit* m_soundFile = nullptr;
    QWidget* m_testSoundButton = nullptr;
    QWidget* m_browseButton = nullptr;
    QGroupBox* m_speedGroup = nullptr;
    QSlider* m_speed = nullptr;
};

}  // namespace vexmora
