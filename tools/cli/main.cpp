// vexmora-cli: the command-line companion over the same libraries as the program.
#include <cstdio>
#include <string>

#include "cli/Commands.h"
#include "vexmora/Version.h"

namespace vexmora::cli {
namespace {

struct Command {
    const char* name;
    const char* usage;
    int (*run)(const CommandArgs& args);
};

// Each subcommand lives in its own file and adds one row here.
constexpr Command kCommands[] = {
    {"help", "help", nullptr},
    {"--version", "--version", nullptr},
    {"settings", "settings FILE", RunSettings},
    {"ticker", "ticker FILE [--now \"YYYY-MM-DD HH:MM:SS\"] [--counter N] [--tags A,B,...] [--records]",
     RunTicker},
    {"read", "read IMAGE", RunRead},
    {"layout", "layout", RunLayout},
    {"play", "play [--dict FILE] IMAGE...", RunPlay},
    {"learn", "learn --out DIR [--set KEY] [--tolerance N] [--all] [--rect L,T,R,B] IMAGE.bmp...", RunLearn},
    {"words", "words LETTERS [--dict FILE] [--order alpha|length|random] [--reverse]", RunWords},
};

}  // namespace

const char* CommandUsage(const std::string& command) {
    for (const Command& entry : kCommands) {
        if (command == entry.name)
            return entry.usage;
    }
    return "COMMAND ...";
}

namespace {

int PrintUsage(std::FILE* out) {
    std::fputs("usage: vexmora-cli COMMAND ...\n", out);
    for (const Command& command : kCommands)
        std::fprintf(out, "  vexmora-cli %s\n", command.usage);
    return out == stdout ? 0 : 2;
}

}  // namespace
}  // namespace vexmora::cli

int main(int argc, char** argv) {
    using namespace vexmora::cli;
    if (argc < 2)
        return PrintUsage(stderr);
    const std::string name = argv[1];
    for (const Command& command : kCommands) {
        if (name == command.name && command.run)
            return command.run(CommandArgs(argv + 2, argv + argc));
    }
    if (name == "help" || name == "--help")
        return PrintUsage(stdout);
    if (name == "--version") {
        std::puts("vexmora-cli " VEXMORA_VERSION);
        return 0;
    }
    std::fprintf(stderr, "vexmora-cli: unknown command '%s'\n", name.c_str());
    return PrintUsage(stderr);
}
