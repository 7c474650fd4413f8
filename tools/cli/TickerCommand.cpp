// vexmora-cli ticker: what the news ticker would show for a news file at a given moment.
#include <cstdio>
#include <exception>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "ticker/TickerDefaults.h"
#include "ticker/TickerFile.h"
#include "ticker/TickerText.h"

namespace vexmora::cli {
namespace {

std::optional<TickerTime> ParseNow(const std::string& text) {
    TickerTime t;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                    &t.second, &tail) != 6)
        return std::nullopt;
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 ||
        t.second > 59)
        return std::nullopt;
    return t;
}

std::optional<int> ParseCounter(const std::string& text) {
    std::size_t used = 0;
    try {
        const int value = std::stoi(text, &used);
        if (used == text.size())
            return value;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

std::vector<std::string> SplitTags(const std::string& text) {
    std::vector<std::string> tags;
    std::stringstream stream(text);
    for (std::string tag; std::getline(stream, tag, ',');)
        tags.push_back(tag);
    return tags;
}

std::string FormatMoment(const std::optional<TickerTime>& t) {
    if (!t)
        return "unreadable";
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t->year, t->month, t->day, t->hour,
                  t->minute);
    return text;
}

int UsageError(const std::string& problem) {
    return cli::UsageError("ticker", problem);
}

}  // namespace

int RunTicker(const CommandArgs& args) {
    std::optional<std::string> path;
    TickerTime now = SystemLocalTime();
    int counter = 0;
    std::vector<std::string> tags = MainWindowTickerTags();
    bool listRecords = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--records") {
            listRecords = true;
        } else if (arg == "--now" || arg == "--counter" || arg == "--tags") {
            if (!hasValue)
                return UsageError(arg + " needs a value");
            const std::string& value = args[++i];
            if (arg == "--now") {
                const std::optional<TickerTime> parsed = ParseNow(value);
                if (!parsed)
                    return UsageError("--now wants \"YYYY-MM-DD HH:MM:SS\", not '" + value + "'");
                now = *parsed;
            } else if (arg == "--counter") {
                const std::optional<int> parsed = ParseCounter(value);
                if (!parsed)
                    return UsageError("--counter wants an integer, not '" + value + "'");
                counter = *parsed;
            } else {
                tags = SplitTags(value);
            }
        } else if (arg.starts_with("--") || path) {
            return UsageError("unexpected argument '" + arg + "'");
        } else {
            path = arg;
        }
    }
    if (!path)
        return UsageError("no news file given");

    const std::optional<std::string> text = ReadInputFile("ticker", *path, kMaxTickerFileBytes);
    if (!text)
        return 1;

    const std::vector<TickerRecord> records = ParseTickerFile(*text);
    if (listRecords) {
        for (const TickerRecord& record : records)
            std::printf("start=%s end=%s seconds=%d tag=%s text=%s\n", FormatMoment(record.start).c_str(),
                        FormatMoment(record.end).c_str(), record.seconds, record.tag.c_str(),
                        record.text.c_str());
    }
    std::printf("%s\n", ComposeTickerText(records, tags, counter, now).c_str());
    return FinishOutput("ticker", 0);
}

}  // namespace vexmora::cli
