// vexmora-cli settings FILE, run as a user would run it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/TempFolder.h"

namespace vexmora {
namespace {

struct CliRun {
    int exitCode = -1;
    std::string output;
};

CliRun RunCli(const std::string& arguments) {
    const std::string command = std::string(VEXMORA_BIN_DIR) + "/vexmora-cli " + arguments + " 2>/dev/null";
    CliRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[4096];
    for (size_t count; (count = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.output.append(buffer, count);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(SettingsCommand, PrintsEveryFieldInKeyOrder) {
    test::TempFolder folder;
    const std::string path = folder.File("Korrimet.ini");
    test::WriteBytes(path,
                     "[SOUND]\nSoundFile:=my sound.wav\n[SPEED]\nPlaySpeed:=12\n"
                     "[AUTO-PLAY]\nPlayTime:=1\nAlwaysPlayAgain:=0\nLenList:=3\n");
    const CliRun run = RunCli("settings '" + path + "'");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(
        run.output,
        "PlaySpeed: 4\nAlwaysHint: 1\nMinimizeToTray: 0\nAlwaysOnTop: 1\nAlwaysPlayAgain: 1\nPlayTime: 1\n"
        "RandList: 0\nAlphaList: 1\nLenList: 1\nA_Ascend: 0\nL_Ascend: 0\nPlaySoundOnStart2: 0\n"
        "SoundFile: my sound.wav\nDictionary: dictionary.dat\n");
}

TEST(SettingsCommand, RefusesMissingFilesAndWrongArguments) {
    test::TempFolder folder;
    EXPECT_EQ(RunCli("settings '" + folder.File("missing.ini") + "'").exitCode, 1);
    EXPECT_EQ(RunCli("settings '" + folder.Folder().string() + "'").exitCode, 1);
    EXPECT_EQ(RunCli("settings").exitCode, 2);
    EXPECT_EQ(RunCli("settings a b").exitCode, 2);
}

}  // namespace
}  // namespace vexmora
