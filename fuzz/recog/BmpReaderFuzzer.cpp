// Random bytes as a BMP file: the reader must refuse or decode them without reading outside
// the buffer, and whatever it decodes must pass through the image buffer cleanly.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "recog/BitmapUtilities.h"
#include "recog/BmpReader.h"
#include "recog/CxImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vexmora;
    const std::optional<Bitmap> bitmap = DecodeBmp(std::span(data, size));
    if (!bitmap)
        return 0;
    CxImage image;
    if (image.CreateFromBitmap(*bitmap))
        image.ToBitmap();
    std::uint32_t hash = 0;
    BitmapPixelHash(*bitmap, hash);
    std::optional<Bitmap> thresholded;
    ThresholdBitmap(*bitmap, 0x000000, 0xFFFFFF, 40, thresholded);
    return 0;
}
