#include "ticker/TickerFile.h"

#include <array>
#include <climits>
#include <cstddef>
#include <optional>
#include <string>

namespace vexmora {
namespace {

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// The C locale's white space, as the %d conversion and atoi skip it.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads an integer the way the %d conversion does: white space, an optional sign, at least one
// digit. Advances `pos` past it. Empty when there is no number or it overflows an int.
std::optional<int> ReadInt(std::string_view text, std::size_t& pos) {
    std::size_t at = pos;
    while (at < text.size() && IsSpace(text[at]))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    if (at >= text.size() || !IsDigit(text[at]))
        return std::nullopt;
    long long value = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at) {
        value = value * 10 + (text[at] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX || value < INT_MIN)
        return std::nullopt;
    pos = at;
    return static_cast<int>(value);
}

// Reads "<int><separator><int>..." from the start of `text`; empty unless all `count` numbers are there.
template <std::size_t count>
std::optional<std::array<int, count>> ReadInts(std::string_view text, char separator) {
    std::array<int, count> values{};
    std::size_t pos = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) {
            if (pos >= text.size() || text[pos] != separator)
                return std::nullopt;
            ++pos;
        }
        const std::optional<int> value = ReadInt(text, pos);
        if (!value)
            return std::nullopt;
        values[i] = *value;
    }
    return values;
}

// atoi: white space, an optional sign, digits; anything else gives 0. Out-of-range values are
// clamped to the int range instead of being undefined.
int AtoiValue(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && IsSpace(text[at]))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    long long value = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at) {
        value = value * 10 + (text[at] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            break;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// A date or time line either stops the whole parse (no blank or hyphen between date and time),
// or gives a time, or gives nothing usable (numbers missing or out of range).
struct DateLine {
    bool stopsParse = false;
    std::optional<TickerTime> time;
};

// "month/day/year hour:minute [AM|PM]", with a hyphen allowed in place of the blank. Hours are on
// the 12-hour clock when a marker follows: 12 AM is midnight, 12 PM noon, other PM hours add 12.
DateLine ParseDateLine(std::string_view line) {
    DateLine result;
    const std::optional<std::array<int, 3>> date = ReadInts<3>(line, '/');

    std::size_t gap = line.find(' ');
    if (gap == std::string_view::npos)
        gap = line.find('-');
    if (gap == std::string_view::npos) {
        result.stopsParse = true;
        return result;
    }
    std::size_t timeStart = gap;
    while (timeStart < line.size() && (line[timeStart] == ' ' || line[timeStart] == '-'))
        ++timeStart;
    const std::string_view timeText = line.substr(timeStart);
    const std::optional<std::array<int, 2>> clock = ReadInts<2>(timeText, ':');
    if (!date || !clock)
        return result;

    const auto [month, day, year] = *date;
    auto [hour, minute] = *clock;
    const std::size_t marker = timeText.find('M');
    if (marker != std::string_view::npos) {
        const char before = line[timeStart + marker - 1];
        if (before == 'P' && hour != 12)
            hour += 12;
        else if (before == 'A' && hour == 12)
            hour = 0;
    }
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return result;
    result.time = TickerTime{year, month, day, hour, minute, 0};
    return result;
}

}  // namespace

std::vector<TickerRecord> ParseTickerFile(std::string_view fileText) {
    fileText = fileText.substr(0, fileText.find('\0'));

    std::vector<TickerRecord> records;
    TickerRecord record;
    int lineNumber = 0;
    std::size_t pos = 0;
    while (true) {
        while (pos < fileText.size() && IsLineEnd(fileText[pos]))
            ++pos;
        if (pos >= fileText.size())
            break;
        std::size_t lineEnd = pos;
        while (lineEnd < fileText.size() && !IsLineEnd(fileText[lineEnd]))
            ++lineEnd;
        const std::string_view line = fileText.substr(pos, lineEnd - pos);
        pos = lineEnd;

        switch (++lineNumber) {
            case 1:
            case 2: {
                DateLine date = ParseDateLine(line);
                if (date.stopsParse)
                    return records;
                (lineNumber == 1 ? record.start : record.end) = date.time;
                break;
            }
            case 3:
                record.seconds = AtoiValue(line);
                break;
            case 4:
                record.tag = std::string(line);
                break;
            default:
                record.text = std::string(line);
                records.push_back(std::move(record));
                record = TickerRecord{};
                lineNumber = 0;
                break;
        }
    }
    return records;
}

}  // namespace vexmora
