// The shipped template table against the game's own pictures: every tile letter area and token
// count cut from the rendered game (tests/data/letters, written by game/tools/templates.mjs) must
// read as the game drew it, with the arguments the board reader uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "recog/BmpReader.h"
#include "recog/TestImages.h"
#include "recog/TextRecog.h"

namespace vexmora {
namespace {

constexpr WindowId kGame = 42;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
const std::filesystem::path kPictures = VEXMORA_LETTER_PICTURES;

// Reads a picture of the game as the board reader reads a rectangle of the game window: the
// picture is the snapshot, the rectangle all of it.
class PictureReader {
public:
    PictureReader() : m_recog(m_capture, LearningOutput{}) {}

    // The tile letter: set 2004, tolerance 90, gap 1, crop, colour tolerance 5.
    std::string ReadTile(const Bitmap& picture) { return Read(picture, kTemplateSetTileLetters, 90, 5); }
    // The token count: tolerance 25, colour tolerance 0, in the given digit set.
    std::string ReadTokens(const Bitmap& picture, int set = kTemplateSetTokens) {
        return Read(picture, set, 25, 0);
    }

private:
    std::string Read(const Bitmap& picture, int set, int tolerance, int colourTolerance) {
        m_capture.SetWindowSnapshot(picture);
        m_recog.Configure(kGame, set);
        return m_recog.ReadText(0, 0, picture.Width() - 1, picture.Height() - 1, kBlack, kWhite, false,
                                tolerance, 1, true, colourTolerance);
    }

    WindowCapture m_capture;
    TextRecog m_recog;
};

struct Picture {
    std::string name;
    std::vector<std::string> groups;  // the file name's groups in the pattern
    Bitmap bitmap;
};

// Every picture whose file name matches the pattern, in name order.
std::vector<Picture> PicturesMatching(const std::regex& pattern) {
    std::vector<Picture> found;
    for (const auto& entry : std::filesystem::directory_iterator(kPictures)) {
        const std::string name = entry.path().filename().string();
        std::smatch match;
        if (!std::regex_match(name, match, pattern))
            continue;
        std::optional<Bitmap> bitmap = DecodeBmp(testing::ReadFileBytes(entry.path()));
        EXPECT_TRUE(bitmap) << name;
        if (bitmap)
            found.push_back({name, {match.begin() + 1, match.end()}, std::move(*bitmap)});
    }
    std::sort(found.begin(), found.end(), [](const Picture& a, const Picture& b) { return a.name < b.name; });
    return found;
}

TEST(LetterTemplates, EveryTileLetterOfBothTileColoursReads) {
    PictureReader reader;
    std::map<std::string, std::set<char>> lettersByColour;
    for (const Picture& picture : PicturesMatching(std::regex(R"(letters(-green)?-([a-z])(-\d+)?\.bmp)"))) {
        EXPECT_EQ(picture.bitmap.Width(), 28) << picture.name;
        EXPECT_EQ(picture.bitmap.Height(), 29) << picture.name;
        const std::string& letter = picture.groups[1];
        EXPECT_EQ(reader.ReadTile(picture.bitmap), letter) << picture.name;
        lettersByColour[picture.groups[0].empty() ? "cream" : "green"].insert(letter[0]);
    }
    std::set<char> alphabetButQ;
    for (char c = 'a'; c <= 'z'; ++c)
        if (c != 'q')
            alphabetButQ.insert(c);
    EXPECT_EQ(lettersByColour["cream"], alphabetButQ);
    EXPECT_EQ(lettersByColour["green"], alphabetButQ);
}

TEST(LetterTemplates, QuTileIsLeftToItsPicture) {
    // The board reader tells the Qu tile by its picture only after the recogniser gives up on it.
    PictureReader reader;
    const std::vector<Picture> pictures = PicturesMatching(std::regex(R"(letters(-green)?-qu\.bmp)"));
    ASSERT_EQ(pictures.size(), 2u);
    for (const Picture& picture : pictures) {
        const std::string text = reader.ReadTile(picture.bitmap);
        ASSERT_FALSE(text.empty()) << picture.name;
        EXPECT_EQ(text.find_first_not_of('.'), std::string::npos) << picture.name << " read as " << text;
    }
}

TEST(LetterTemplates, EveryTokenDigitReads) {
    PictureReader reader;
    std::set<char> digits;
    for (const Picture& picture : PicturesMatching(std::regex(R"(tokens-(\d+)\.bmp)"))) {
        const std::string& number = picture.groups[0];
        EXPECT_EQ(picture.bitmap.Width(), 61) << picture.name;
        EXPECT_EQ(picture.bitmap.Height(), 15) << picture.name;
        const std::string text = reader.ReadTokens(picture.bitmap);
        EXPECT_EQ(text, number) << picture.name;
        EXPECT_EQ(TextRecog::ParseNumber(text), std::stoi(number)) << picture.name;
        // Set 2003 holds the same digits.
        EXPECT_EQ(reader.ReadTokens(picture.bitmap, kTemplateSetDigits), number) << picture.name;
        // Letters are not read as digits, nor digits as letters.
        EXPECT_EQ(reader.ReadTile(picture.bitmap), std::string(number.size(), '.')) << picture.name;
        digits.insert(number.begin(), number.end());
    }
    EXPECT_EQ(digits.size(), 10u);
}

// The templates of one set, each with the character its code names.
std::vector<std::pair<char, std::vector<int>>> TemplatesOf(int key) {
    const std::span<const int> table = LetterTemplates();
    std::vector<std::pair<char, std::vector<int>>> templates;
    auto at = std::find(table.begin(), table.end(), key);
    if (at == table.end())
        return templates;
    const auto end = std::find(at, table.end(), kTemplateSetEnd);
    for (auto begin = at + 3; begin < end;) {
        const auto code = std::find_if(begin, end, [](int v) { return v < 0; });
        if (code == end)
            break;
        const char ch = *code == -9999 ? '0'
                        : *code >= -9  ? static_cast<char>('0' - *code)
                                       : static_cast<char>(-*code);
        templates.push_back({ch, std::vector<int>(begin, code + 1)});
        begin = code + 1;
    }
    return templates;
}

TEST(LetterTemplates, EveryTemplateReadsAsItsOwnCharacter) {
    // Painted from its own profile, each template must be the first one its set accepts: no
    // earlier template of the same set may take its glyph.
    struct Case {
        int key;
        std::string characters;
    };
    for (const Case& c : {Case{kTemplateSetDigits, "0123456789"}, Case{kTemplateSetTokens, "0123456789"},
                          Case{kTemplateSetTileLetters, "abcdefghijklmnoprstuvwxyz"}}) {
        std::string seen;
        for (const auto& [ch, profile] : TemplatesOf(c.key)) {
            Bitmap picture = testing::FilledBitmap(30, 30, kWhite);
            const int rows = testing::PaintProfile(picture, 3, 2, profile, kBlack);
            EXPECT_GT(rows, 0);
            WindowCapture capture;
            capture.SetWindowSnapshot(picture);
            TextRecog recog(capture, LearningOutput{});
            recog.Configure(kGame, c.key);
            EXPECT_EQ(recog.ReadText(2, 0, 27, 29, kBlack, kWhite, false, 90, 1, true), std::string(1, ch))
                << "set " << c.key << " template '" << ch << "'";
            seen += ch;
        }
        std::sort(seen.begin(), seen.end());
        seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
        EXPECT_EQ(seen, c.characters) << "set " << c.key;
    }
}

}  // namespace
}  // namespace vexmora
