// Random pictures, rectangles, options and template tables through TextRecog::ReadText: no
// crash, no read outside a buffer, and an answer of one character per glyph at most.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "recog/LetterTemplates.h"
#include "recog/TextRecog.h"
#include "recog/WindowCapture.h"

namespace {

// Reads the fuzzer's bytes as a stream of small values, zeros once they run out.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    std::uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    int Range(int low, int high) {
        return low + static_cast<int>(Byte() % static_cast<unsigned>(high - low + 1));
    }
    std::size_t Left() const { return m_size - m_at; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vexmora;
    Input in(data, size);
    const int depths[] = {1, 4, 8, 24, 32};
    const int width = in.Range(0, 40);
    const int height = in.Range(0, 40);
    std::optional<Bitmap> picture = Bitmap::Create(width, height, depths[in.Range(0, 4)]);
    if (!picture)
        return 0;
    // Mostly black and white, so that glyphs appear, with some other values mixed in.
    for (std::size_t i = 0; i < picture->ByteSize(); ++i) {
        const std::uint8_t b = in.Byte();
        picture->Data()[i] = b < 96 ? 0x00 : b < 224 ? 0xFF : b;
    }
    for (std::uint32_t& entry : picture->ColourTable())
        entry = in.Byte() & 1 ? 0x00FFFFFF : 0;

    const Rect rect{in.Range(-8, 40), in.Range(-8, 40), in.Range(-8, 48), in.Range(-8, 48)};
    const int tolerance = in.Range(-1, 255);
    const int gap = in.Range(-4, 4);
    const bool crop = in.Byte() & 1;
    const int colourTolerance = in.Range(0, 40);
    const int keyChoice = in.Range(0, 4);

    // Either the real table or one made of the remaining bytes, small runs, zeros, codes, keys
    // and set ends in any order.
    std::vector<int> table;
    if (keyChoice == 4) {
        while (in.Left() > 0) {
            const std::uint8_t b = in.Byte();
            table.push_back(b < 150   ? b % 8
                            : b < 200 ? -static_cast<int>('a' + b % 26)
                            : b < 230 ? 3001
                                      : 2000);
        }
    }
    const std::span<const int> templates = keyChoice == 4 ? std::span<const int>(table) : LetterTemplates();
    const int keys[] = {kTemplateSetDigits, kTemplateSetTokens, kTemplateSetTileLetters, 77, 3001};

    WindowCapture capture;
    capture.SetWindowSnapshot(std::move(picture));
    TextRecog recog(capture, LearningOutput{}, templates);
    recog.Configure(42, keys[keyChoice]);
    const std::string text = recog.ReadText(rect.left, rect.top, rect.right, rect.bottom, 0x000000, 0xFFFFFF,
                                            false, tolerance, gap, crop, colourTolerance);
    if (text.size() > static_cast<std::size_t>(width))
        std::abort();
    return 0;
}
