#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "settings/CConfig.h"
#include "settings/Settings.h"
#include "support/TempFolder.h"

namespace vexmora {

// Readable failure messages: every field by name.
void PrintTo(const Settings& s, std::ostream* out) {
    *out << "{PlaySpeed " << s.PlaySpeed << ", AlwaysHint " << s.AlwaysHint << ", MinimizeToTray "
         << s.MinimizeToTray << ", AlwaysOnTop " << s.AlwaysOnTop << ", AlwaysPlayAgain " << s.AlwaysPlayAgain
         << ", PlayTime " << s.PlayTime << ", RandList " << s.RandList << ", AlphaList " << s.AlphaList
         << ", LenList " << s.LenList << ", A_Ascend " << s.A_Ascend << ", L_Ascend " << s.L_Ascend
         << ", PlaySoundOnStart2 " << s.PlaySoundOnStart2 << ", SoundFile \"" << s.SoundFile
         << "\", Dictionary \"" << s.Dictionary << "\"}";
}

namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

struct LoadCase {
    const char* name;
    std::string file;
    std::function<void(Settings&)> expectedChanges;  // applied to the defaults
};

TEST(LoadSettings, ReadsEveryKeyWithDefaultsAndCorrections) {
    using namespace std::string_literals;
    const LoadCase cases[] = {
        {"empty file gives the defaults", "", [](Settings&) {}},
        {"every key set",
         "[SPEED]\nPlaySpeed:=9\n[GENERAL]\nAlwaysHint:=0\nMinimizeToTray:=1\nAlwaysOnTop:=0\n"
         "Dictionary:=words/my.dat\n[AUTO-PLAY]\nAlwaysPlayAgain:=1\nPlayTime:=3\nRandList:=1\nAlphaList:=0\n"
         "LenList:=1\nA_Ascend:=1\nL_Ascend:=1\n[SOUND]\nPlaySoundOnStart2:=1\nSoundFile:=/snd/a b.wav\n",
         [](Settings& s) {
             s.PlaySpeed = 9;
             s.AlwaysHint = false;
             s.MinimizeToTray = true;
             s.AlwaysOnTop = false;
             s.PlayTime = 3;
             s.RandList = true;
             s.AlphaList = false;
             s.LenList = true;
             s.A_Ascend = true;
             s.L_Ascend = true;
             s.PlaySoundOnStart2 = true;
             s.SoundFile = "/snd/a b.wav";
             s.Dictionary = "words/my.dat";
         }},
        {"speed 0 is corrected", "[SPEED]\nPlaySpeed:=0\n", [](Settings&) {}},
        {"speed 11 is corrected", "[SPEED]\nPlaySpeed:=11\n", [](Settings&) {}},
        {"damaged speed is corrected", "[SPEED]\nPlaySpeed:=abc\n", [](Settings&) {}},
        {"speed 1 is kept", "[SPEED]\nPlaySpeed:=1\n", [](Settings& s) { s.PlaySpeed = 1; }},
        {"speed 10 is kept", "[SPEED]\nPlaySpeed:=10\n", [](Settings& s) { s.PlaySpeed = 10; }},
        {"key without colon is another key", "[SPEED]\nPlaySpeed=7\n", [](Settings&) {}},
        {"names ignore case", "[speed]\nPLAYSPEED:=7\n", [](Settings& s) { s.PlaySpeed = 7; }},
        {"any non-zero integer is true", "[GENERAL]\nMinimizeToTray:=-5\nAlwaysHint:=x\n",
         [](Settings& s) {
             s.MinimizeToTray = true;
             s.AlwaysHint = false;
         }},
        {"a play time forces play again", "[AUTO-PLAY]\nPlayTime:=2\nAlwaysPlayAgain:=0\n",
         [](Settings& s) { s.PlayTime = 2; }},
        {"without a play time play again stays off", "[AUTO-PLAY]\nPlayTime:=6\nAlwaysPlayAgain:=0\n",
         [](Settings& s) { s.AlwaysPlayAgain = false; }},
        {"empty texts are kept", "[SOUND]\nSoundFile:=\n", [](Settings& s) { s.SoundFile = ""; }},
        {"binary bytes", "\x89PNG\r\n\x1a\n\xff\xfe[\0]=\0\x01\x02"s + std::string(300, '\xff'),
         [](Settings&) {}},
        {"keys among NUL bytes", "\0\0\n[SPEED]\n\0\nPlaySpeed:=8\0\0\n"s,
         [](Settings& s) { s.PlaySpeed = 8; }},
        // Just within the 1 MiB a settings file may have.
        {"huge line before the keys", std::string((1 << 20) - 64, '[') + "\n[SPEED]\nPlaySpeed:=2\n",
         [](Settings& s) { s.PlaySpeed = 2; }},
    };
    TempFolder folder;
    const std::string path = folder.File("Korrimet.ini");
    for (const LoadCase& c : cases) {
        WriteBytes(path, c.file);
        Settings expected;
        c.expectedChanges(expected);
        Settings loaded;
        loaded.PlaySpeed = -1;  // every field must be overwritten
        loaded.SoundFile = "stale";
        LoadSettings(CConfig(path), loaded);
        EXPECT_EQ(loaded, expected) << c.name;
        EXPECT_EQ(ReadBytes(path), c.file) << c.name << ": loading must not write";
    }
}

TEST(LoadSettings, MissingOrUnreadableFileGivesDefaults) {
    TempFolder folder;
    for (const std::string& path : {folder.File("missing.ini"), folder.Folder().string()}) {
        Settings loaded;
        loaded.AlwaysHint = false;
        LoadSettings(CConfig(path), loaded);
        EXPECT_EQ(loaded, Settings()) << path;
    }
}

TEST(StartupSoundPath, OnlyWhenSwitchedOnAndSet) {
    Settings settings;
    EXPECT_EQ(StartupSoundPath(settings, "/opt/vexmora"), std::nullopt);
    settings.PlaySoundOnStart2 = true;
    EXPECT_EQ(StartupSoundPath(settings, "/opt/vexmora"), "/opt/vexmora/Korrimet.wav");
    settings.SoundFile = "/usr/share/sounds/a.wav";
    EXPECT_EQ(StartupSoundPath(settings, "/opt/vexmora"), "/usr/share/sounds/a.wav");
    settings.SoundFile.clear();
    EXPECT_EQ(StartupSoundPath(settings, "/opt/vexmora"), std::nullopt);
}

}  // namespace
}  // namespace vexmora
