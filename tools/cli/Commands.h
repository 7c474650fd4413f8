#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "files/ReadFile.h"
#include "platform/WindowId.h"

namespace vexmora {
class Bitmap;
struct FakePlatform;
}  // namespace vexmora

namespace vexmora::cli {

// One subcommand of vexmora-cli: its arguments after the command name; returns the exit code.
using CommandArgs = std::vector<std::string>;

// The whole input file at `path` when it is a regular file of at most `maxBytes`; otherwise says
// why on one line of stderr ("vexmora-cli COMMAND: PATH: reason") and gives nothing.
std::optional<std::string> ReadInputFile(const char* command, const std::string& path, std::size_t maxBytes);
// A command's exit status once its output is written out: `status`, or 1 with a message when
// standard output could not take it (a full disk, a closed pipe).
int FinishOutput(const char* command, int status);
// A wrong command line: says so on stderr ("vexmora-cli COMMAND: PROBLEM", then "usage:
// vexmora-cli USAGE" with the command's usage from the table of commands) and gives status 2.
int UsageError(const char* command, const std::string& problem);
// The command's line in the usage, "words LETTERS [--dict FILE] ..." (main.cpp's table).
const char* CommandUsage(const std::string& command);

// Shows a screenshot of the game window as the only window of the in-memory desktop, at the
// screen's top-left corner and in front, its outer rectangle sized so that capturing the window
// gives exactly the picture (FakeGameWindow.cpp). The picture moves into the window, so that a
// large one is not held twice.
WindowId ShowScreenshotWindow(FakePlatform& platform, Bitmap image);

// settings FILE: prints every field of the settings loaded from FILE, one "Name: value" a line.
int RunSettings(const CommandArgs& args);

// ticker FILE [--now ...] [--counter N] [--tags A,B,...] [--records]: the news ticker's text.
int RunTicker(const CommandArgs& args);

// learn: the letter recogniser's learning mode over saved pictures (LearnCommand.cpp).
int RunLearn(const CommandArgs& args);
// words LETTERS ...: the words a board's letters spell, in list order, then the hint.
int RunWords(const CommandArgs& args);

// read IMAGE: locates the game in a screenshot of its window and prints the screen kind, game
// origin, screen state, board letters, tile points and, on a finished game, the tokens won.
int RunRead(const CommandArgs& args);

// layout: the game layout the screen reader uses (offsets from the game origin, regions,
// reference images, tolerances) as JSON.
int RunLayout(const CommandArgs& args);

// play [--dict FILE] IMAGE...: plays one hint on each screenshot in turn through the program's
// play session on the in-memory desktop and prints the clicks it makes.
int RunPlay(const CommandArgs& args);

}  // namespace vexmora::cli
