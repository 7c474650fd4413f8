#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "settings/IniFile.h"

namespace vexmora {
namespace {

struct FindCase {
    const char* name;
    std::string text;
    const char* section;
    const char* key;
    std::optional<std::string> expected;
};

TEST(IniFile, Find_ReadsTheDialectOfTheProfileFunctions) {
    using namespace std::string_literals;
    const FindCase cases[] = {
        {"plain", "[SPEED]\nPlaySpeed:=7\n", "SPEED", "PlaySpeed:", "7"},
        {"names ignore ASCII case", "[speed]\nplayspeed:=7\n", "SPEED", "PlaySpeed:", "7"},
        {"colon is part of the key", "[SPEED]\nPlaySpeed=7\n", "SPEED", "PlaySpeed:", std::nullopt},
        {"key in another section", "[GENERAL]\nPlaySpeed:=7\n", "SPEED", "PlaySpeed:", std::nullopt},
        {"key before any section", "PlaySpeed:=7\n[SPEED]\n", "SPEED", "PlaySpeed:", std::nullopt},
        {"section ends at next header", "[SPEED]\n[OTHER]\nPlaySpeed:=7\n", "SPEED",
         "PlaySpeed:", std::nullopt},
        {"first key wins", "[SPEED]\nPlaySpeed:=7\nPlaySpeed:=8\n", "SPEED", "PlaySpeed:", "7"},
        {"first section wins", "[SPEED]\nX:=1\n[SPEED]\nPlaySpeed:=8\n", "SPEED", "PlaySpeed:", std::nullopt},
        {"CR LF and blanks", "  [ SPEED ]  \r\n\tPlaySpeed: = 7 \r\n", "SPEED", "PlaySpeed:", "7"},
        {"no line break at end", "[SOUND]\nSoundFile:=a b.wav", "SOUND", "SoundFile:", "a b.wav"},
        {"empty value", "[SOUND]\nSoundFile:=\n", "SOUND", "SoundFile:", ""},
        {"value keeps later '='", "[A]\nk:=x=y\n", "A", "k:", "x=y"},
        {"one pair of quotes removed", "[A]\nk:=\" x \"\n", "A", "k:", " x "},
        {"unmatched quotes kept", "[A]\nk:=\"x'\n", "A", "k:", "\"x'"},
        {"value ends at NUL", "[A]\nk:=ab\0cd\nj:=2\n"s, "A", "k:", "ab"},
        {"NUL line does not hide later keys", "[A]\n\0\0\0\nj:=2\n"s, "A", "j:", "2"},
        {"header without bracket", "[A\nk:=1\n", "A", "k:", "1"},
        {"empty text", "", "A", "k:", std::nullopt},
        {"byte-order mark before the first section", "\xEF\xBB\xBF[SPEED]\nPlaySpeed:=7\n", "SPEED",
         "PlaySpeed:", "7"},
        {"byte-order mark with CR LF", "\xEF\xBB\xBF[SPEED]\r\nPlaySpeed:=7\r\n", "SPEED", "PlaySpeed:", "7"},
        {"CR-only line ends", "[GENERAL]\rA=1\r[SPEED]\rPlaySpeed:=7\rB=2\r", "SPEED", "PlaySpeed:", "7"},
        {"CR-only section ends at next header", "[SPEED]\r[OTHER]\rPlaySpeed:=7\r", "SPEED",
         "PlaySpeed:", std::nullopt},
        {"CR-only value does not run on", "[SPEED]\rPlaySpeed:=7\rX=1", "SPEED", "PlaySpeed:", "7"},
        {"mixed line ends", "[A]\r\nx=1\ry=2\nz=3", "A", "z", "3"},
    };
    for (const FindCase& c : cases)
        EXPECT_EQ(IniFile(c.text).Find(c.section, c.key), c.expected) << c.name;
}

struct SetCase {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

TEST(IniFile, Set_ChangesOneLineAndKeepsTheRest) {
    const SetCase cases[] = {
        {"new file", "", "SPEED", "PlaySpeed:", "7", "[SPEED]\nPlaySpeed:=7\n"},
        {"replace keeps comments and unknown keys", "; mine\n[SPEED]\nOther=x\nplayspeed:= 4 \nZ=1\n",
         "SPEED", "PlaySpeed:", "7", "; mine\n[SPEED]\nOther=x\nPlaySpeed:=7\nZ=1\n"},
        {"add at end of section, before blank lines", "[SPEED]\nA=1\n\n[SOUND]\nB=2\n", "SPEED",
         "PlaySpeed:", "7", "[SPEED]\nA=1\nPlaySpeed:=7\n\n[SOUND]\nB=2\n"},
        {"add to empty section", "[SPEED]\n[SOUND]\n", "SPEED", "PlaySpeed:", "7",
         "[SPEED]\nPlaySpeed:=7\n[SOUND]\n"},
        {"append section after unterminated line", "[SOUND]\nB=2", "SPEED", "PlaySpeed:", "7",
         "[SOUND]\nB=2\n[SPEED]\nPlaySpeed:=7\n"},
        {"add after unterminated last line", "[SPEED]\nB=2", "SPEED", "PlaySpeed:", "7",
         "[SPEED]\nB=2\nPlaySpeed:=7\n"},
        {"last line ending in a lone CR keeps its value", "[SPEED]\r\nB=2\r", "SPEED", "PlaySpeed:", "7",
         "[SPEED]\r\nB=2\r\nPlaySpeed:=7\r\n"},
        {"keeps CR LF", "[SPEED]\r\nPlaySpeed:=4\r\n[X]\r\n", "SOUND", "SoundFile:", "a.wav",
         "[SPEED]\r\nPlaySpeed:=4\r\n[X]\r\n[SOUND]\r\nSoundFile:=a.wav\r\n"},
        {"replace keeps CR LF", "[SPEED]\r\nPlaySpeed:=4\r\n", "SPEED", "PlaySpeed:", "10",
         "[SPEED]\r\nPlaySpeed:=10\r\n"},
        {"value with blanks is quoted", "", "SOUND", "SoundFile:", " a.wav",
         "[SOUND]\nSoundFile:=\" a.wav\"\n"},
        {"byte-order mark kept, its section edited, no second section", "\xEF\xBB\xBF[SPEED]\nPlaySpeed:=4\n",
         "SPEED", "PlaySpeed:", "7", "\xEF\xBB\xBF[SPEED]\nPlaySpeed:=7\n"},
        {"byte-order mark alone", "\xEF\xBB\xBF", "SPEED", "PlaySpeed:", "7",
         "\xEF\xBB\xBF[SPEED]\nPlaySpeed:=7\n"},
        {"CR-only file keeps CR", "[SPEED]\rPlaySpeed:=4\r[X]\r", "SOUND", "SoundFile:", "a.wav",
         "[SPEED]\rPlaySpeed:=4\r[X]\r[SOUND]\rSoundFile:=a.wav\r"},
        {"CR-only replace", "[SPEED]\rPlaySpeed:=4\rZ=1\r", "SPEED", "PlaySpeed:", "10",
         "[SPEED]\rPlaySpeed:=10\rZ=1\r"},
        {"CR-only add to section", "[SPEED]\rZ=1\r[X]\r", "SPEED", "PlaySpeed:", "10",
         "[SPEED]\rZ=1\rPlaySpeed:=10\r[X]\r"},
    };
    for (const SetCase& c : cases) {
        IniFile ini(c.before);
        EXPECT_TRUE(ini.Set(c.section, c.key, c.value)) << c.name;
        EXPECT_EQ(ini.Text(), c.after) << c.name;
    }
}

TEST(IniFile, Set_EveryAcceptedValueReadsBackUnchanged) {
    const char* values[] = {
        "", " ", "x", " x", "x\t", "\"x\"", "'x'", "\"", "\"\"", "a=b", "C:\\Play\\ding.wav", "\xe4\xff"};
    for (const char* value : values) {
        IniFile ini("[SOUND]\nOther:=1\n");
        ASSERT_TRUE(ini.Set("SOUND", "SoundFile:", value)) << value;
        EXPECT_EQ(ini.Find("SOUND", "SoundFile:"), value) << ini.Text();
        EXPECT_EQ(ini.Find("SOUND", "Other:"), "1");
    }
}

TEST(IniFile, Set_RefusesTextThatWouldNotReadBack) {
    using namespace std::string_literals;
    struct Case {
        std::string section, key, value;
    };
    const Case cases[] = {
        {"SOUND", "SoundFile:", "a\nPlaySpeed:=1"},  // a line break would add a key
        {"SOUND", "SoundFile:", "a\rb"},
        {"SOUND", "SoundFile:", "a\0b"s},
        {"SO]UND", "SoundFile:", "a"},
        {"", "SoundFile:", "a"},
        {" SOUND", "SoundFile:", "a"},
        {"SOUND", "Sound=File:", "a"},
        {"SOUND", "[SoundFile:", "a"},
        {"SOUND", "", "a"},
        {"SOUND", "SoundFile: ", "a"},
    };
    const std::string before = "[SOUND]\nSoundFile:=old\n";
    for (const Case& c : cases) {
        IniFile ini(before);
        EXPECT_FALSE(ini.Set(c.section, c.key, c.value)) << c.section << "/" << c.key;
        EXPECT_EQ(ini.Text(), before);
    }
}

}  // namespace
}  // namespace vexmora
