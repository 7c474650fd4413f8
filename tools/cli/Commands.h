#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/ReadFile.h"

namespace vexmora::cli {

// One subcommand of vexmora-cli: its arguments after the command name; returns the exit code.
using CommandArgs = std::vector<std::string>;

// The whole input file at `path` when it is a regular file of at most `maxBytes`; otherwise says
// why on one line of stderr ("vexmora-cli COMMAND: PATH: reason") and gives nothing.
std::optional<std::string> ReadInputFile(const char* command, const std::string& path, std::size_t maxBytes);
// A command's exit status once its output is written out: `status`, or 1 with a message when
// standard output could not take it (a full disk, a closed pipe).
int FinishOutput(const char* command, int status);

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

}  // namespace vexmora::cli
