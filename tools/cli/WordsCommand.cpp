// vexmora-cli words: lists the words a board's letters spell, as the engine fills the word list.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "platform/MemoryWordList.h"
#include "settings/Paths.h"
#include "settings/Settings.h"
#include "words/DictionaryStore.h"
#include "words/Engine.h"

namespace vexmora::cli {
namespace {

int UsageError(const char* problem) {
    return cli::UsageError("words", problem);
}

}  // namespace

int RunWords(const CommandArgs& args) {
    std::string letters;
    bool haveLetters = false;
    std::optional<std::string> dictionary;
    std::string order = "alpha";
    bool reverse = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--dict" || arg == "--order") {
            if (i + 1 >= args.size())
                return UsageError("option needs a value");
            if (arg == "--dict")
                dictionary = args[++i];
            else
                order = args[++i];
        } else if (arg == "--reverse") {
            reverse = true;
        } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
            return UsageError("unknown option");
        } else if (!haveLetters) {
            letters = arg;
            haveLetters = true;
        } else {
            return UsageError("more than one LETTERS argument");
        }
    }
    if (!haveLetters)
        return UsageError("LETTERS missing");
    if (order != "alpha" && order != "length" && order != "random")
        return UsageError("--order takes alpha, length or random");

    Settings settings;
    settings.AlphaList = order == "alpha";
    settings.LenList = order == "length";
    settings.RandList = order == "random";
    settings.A_Ascend = reverse && settings.AlphaList;
    settings.L_Ascend = reverse && settings.LenList;
    // Without --dict, the bundled dictionary beside the program.
    const std::string path =
        dictionary ? *dictionary : DictionaryFilePath(kBundledDictionaryName, ProgramFolder());

    // The word list is an input file like every other command's: the same faults in the same words.
    if (!ReadInputFile("words", path, kMaxWordListBytes))
        return 1;

    MemoryWordList list;
    Engine engine(
        settings, list, [&] { return letters; }, [&] { return path; });
    if (!engine.Load()) {
        // Gone or changed since it was checked just now.
        std::fprintf(stderr, "vexmora-cli words: %s: %s\n", path.c_str(),
                     DescribeReadFailure(ReadFileStatus::Unreadable, kMaxWordListBytes).c_str());
        return 1;
    }
    engine.PickHintWord(letters, ListMode::From(settings));
    for (int i = 0; i < list.Count(); ++i)
        std::printf("%s\n", list.Text(i).c_str());
    std::printf("hint: %s\n", engine.HintWord().c_str());
    return FinishOutput("words", 0);
}

}  // namespace vexmora::cli
