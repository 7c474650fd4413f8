#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Bitmap.h"
#include "platform/Geometry.h"
#include "recog/CxImage.h"

namespace vexmora {

// Which way FindColourInRect walks the rows: Down finds the topmost row holding the colour,
// Up the bottommost; either way the leftmost matching pixel of that row.
enum class ScanDirection { Down, Up };

// The bitmap reduced to two colours: pixels whose blue, green and red each lie within tolerance
// (inclusive) of colour become exactly colour, all others exactly background (0x00BBGGRR).
// out receives the new bitmap (nothing when the source cannot be converted); true when at least
// one pixel matched.
bool ThresholdBitmap(const Bitmap& source, std::uint32_t colour, std::uint32_t background, int tolerance,
                     std::optional<Bitmap>& out);

// The first pixel of a colour in the rectangle (left, top)-(right, bottom) of a bitmap, in its
// coordinates (y = 0 is the top row). Right and bottom are exclusive unless inclusive is set; the
// rectangle is clipped to the bitmap. A 24-bit pixel matches within colourTolerance per channel, a
// paletted one only exactly. false with point untouched when left or top lies beyond the bitmap;
// otherwise point is (-1, -1) until a match is stored.
bool FindColourInRect(const Bitmap& bitmap, std::uint32_t colour, Point& point, int left, int top, int right,
                      int bottom, ScanDirection direction, bool inclusive, int colourTolerance);

// A 32-bit hash of the pixel bytes of a 24-bit bitmap, top row first, padding excluded; a
// paletted bitmap hashes to 0xFFFFFFFF. Always true.
bool BitmapPixelHash(const Bitmap& bitmap, std::uint32_t& hash);

// Writes the bitmap as a BMP file; false when it cannot be written.
bool SaveBitmapFile(const Bitmap& bitmap, const std::string& fileName);

// The same operations on an image already in memory, so that a reader that examines one image
// several times converts it once.

// Thresholds the image in place; the number of matching pixels.
long ThresholdImage(CxImage& image, std::uint32_t colour, std::uint32_t background, int tolerance);
// FindColourInRect on an image.
bool FindColourInImage(const CxImage& image, std::uint32_t colour, Point& point, int left, int top, int right,
                       int bottom, ScanDirection direction, bool inclusive, int colourTolerance);
// BitmapPixelHash of an image.
std::uint32_t ImagePixelHash(const CxImage& image);

}  // namespace vexmora
