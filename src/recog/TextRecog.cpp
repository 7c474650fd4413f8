#include "recog/TextRecog.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "recog/BitmapUtilities.h"
#include "recog/ChannelBoxFilter.h"
#include "settings/Paths.h"

namespace vexmora {
namespace {

// The character a template's closing code names; '.' for a code that names none.
char CharacterOf(int code) {
    if (code == -9999)
        return '0';
    const int value = -code;
    if (value >= 1 && value <= 9)
        return static_cast<char>('0' + value);
    if (value >= 10 && value <= 255)
        return static_cast<char>(value);
    return '.';
}

bool SameColour(const std::uint8_t* bgr, std::uint32_t colour) {
    return bgr[0] == BlueOf(colour) && bgr[1] == GreenOf(colour) && bgr[2] == RedOf(colour);
}

// One row of a run profile: the lengths of the runs of background and other pixels from the
// left (width 1 or more), closed by 0, written at out (room for width + 1 values); returns the
// end of what was written. Without branches: a glyph's runs change at every stroke.
template <typename IsBackground>
int* AppendRowRuns(int width, IsBackground isBackground, int* out) {
    bool state = isBackground(0);
    int run = 1;
    for (int x = 1; x < width; ++x) {
        const bool current = isBackground(x);
        const bool changed = current != state;
        *out = run;  // kept only when the run ends here
        out += changed;
        run = changed ? 1 : run + 1;
        state = current;
    }
    *out++ = run;
    *out++ = 0;
    return out;
}

void AppendRunProfile(const CxImage& image, std::uint32_t background, TextRecog::RunProfile& out) {
    out.clear();
    const int width = image.Bits() ? image.Width() : 0;
    const int height = image.Bits() ? image.Height() : 0;
    const std::uint32_t backgroundQuad = QuadFromColour(background);
    const bool paletted = image.IsPaletted();
    out.resize(static_cast<std::size_t>(height) * (static_cast<std::size_t>(width) + 1) + 1);
    int* end = out.data();
    for (int top = 0; top < height; ++top) {
        const int storedRow = height - 1 - top;
        const std::uint8_t* p = image.Bits(storedRow);
        end = AppendRowRuns(
            width,
            [&](int x) {
                if (!paletted)
                    return SameColour(p + static_cast<std::size_t>(x) * 3, background);
                return (image.PixelColor(x, storedRow) & 0x00FFFFFFu) == backgroundQuad;
            },
            end);
    }
    *end++ = -1;
    out.resize(static_cast<std::size_t>(end - out.data()));
}

// The glyph cutting over any test of a column for ink: the blank column just before the first
// ink that follows a blank column, from column start on (-1 when none) ...
template <typename HasInk>
int GlyphStart(int start, int width, HasInk hasInk) {
    bool blankSeen = false;
    for (int x = std::max(start, 0); x < width; ++x) {
        const bool ink = hasInk(x);
        if (!blankSeen) {
            blankSeen = !ink;
        } else if (ink) {
            return x - 1;
        }
    }
    return -1;
}

// ... and the first column from start on without ink (-1 when none).
template <typename HasInk>
int GlyphEnd(int start, int width, HasInk hasInk) {
    for (int x = std::max(start, 0); x < width; ++x) {
        if (!hasInk(x))
            return x;
    }
    return -1;
}

// Are blue, green and red of a 0x00BBGGRR colour each within tolerance of another's? Never for
// a negative tolerance.
bool ColourWithin(std::uint32_t colour, std::uint32_t target, int tolerance) {
    return tolerance >= 0 && std::abs(BlueOf(colour) - BlueOf(target)) <= tolerance &&
           std::abs(GreenOf(colour) - GreenOf(target)) <= tolerance &&
           std::abs(RedOf(colour) - RedOf(target)) <= tolerance;
}

// Does column x of the image (window coordinates, the top `height` rows) hold the ink colour?
bool ColumnHasInk(const CxImage& image, int x, int height, std::uint32_t ink) {
    const int imageHeight = image.Height();
    if (!image.IsPaletted()) {
        const std::size_t offset = static_cast<std::size_t>(x) * 3;
        for (int y = 0; y < height; ++y) {
            if (SameColour(image.Bits(imageHeight - 1 - y) + offset, ink))
                return true;
        }
        return false;
    }
    const std::uint32_t inkQuad = QuadFromColour(ink);
    for (int y = 0; y < height; ++y) {
        if ((image.PixelColor(x, imageHeight - 1 - y) & 0x00FFFFFFu) == inkQuad)
            return true;
    }
    return false;
}

// The strip's size as the column scans see it: the rectangle's, never more than the image holds.
Size ScanSize(const CxImage& strip, Rect inclusive) {
    if (!strip.Bits())
        return {};
    const long long width = static_cast<long long>(inclusive.right) - inclusive.left + 1;
    const long long height = static_cast<long long>(inclusive.bottom) - inclusive.top + 1;
    return {static_cast<int>(std::clamp<long long>(width, 0, strip.Width())),
            static_cast<int>(std::clamp<long long>(height, 0, strip.Height()))};
}

// A glyph's place in a strip (strip coordinates): between the blank columns start and end, on
// the rows top to bottom.
struct GlyphPlace {
    int start = 0;
    int end = 0;
    int top = 0;
    int bottom = 0;
};

// The cutting of a strip of width x height pixels into glyphs, shared by both ways of reading:
// calls read(place) for each glyph from left to right. columnHasInk(x) tells a column with ink;
// with crop, inkRows(start, end, first, last) finds the first and last rows with ink between
// the two columns, the strip's last row left out of the search. When the ink lies only there,
// the glyph keeps the strip's rows rather than moving above the strip. gap: where the search for
// the next glyph starts, relative to the blank column after the last one (1: at it).
template <typename ColumnHasInk, typename InkRows, typename Read>
void CutGlyphs(int width, int height, int gap, bool crop, ColumnHasInk columnHasInk, InkRows inkRows,
               Read read) {
    long long next = 0;
    while (next < width) {
        const int start = GlyphStart(static_cast<int>(next), width, columnHasInk);
        if (start < 0)
            break;
        const int end = GlyphEnd(start + 1, width, columnHasInk);
        if (end < 0)
            break;
        GlyphPlace place{start, end, 0, height - 1};
        int first = 0;
        int last = 0;
        if (crop && inkRows(start, end, first, last)) {
            place.top = first;
            place.bottom = last;
        }
        read(place);
        // A gap below 1 may not send the search back to this glyph, or reading would never end.
        next = std::max(static_cast<long long>(end) + gap - 1, static_cast<long long>(start) + 1);
    }
}

}  // namespace

LearningOutput LearningOutput::ForProgram() {
    return {TextRecog::LearningPrefixFor(ProgramPath()), DebugLog::DefaultFile()};
}

LearningOutput LearningOutput::InFolder(const std::filesystem::path& folder) {
    return {(folder / "unknown" / "new_lett_").string(), folder / "DebugLog.txt"};
}

TextRecog::TextRecog(const WindowCapture& capture, std::optional<LearningOutput> learning,
                     std::span<const int> templates)
    : m_capture(capture), m_table(templates), m_learning(std::move(learning)) {}

const LearningOutput& TextRecog::Learning() {
    if (!m_learning)
        m_learning = LearningOutput::ForProgram();
    return *m_learning;
}

const TextRecog::TemplateSet& TextRecog::SetFor(int key) {
    for (const TemplateSet& set : m_sets) {
        if (set.key == key)
            return set;
    }
    // The set starts at the first entry equal to its key; its limits follow, then its templates,
    // up to the first 2000 after the key. A template without a closing code can never be
    // accepted and is left out.
    TemplateSet set;
    set.key = key;
    const auto keyAt = std::find(m_table.begin(), m_table.end(), key);
    if (keyAt != m_table.end()) {
        const std::size_t at = static_cast<std::size_t>(keyAt - m_table.begin());
        const auto endAt = std::find(keyAt + 1, m_table.end(), kTemplateSetEnd);
        const std::size_t end = static_cast<std::size_t>(endAt - m_table.begin());
        if (at + 2 < end) {
            set.runMismatchLimit = m_table[at + 1];
            set.rowMismatchLimit = m_table[at + 2];
        }
        std::size_t t = at + 3;
        while (t < end) {
            Template entry{t, 0};
            while (t < end && m_table[t] >= 0) {
                entry.rows += m_table[t] == 0;
                ++t;
            }
            if (t == end)
                break;
            set.templates.push_back(entry);
            ++t;
        }
    }
    m_sets.push_back(std::move(set));
    return m_sets.back();
}

void TextRecog::Configure(WindowId source, int templateSetKey) {
    m_source = source;
    if (!m_sets.empty() && m_sets[m_setIndex].key == templateSetKey)
        return;
    const TemplateSet& set = SetFor(templateSetKey);
    m_setIndex = static_cast<std::size_t>(&set - m_sets.data());
}

char TextRecog::MatchTemplates(std::span<const int> profile) const {
    if (m_sets.empty() || profile.empty() || profile.back() >= 0)
        return '.';
    const TemplateSet& set = m_sets[m_setIndex];
    int glyphRows = 0;
    for (const int value : profile) {
        if (value < 0)
            break;
        glyphRows += value == 0;
    }
    // Every template is walked as the plain comparison does, but given up as soon as its outcome
    // is known: rows stay aligned (each row ends on a 0 in both), so a template with another row
    // count can never end together with the glyph, and the mismatch counts only grow.
    const int* glyph = profile.data();
    for (const Template& candidate : set.templates) {
        if (candidate.rows != glyphRows)
            continue;
        const int* tmpl = m_table.data() + candidate.begin;
        int g = 0, t = 0, runMismatches = 0, rowMismatches = 0;
        for (;;) {
            const int gv = glyph[g];
            const int tv = tmpl[t];
            if (gv < 0 || tv < 0) {
                if (gv < 0 && tv < 0 && runMismatches <= set.runMismatchLimit &&
                    rowMismatches <= set.rowMismatchLimit)
                    return CharacterOf(tv);
                break;
            }
            if (gv == 0 && tv != 0) {
                while (tmpl[t] > 0)
                    ++t;
                if (++rowMismatches > set.rowMismatchLimit)
                    break;
                continue;
            }
            if (tv == 0 && gv != 0) {
                while (glyph[g] > 0)
                    ++g;
                if (++rowMismatches > set.rowMismatchLimit)
                    break;
                continue;
            }
            if ((gv > tv ? gv - tv : tv - gv) > 1 && ++runMismatches > set.runMismatchLimit)
                break;
            ++t;
            ++g;
        }
    }
    return '.';
}

TextRecog::RunProfile TextRecog::MakeRunProfile(const CxImage& thresholded, std::uint32_t background) {
    RunProfile profile;
    AppendRunProfile(thresholded, background, profile);
    return profile;
}

int TextRecog::FindGlyphStart(const CxImage& strip, Rect inclusive, int start, std::uint32_t ink) {
    const Size size = ScanSize(strip, inclusive);
    return GlyphStart(start, size.width, [&](int x) { return ColumnHasInk(strip, x, size.height, ink); });
}

int TextRecog::FindGlyphEnd(const CxImage& strip, Rect inclusive, int start, std::uint32_t ink) {
    const Size size = ScanSize(strip, inclusive);
    return GlyphEnd(start, size.width, [&](int x) { return ColumnHasInk(strip, x, size.height, ink); });
}

char TextRecog::RecogniseGlyph(const Bitmap& glyph, std::uint32_t ink, std::uint32_t background,
                               int tolerance) {
    CxImage image;
    if (!image.CreateFromBitmap(glyph) || ThresholdImage(image, ink, background, tolerance) == 0)
        return '.';
    AppendRunProfile(image, background, m_profile);
    return MatchTemplates(m_profile);
}

void TextRecog::LearnGlyph(const Bitmap& glyph, std::uint32_t ink, std::uint32_t background, int tolerance,
                           const std::string& prefix) {
    CxImage image;
    if (!image.CreateFromBitmap(glyph) || ThresholdImage(image, ink, background, tolerance) == 0)
        return;
    ++m_learnedCount;
    const std::string fileName = prefix + std::to_string(m_learnedCount) + ".bmp";
    const std::uint32_t hash = ImagePixelHash(image);
    if (std::find(m_learnedHashes.begin(), m_learnedHashes.end(), hash) != m_learnedHashes.end()) {
        --m_learnedCount;
        return;
    }
    m_learnedHashes.push_back(hash);
    // The picture is kept as it was captured; a missing folder or a full disk loses the file,
    // and that is counted.
    if (!SaveBitmapFile(glyph, fileName))
        ++m_failedLearningWrites;

    AppendRunProfile(image, background, m_profile);
    std::string profileText = ",";
    for (const int value : m_profile) {
        profileText += std::to_string(value);
        if (value >= 0)
            profileText += ',';
    }
    char head[64];
    std::snprintf(head, sizeof head, "case 0x%x: return 'new lett %d' ; ", hash, m_learnedCount);
    if (!m_debugLog)
        m_debugLog.emplace(Learning().debugLogFile);
    if (!m_debugLog->Write(head + profileText))
        ++m_failedLearningWrites;
}

std::string TextRecog::ReadText(int left, int top, int right, int bottom, std::uint32_t ink,
                                std::uint32_t background, bool learn, int tolerance, int gap, bool crop,
                                int colourTolerance) {
    const Rect strip{left, top, right, bottom};
    // The screen may change between the captures of the strip and of its glyphs.
    if (m_plainReading || m_capture.ReadsScreen(m_source))
        return ReadTextPlain(strip, ink, background, learn, tolerance, gap, crop, colourTolerance);
    return ReadTextOnce(strip, ink, background, learn, tolerance, gap, crop, colourTolerance);
}

std::string TextRecog::ReadTextPlain(Rect stripRect, std::uint32_t ink, std::uint32_t background, bool learn,
                                     int tolerance, int gap, bool crop, int colourTolerance) {
    std::string text;
    const int left = stripRect.left;
    const int top = stripRect.top;
    CxImage strip;
    {
        const std::optional<Bitmap> capture = m_capture.CaptureRect(m_source, stripRect);
        if (!capture || !strip.CreateFromBitmap(*capture))
            return text;
    }
    ThresholdImage(strip, ink, background, tolerance);
    const Size size = ScanSize(strip, stripRect);
    const int height = strip.Height();
    CutGlyphs(
        size.width, height, gap, crop, [&](int x) { return ColumnHasInk(strip, x, size.height, ink); },
        [&](int start, int end, int& first, int& last) {
            Point firstInk;
            Point lastInk;
            if (!FindColourInImage(strip, ink, firstInk, start, 0, end, height - 1, ScanDirection::Down,
                                   /*inclusive=*/false, colourTolerance) ||
                !FindColourInImage(strip, ink, lastInk, start, 0, end, height - 1, ScanDirection::Up,
                                   /*inclusive=*/false, colourTolerance))
                return false;
            first = firstInk.y;
            last = lastInk.y;
            return true;
        },
        [&](const GlyphPlace& place) {
            const Rect glyphRect{left + place.start, top + place.top, left + place.end, top + place.bottom};
            char character = '.';
            if (const std::optional<Bitmap> glyph = m_capture.CaptureRect(m_source, glyphRect)) {
                character = RecogniseGlyph(*glyph, ink, background, tolerance);
                if (character == '.' && learn)
                    LearnGlyph(*glyph, ink, background, tolerance, Learning().prefix);
            }
            text += character;
        });
    return text;
}

std::string TextRecog::ReadTextOnce(Rect stripRect, std::uint32_t ink, std::uint32_t background, bool learn,
                                    int tolerance, int gap, bool crop, int colourTolerance) {
    std::string text;
    // The strip's rows: read in place when the snapshot holds all of it, else from a crop (which
    // pads what lies outside the snapshot).
    const std::uint8_t* firstRow = nullptr;
    std::ptrdiff_t stride = 0;
    int width = 0;
    int height = 0;
    const std::optional<Bitmap>& snapshot = m_capture.WindowSnapshot();
    if (snapshot && snapshot->BitsPerPixel() == 24 && stripRect.left >= 0 && stripRect.top >= 0 &&
        stripRect.left <= stripRect.right && stripRect.top <= stripRect.bottom &&
        stripRect.right < snapshot->Width() && stripRect.bottom < snapshot->Height()) {
        firstRow = snapshot->Row(stripRect.top) + static_cast<std::ptrdiff_t>(stripRect.left) * 3;
        stride = static_cast<std::ptrdiff_t>(snapshot->Stride());
        width = stripRect.right - stripRect.left + 1;
        height = stripRect.bottom - stripRect.top + 1;
    } else {
        if (!m_capture.CaptureRectInto(m_source, stripRect, m_strip) || m_strip.BitsPerPixel() != 24)
            return text;
        firstRow = m_strip.Data();
        stride = static_cast<std::ptrdiff_t>(m_strip.Stride());
        width = m_strip.Width();
        height = m_strip.Height();
    }

    // A glyph is a part of the strip, so its fresh capture would hold the same pixels and
    // threshold the same way: every pixel becomes the ink when it matches, else the background.
    // What that colour is to each test of the plain reading is fixed per outcome.
    enum : std::uint8_t { kMatch = 1, kInkColour = 2, kCropInk = 4, kBackground = 8 };
    const std::uint32_t inkColour = ink & 0x00FFFFFFu;
    const std::uint32_t paperColour = background & 0x00FFFFFFu;
    std::uint8_t flagsOf[2];
    for (int match = 0; match < 2; ++match) {
        const std::uint32_t colour = match ? inkColour : paperColour;
        flagsOf[match] =
            static_cast<std::uint8_t>((match ? kMatch : 0) | (colour == inkColour ? kInkColour : 0) |
                                      (ColourWithin(colour, inkColour, colourTolerance) ? kCropInk : 0) |
                                      (colour == paperColour ? kBackground : 0));
    }
    m_stripFlags.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    m_columnMatches.assign(static_cast<std::size_t>(width), 0);
    const std::uint8_t inkBgr[3] = {static_cast<std::uint8_t>(BlueOf(ink)),
                                    static_cast<std::uint8_t>(GreenOf(ink)),
                                    static_cast<std::uint8_t>(RedOf(ink))};
    const ChannelBoxFilter inkBox = ChannelBoxFilter::Around(inkBgr, tolerance);
    int* columnMatches = m_columnMatches.data();
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = firstRow + y * stride;
        std::uint8_t* flags = m_stripFlags.data() + static_cast<std::size_t>(y) * width;
        std::memset(flags, flagsOf[0], static_cast<std::size_t>(width));
        for (int group = 0; group < width && tolerance >= 0; group += ChannelBoxFilter::kPixels) {
            std::uint64_t matches = inkBox.Group(row, group, width);
            while (matches) {
                const int x = group + __builtin_ctzll(matches) / 3;
                flags[x] = flagsOf[1];
                ++columnMatches[x];
                matches &= matches - 1;
            }
        }
    }
    // A column's flags: those of a match when it holds one, and those of a mismatch unless every
    // pixel matched.
    m_columnFlags.resize(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        m_columnFlags[x] = static_cast<std::uint8_t>((m_columnMatches[x] > 0 ? flagsOf[1] : 0) |
                                                     (m_columnMatches[x] < height ? flagsOf[0] : 0));
    const auto flagAt = [&](int x, int y) { return m_stripFlags[static_cast<std::size_t>(y) * width + x]; };
    const auto columnHasInk = [&](int x) { return (m_columnFlags[x] & kInkColour) != 0; };
    // Does the row hold crop ink between the columns from and to (exclusive)?
    const auto rowHasCropInk = [&](int y, int from, int to) {
        for (int x = from; x < to; ++x)
            if (flagAt(x, y) & kCropInk)
                return true;
        return false;
    };

    CutGlyphs(
        width, height, gap, crop, columnHasInk,
        [&](int start, int end, int& first, int& last) {
            first = 0;
            while (first < height - 1 && !rowHasCropInk(first, start, end))
                ++first;
            if (first >= height - 1)
                return false;
            last = height - 2;
            while (!rowHasCropInk(last, start, end))
                --last;
            return true;
        },
        [&](const GlyphPlace& place) {
            char character = '.';
            bool inked = false;
            for (int y = place.top; y <= place.bottom && !inked; ++y)
                for (int x = place.start; x <= place.end && !inked; ++x)
                    inked = (flagAt(x, y) & kMatch) != 0;
            if (inked) {
                const int glyphWidth = place.end - place.start + 1;
                m_profile.resize(static_cast<std::size_t>(place.bottom - place.top + 1) * (glyphWidth + 1) +
                                 1);
                int* runs = m_profile.data();
                for (int y = place.top; y <= place.bottom; ++y) {
                    const std::uint8_t* flags =
                        m_stripFlags.data() + static_cast<std::size_t>(y) * width + place.start;
                    runs = AppendRowRuns(
                        glyphWidth, [&](int x) { return (flags[x] & kBackground) != 0; }, runs);
                }
                *runs++ = -1;
                m_profile.resize(static_cast<std::size_t>(runs - m_profile.data()));
                character = MatchTemplates(m_profile);
            }
            if (character == '.' && learn) {
                const Rect glyphRect{stripRect.left + place.start, stripRect.top + place.top,
                                     stripRect.left + place.end, stripRect.top + place.bottom};
                if (const std::optional<Bitmap> glyph = m_capture.CaptureRect(m_source, glyphRect))
                    LearnGlyph(*glyph, ink, background, tolerance, Learning().prefix);
            }
            text += character;
        });
    return text;
}

int TextRecog::ParseNumber(std::string_view text) {
    long long value = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            value = std::min<long long>(value * 10 + (c - '0'), INT_MAX);
    }
    if (!text.empty() && text.front() == '-')
        value = -value;
    return static_cast<int>(value);
}

std::string TextRecog::LearningPrefixFor(std::string_view programPath) {
    const std::size_t cut = programPath.rfind('R');
    const std::string_view folder =
        cut == std::string_view::npos ? std::string_view() : programPath.substr(0, cut);
    return std::string(folder) + "unknown/new_lett_";
}

}  // namespace vexmora
