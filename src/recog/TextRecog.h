#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Geometry.h"
#include "platform/WindowId.h"
#include "recog/CxImage.h"
#include "recog/DebugLog.h"
#include "recog/LetterTemplates.h"
#include "recog/WindowCapture.h"

namespace vexmora {

// Where the learning mode puts what it learns.
struct LearningOutput {
    // Learned glyphs are written to <prefix><n>.bmp; the folder is not created.
    std::string prefix;
    // The log of learned profiles; empty drops the lines.
    std::filesystem::path debugLogFile;

    // The program's own: the prefix cut from the program's path (LearningPrefixFor), the log in
    // the user's data folder (DebugLog::DefaultFile).
    static LearningOutput ForProgram();
    // Everything under one folder: <folder>/unknown/new_lett_<n>.bmp and <folder>/DebugLog.txt.
    static LearningOutput InFolder(const std::filesystem::path& folder);
};

// Reads a short line of text (a tile's letter, the number of tokens won) from a rectangle of the
// game window: cuts it into glyphs at blank columns, crops each glyph to its ink, reduces it to a
// run profile and compares that with the template table. One character per glyph: the template's
// letter or digit, or '.' for a glyph no template accepts.
class TextRecog {
public:
    // A run profile: for each row from the top, the lengths of its runs of background and
    // non-background pixels from the left, closed by 0; -1 after the last row.
    using RunProfile = std::vector<int>;

    // Reads through capture with the given template table; both must outlive this object.
    // Without a learning output, the program's own (LearningOutput::ForProgram) is looked up
    // the first time a glyph is learned, so that a reader that never learns touches no files.
    explicit TextRecog(const WindowCapture& capture, std::optional<LearningOutput> learning = std::nullopt,
                       std::span<const int> templates = LetterTemplates());
    virtual ~TextRecog() = default;
    TextRecog(const TextRecog&) = delete;
    TextRecog& operator=(const TextRecog&) = delete;

    // The window to read from (the desktop window reads the screen) and the template set to use;
    // called before every read. A set key missing from the table reads every glyph as '.'.
    void Configure(WindowId source, int templateSetKey);

    // Plain reading captures and thresholds every glyph afresh from the source; the default reads
    // the glyphs of a snapshot's strip from the strip thresholded once, with the same text. Kept
    // to check the default against.
    void SetPlainReading(bool plain) { m_plainReading = plain; }

    // The text in the inclusive rectangle (window coordinates of the source). Pixels within
    // tolerance per channel of ink count as ink, all others as background. gap: where the search
    // for the next glyph starts, relative to the blank column after the last one (1: at it). crop:
    // cut each glyph to the rows that hold ink. learn: save every unread glyph (LearnGlyph).
    // colourTolerance: the shared colour tolerance standing at the time of the call, used by the
    // ink search of the crop (the board reader holds it at 5 while reading tiles, else it is 0).
    std::string ReadText(int left, int top, int right, int bottom, std::uint32_t ink,
                         std::uint32_t background, bool learn, int tolerance, int gap, bool crop,
                         int colourTolerance = 0);

    // The character of one glyph image; '.' when it holds no ink or no template accepts it.
    char RecogniseGlyph(const Bitmap& glyph, std::uint32_t ink, std::uint32_t background, int tolerance);

    // Learning: saves an inked glyph not seen before as <prefix><n>.bmp (the picture as given) and
    // logs its profile as one line; the same glyph seen again is ignored.
    void LearnGlyph(const Bitmap& glyph, std::uint32_t ink, std::uint32_t background, int tolerance,
                    const std::string& prefix);

    // The blank column just before the first ink that follows a blank column, scanning the strip
    // (a thresholded image, window coordinates, clipped to the rectangle's size) from column start;
    // -1 when there is none.
    static int FindGlyphStart(const CxImage& strip, Rect inclusive, int start, std::uint32_t ink);
    // The first column from start on that holds no ink; -1 when there is none.
    static int FindGlyphEnd(const CxImage& strip, Rect inclusive, int start, std::uint32_t ink);

    // The digits of a text as a number, other characters skipped, negative when it starts with
    // '-'; 0 for no digits. Saturates at the int range.
    static int ParseNumber(std::string_view text);

    // The run profile of a thresholded image, background meaning exactly that colour.
    static RunProfile MakeRunProfile(const CxImage& thresholded, std::uint32_t background);

    // The character of the first template of the configured set that accepts the profile; '.'.
    char MatchTemplates(std::span<const int> profile) const;

    // Learning state of this reader: glyphs learned so far and the hashes of their pictures.
    int LearnedCount() const { return m_learnedCount; }
    const std::vector<std::uint32_t>& LearnedHashes() const { return m_learnedHashes; }
    // How many pictures and log lines of learned glyphs could not be written (a missing folder,
    // a full disk); the glyphs still count as learned.
    int FailedLearningWrites() const { return m_failedLearningWrites; }
    const LearningOutput& Learning();

    // The learning prefix for a program path: the path cut before its last 'R' (nothing when it
    // has none), then "unknown/new_lett_".
    static std::string LearningPrefixFor(std::string_view programPath);

private:
    struct Template {
        std::size_t begin = 0;  // first entry in the table
        int rows = 0;           // rows closed by 0
    };
    struct TemplateSet {
        int key = 0;
        int runMismatchLimit = 0;
        int rowMismatchLimit = 0;
        std::vector<Template> templates;
    };

    const TemplateSet& SetFor(int key);
    // ReadText the plain way: each glyph captured and thresholded afresh.
    std::string ReadTextPlain(Rect strip, std::uint32_t ink, std::uint32_t background, bool learn,
                              int tolerance, int gap, bool crop, int colourTolerance);
    // ReadText from one thresholding of the strip (a source whose pixels cannot change between
    // captures: the snapshot).
    std::string ReadTextOnce(Rect strip, std::uint32_t ink, std::uint32_t background, bool learn,
                             int tolerance, int gap, bool crop, int colourTolerance);

    const WindowCapture& m_capture;
    std::span<const int> m_table;
    WindowId m_source = kNoWindow;
    std::size_t m_setIndex = 0;
    std::vector<TemplateSet> m_sets;  // sets looked up so far, the empty set first

    std::optional<LearningOutput> m_learning;
    std::optional<DebugLog> m_debugLog;  // made with the first learned glyph
    int m_learnedCount = 0;
    int m_failedLearningWrites = 0;
    std::vector<std::uint32_t> m_learnedHashes;
    RunProfile m_profile;  // reused between glyphs
    bool m_plainReading = false;
    // The crop of a strip that reaches beyond the snapshot, and per pixel of the strip what its
    // thresholded colour is to each of the reading's tests; reused between reads.
    Bitmap m_strip;
    std::vector<std::uint8_t> m_stripFlags;
    std::vector<int> m_columnMatches;
    std::vector<std::uint8_t> m_columnFlags;
};

}  // namespace vexmora
