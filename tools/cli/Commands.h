#pragma once

#include <string>
#include <vector>

namespace vexmora::cli {

// One subcommand of vexmora-cli: its arguments after the command name; returns the exit code.
using CommandArgs = std::vector<std::string>;

// learn: the letter recogniser's learning mode over saved pictures (LearnCommand.cpp).
int RunLearn(const CommandArgs& args);

}  // namespace vexmora::cli
