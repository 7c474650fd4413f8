#pragma once

#include <string>
#include <vector>

namespace vexmora::cli {

// One subcommand of vexmora-cli: its arguments after the command name; returns the exit code.
using CommandArgs = std::vector<std::string>;

// words LETTERS ...: the words a board's letters spell, in list order, then the hint.
int RunWords(const CommandArgs& args);

}  // namespace vexmora::cli
