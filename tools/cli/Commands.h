#pragma once

#include <string>
#include <vector>

namespace vexmora::cli {

// One subcommand of vexmora-cli: its arguments after the command name; returns the exit code.
using CommandArgs = std::vector<std::string>;

}  // namespace vexmora::cli
