// vexmora-cli learn: runs the letter recogniser's learning mode over saved pictures, to make
// templates. Every glyph the current table does not read is saved under OUT/unknown/ and its
// profile logged to OUT/DebugLog.txt, one line per new glyph, which this command also prints.
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "recog/BmpReader.h"
#include "recog/LetterTemplates.h"
#include "recog/Screenshot.h"
#include "recog/TextRecog.h"
#include "recog/WindowCapture.h"

namespace vexmora::cli {
namespace {

constexpr char kUsage[] =
    "usage: vexmora-cli learn --out DIR [--set KEY] [--tolerance N] [--gap N] [--no-crop]\n"
    "                         [--colour-tolerance N] [--all] [--rect LEFT,TOP,RIGHT,BOTTOM]\n"
    "                         [--ink RRGGBB] [--background RRGGBB] IMAGE.bmp...\n"
    "  --all learns every glyph, as if the template table were empty (to rebuild a whole set)\n";

struct Options {
    std::string out;
    int set = kTemplateSetTileLetters;
    int tolerance = 90;
    int gap = 1;
    bool crop = true;
    int colourTolerance = 0;
    bool all = false;
    std::optional<Rect> rect;
    std::uint32_t ink = 0x000000;
    std::uint32_t background = 0xFFFFFF;
    std::vector<std::string> images;
};

bool ParseInt(const std::string& text, int& value) {
    try {
        std::size_t used = 0;
        value = std::stoi(text, &used);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

// RRGGBB as written in web pages, into 0x00BBGGRR.
bool ParseColour(const std::string& text, std::uint32_t& colour) {
    if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return false;
    const unsigned long rgb = std::stoul(text, nullptr, 16);
    colour = Rgb(static_cast<int>(rgb >> 16), static_cast<int>(rgb >> 8), static_cast<int>(rgb));
    return true;
}

bool ParseRect(const std::string& text, Rect& rect) {
    int values[4];
    std::size_t from = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t comma = i < 3 ? text.find(',', from) : text.size();
        if (comma == std::string::npos || !ParseInt(text.substr(from, comma - from), values[i]))
            return false;
        from = comma + 1;
    }
    rect = {values[0], values[1], values[2], values[3]};
    return true;
}

std::optional<Options> ParseOptions(const CommandArgs& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        bool ok = true;
        if (arg == "--no-crop") {
            options.crop = false;
        } else if (arg == "--all") {
            options.all = true;
        } else if (arg == "--colour-tolerance" && hasValue) {
            ok = ParseInt(args[++i], options.colourTolerance);
        } else if (arg == "--out" && hasValue) {
            options.out = args[++i];
        } else if (arg == "--set" && hasValue) {
            ok = ParseInt(args[++i], options.set);
        } else if (arg == "--tolerance" && hasValue) {
            ok = ParseInt(args[++i], options.tolerance);
        } else if (arg == "--gap" && hasValue) {
            ok = ParseInt(args[++i], options.gap);
        } else if (arg == "--rect" && hasValue) {
            Rect rect;
            ok = ParseRect(args[++i], rect);
            options.rect = rect;
        } else if (arg == "--ink" && hasValue) {
            ok = ParseColour(args[++i], options.ink);
        } else if (arg == "--background" && hasValue) {
            ok = ParseColour(args[++i], options.background);
        } else if (arg.rfind("--", 0) == 0) {
            ok = false;
        } else {
            options.images.push_back(arg);
        }
        if (!ok) {
            std::fprintf(stderr, "vexmora-cli learn: bad option '%s'\n", arg.c_str());
            return std::nullopt;
        }
    }
    if (options.out.empty() || options.images.empty())
        return std::nullopt;
    return options;
}

}  // namespace

int RunLearn(const CommandArgs& args) {
    const std::optional<Options> options = ParseOptions(args);
    if (!options) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::filesystem::path out = options->out;
    std::error_code error;
    std::filesystem::create_directories(out / "unknown", error);
    if (error) {
        std::fprintf(stderr, "vexmora-cli learn: cannot create %s: %s\n", (out / "unknown").string().c_str(),
                     error.message().c_str());
        return 1;
    }

    // The pictures stand in for the game window's snapshot, one after another; one reader keeps
    // the learning state across them, so a glyph seen in several pictures is learned once.
    constexpr WindowId kPicture = 1;
    WindowCapture capture;
    TextRecog recog(capture, LearningOutput::InFolder(out),
                    options->all ? std::span<const int>() : LetterTemplates());
    int failures = 0;
    for (const std::string& image : options->images) {
        const std::optional<std::string> bytes = ReadInputFile("learn", image, kMaxScreenshotFileBytes);
        if (!bytes) {
            ++failures;
            continue;
        }
        std::optional<Bitmap> picture =
            DecodeBmp({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
        if (!picture) {
            std::fprintf(stderr, "vexmora-cli learn: %s: not a readable BMP file\n", image.c_str());
            ++failures;
            continue;
        }
        const Rect rect = options->rect.value_or(Rect{0, 0, picture->Width() - 1, picture->Height() - 1});
        capture.SetWindowSnapshot(std::move(picture));
        const int before = recog.LearnedCount();
        recog.Configure(kPicture, options->set);
        const std::string text = recog.ReadText(
            rect.left, rect.top, rect.right, rect.bottom, options->ink, options->background,
            /*learn=*/true, options->tolerance, options->gap, options->crop, options->colourTolerance);
        std::printf("%s: \"%s\"", image.c_str(), text.c_str());
        if (recog.LearnedCount() > before)
            std::printf(" learned new_lett_%d to new_lett_%d", before + 1, recog.LearnedCount());
        std::printf("\n");
    }

    if (recog.FailedLearningWrites() > 0) {
        std::fprintf(stderr,
                     "vexmora-cli learn: %d glyph pictures or log lines could not be written to %s "
                     "(is the disk full?)\n",
                     recog.FailedLearningWrites(), out.string().c_str());
        ++failures;
    }
    std::ifstream log(out / "DebugLog.txt");
    for (std::string line; std::getline(log, line);)
        std::printf("%s\n", line.c_str());
    // Read to its end, unless nothing was learned and so there is no log.
    if (recog.LearnedCount() > 0 && (log.bad() || !log.eof())) {
        std::fprintf(stderr, "vexmora-cli learn: cannot read %s\n", (out / "DebugLog.txt").string().c_str());
        ++failures;
    }
    return FinishOutput("learn", failures ? 1 : 0);
}

}  // namespace vexmora::cli
