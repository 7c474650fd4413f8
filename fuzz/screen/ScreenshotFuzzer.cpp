// Feeds arbitrary bytes to the screenshot reader (PNG through libpng, BMP through our reader).
// Checks that whatever it returns is a 24-bit image within the pixel limit, here 4 million pixels
// so that a run stays within the fuzzer's memory limit (the program's limit is 8K screens).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "recog/Screenshot.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vexmora;
    constexpr std::uint64_t kMaxPixels = 4u << 20;
    std::string error;
    const std::optional<Bitmap> image =
        DecodeScreenshot(std::span<const std::uint8_t>(data, size), error, kMaxPixels);
    if (image) {
        const auto pixels =
            static_cast<std::uint64_t>(image->Width()) * static_cast<std::uint64_t>(image->Height());
        if (image->BitsPerPixel() != 24 || pixels == 0 || pixels > kMaxPixels)
            std::abort();
        // Touch the last pixel, so that a short allocation shows under the address sanitizer.
        (void)image->Pixel(image->Width() - 1, image->Height() - 1);
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}
