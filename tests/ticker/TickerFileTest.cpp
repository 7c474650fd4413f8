#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "TickerTestSupport.h"
#include "ticker/TickerFile.h"

namespace vexmora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TickerRecord Record(std::optional<TickerTime> start, std::optional<TickerTime> end, int seconds,
                    std::string tag, std::string text) {
    return TickerRecord{start, end, seconds, std::move(tag), std::move(text)};
}

const TickerRecord kPlain = Record(At(2019, 5, 22, 9, 0), At(2019, 5, 23, 17, 30), 60, "WORD", "Hello there");

struct ParseCase {
    const char* name;
    std::string file;
    std::vector<TickerRecord> expected;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

std::string WithNul(std::string before, std::string after) {
    return before + std::string(1, '\0') + after;
}

const std::vector<ParseCase> kParseCases = {
    {"CrLf", "5/22/2019 9:00 AM\r\n5/23/2019 5:30 PM\r\n60\r\nWORD\r\nHello there\r\n", {kPlain}},
    {"LfOnly", "5/22/2019 9:00 AM\n5/23/2019 5:30 PM\n60\nWORD\nHello there\n", {kPlain}},
    {"CrOnly", "5/22/2019 9:00 AM\r5/23/2019 5:30 PM\r60\rWORD\rHello there\r", {kPlain}},
    {"NoFinalLineEnd", "5/22/2019 9:00 AM\n5/23/2019 5:30 PM\n60\nWORD\nHello there", {kPlain}},
    {"BlankLinesAnywhere",
     "\r\n\n5/22/2019 9:00 AM\n\n\r\r5/23/2019 5:30 PM\n60\n\n\nWORD\r\n\r\nHello there\n\n\r\n",
     {kPlain}},
    {"TwoRecordsInOrder",
     "1/1/2020 0:00\n12/31/2020 23:59\n5\nALL\nfirst\n2/29/2020 1:00 PM\n3/1/2020 2:00 "
     "AM\n-3\nPOGO\nsecond\n",
     {Record(At(2020, 1, 1, 0, 0), At(2020, 12, 31, 23, 59), 5, "ALL", "first"),
      Record(At(2020, 2, 29, 13, 0), At(2020, 3, 1, 2, 0), -3, "POGO", "second")}},
    {"PmAddsTwelveHyphenKeepsMorning",
     "7/4/2019 10:30 PM\n7/4/2019-10:30\n1\nWORD\nx\n",
     {Record(At(2019, 7, 4, 22, 30), At(2019, 7, 4, 10, 30), 1, "WORD", "x")}},
    {"HyphensAndBlanksBeforeTimeSkipped",
     "7/4/2019 - 10:30PM\n7/4/2019--  10:30 AM\n1\nWORD\nx\n",
     {Record(At(2019, 7, 4, 22, 30), At(2019, 7, 4, 10, 30), 1, "WORD", "x")}},
    {"TwelveAmIsMidnightTwelvePmIsNoon",
     "1/1/2021 12:05 AM\n1/1/2021 12:05 PM\n1\nWORD\nx\n1/1/2021 12:05\n1/1/2021 11:59 PM\n1\nWORD\ny\n",
     {Record(At(2021, 1, 1, 0, 5), At(2021, 1, 1, 12, 5), 1, "WORD", "x"),
      Record(At(2021, 1, 1, 12, 5), At(2021, 1, 1, 23, 59), 1, "WORD", "y")}},
    {"LowerCasePmIsNoMarker",
     "1/1/2021 3:00 pm\n1/1/2021 3:00 P.M.\n1\nWORD\nx\n",
     {Record(At(2021, 1, 1, 3, 0), At(2021, 1, 1, 3, 0), 1, "WORD", "x")}},
    {"MissingFifthLineDropsRecord", "5/22/2019 9:00 AM\n5/23/2019 5:30 PM\n60\nWORD\n", {}},
    {"MissingFifthLineAfterCompleteRecord",
     "5/22/2019 9:00 AM\n5/23/2019 5:30 PM\n60\nWORD\nHello there\n1/1/2020 1:00\n1/2/2020 1:00\n9\nALL\n",
     {kPlain}},
    {"TextAfterNulIgnored",
     WithNul("5/22/2019 9:00 AM\n5/23/2019 5:30 PM\n60\nWORD\nHello there\n",
             "5/22/2019 9:00 AM\n5/23/2019 5:30 PM\n60\nWORD\nHidden\n"),
     {kPlain}},
    {"NulInsideTextCutsIt",
     WithNul("5/22/2019 9:00 AM\n5/23/2019 5:30 PM\n60\nWORD\nHello there", " you\n"),
     {kPlain}},
    {"NulBeforeFifthLine", WithNul("5/22/2019 9:00 AM\n5/23/2019 5:30 PM\n60\nWORD\n", "Hello there\n"), {}},
    {"StartWithoutBlankOrHyphenStops",
     "5/22/2019 9:00 AM\n5/23/2019 5:30 PM\n60\nWORD\nHello there\n5/22/2019\n5/23/2019 "
     "1:00\n1\nWORD\nlater\n"
     "5/22/2019 9:00 AM\n5/23/2019 5:30 PM\n60\nWORD\nnever reached\n",
     {kPlain}},
    {"EndWithoutBlankOrHyphenStops", "5/22/2019 9:00 AM\n5/23/2019\n60\nWORD\nHello there\n", {}},
    {"TagKeepsItsCaseAndBlanks",
     "5/22/2019 9:00 AM\n5/23/2019 5:30 PM\n60\n word \nHello there\n",
     {Record(At(2019, 5, 22, 9, 0), At(2019, 5, 23, 17, 30), 60, " word ", "Hello there")}},
    {"TextKeptUnchanged",
     "5/22/2019 9:00 AM\n5/23/2019 5:30 PM\n60\nWORD\n  \t<b>50% off!</b> \xE9t\xE9  \n",
     {Record(At(2019, 5, 22, 9, 0), At(2019, 5, 23, 17, 30), 60, "WORD", "  \t<b>50% off!</b> \xE9t\xE9  ")}},
    {"EmptyFile", "", {}},
    {"OnlyLineEnds", "\r\n\r\n\n\r", {}},
};

class ParseTickerFileTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseTickerFileTest, GivesRecordsInFileOrder) {
    EXPECT_EQ(ParseTickerFile(GetParam().file), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Files, ParseTickerFileTest, testing::ValuesIn(kParseCases),
                         [](const testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

// A line that gives no usable moment still makes a record, but one that can never show.
struct DateCase {
    const char* line;
    std::optional<TickerTime> expected;
};

const DateCase kDateCases[] = {
    {"5/22/2019 9:00 AM", At(2019, 5, 22, 9, 0)},
    {"  5/22/2019 9:00", std::nullopt},  // the leading blank is taken as the gap before the time
    {"05/02/2019 09:05", At(2019, 5, 2, 9, 5)},
    {"5/22/2019 9:00 PM trailing words", At(2019, 5, 22, 21, 0)},
    {"5/22/2019 9:00 AM MEETING", At(2019, 5, 22, 9, 0)},
    {"May 22 2019 9:00", std::nullopt},
    {"5/22 9:00", std::nullopt},
    {"5/22/2019 9", std::nullopt},
    {"5/22/2019 nine:00", std::nullopt},
    {"13/1/2019 9:00", std::nullopt},
    {"0/1/2019 9:00", std::nullopt},
    {"2/29/2019 9:00", std::nullopt},
    {"2/29/2020 9:00", At(2020, 2, 29, 9, 0)},
    {"4/31/2019 9:00", std::nullopt},
    {"1/1/2019 24:00", std::nullopt},
    {"1/1/2019 13:00 PM", std::nullopt},
    {"1/1/2019 13:00", At(2019, 1, 1, 13, 0)},
    {"1/1/2019 9:60", std::nullopt},
    {"1/1/2019 -9:00", At(2019, 1, 1, 9, 0)},  // the hyphen before the hour is part of the gap
    {"1/1/2019 9:-1", std::nullopt},
    {"1/1/99999999999 9:00", std::nullopt},
    {"1/1/2019 99999999999:00", std::nullopt},
};

TEST(ParseTickerFile, DateAndTimeLines) {
    for (const DateCase& c : kDateCases) {
        const std::string file = std::string(c.line) + "\n1/1/2019 0:00\n1\nWORD\nx\n";
        const std::vector<TickerRecord> records = ParseTickerFile(file);
        ASSERT_EQ(records.size(), 1u) << c.line;
        EXPECT_EQ(records[0].start, c.expected) << c.line;
    }
}

TEST(ParseTickerFile, SecondsReadLikeAtoi) {
    const std::pair<const char*, int> cases[] = {
        {"60", 60},
        {"  42abc", 42},
        {"\t+7", 7},
        {"-5", -5},
        {"abc", 0},
        {"- 5", 0},
        {"1e3", 1},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    for (const auto& [line, expected] : cases) {
        const std::string file = std::string("1/1/2019 0:00\n1/1/2019 0:00\n") + line + "\nWORD\nx\n";
        const std::vector<TickerRecord> records = ParseTickerFile(file);
        ASSERT_EQ(records.size(), 1u) << line;
        EXPECT_EQ(records[0].seconds, expected) << line;
    }
}

}  // namespace
}  // namespace vexmora
