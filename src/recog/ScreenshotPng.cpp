// PNG screenshots through libpng.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "recog/PngDecoder.h"

namespace vexmora {
namespace {

// No chunk this reads needs more: the image data is read piece by piece.
constexpr png_alloc_size_t kMaxPngChunkBytes = 1 << 20;
// The ancillary chunks libpng knows, five bytes each (name and NUL), as its chunk lists take them.
constexpr png_byte kAncillaryChunks[] =
    "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0sBIT\0"
    "sCAL\0sPLT\0sRGB\0tEXt\0tIME\0tRNS\0zTXt";

// libpng reports errors by a long jump back into the function that called setjmp; only the two
// functions below call it, and neither holds an object with a destructor across the jump.
struct PngSource {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
    char error[128] = "damaged PNG";
};

void ReadPngBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (count > source->bytes.size() - source->at)
        png_error(png, "truncated PNG");
    std::memcpy(out, source->bytes.data() + source->at, count);
    source->at += count;
}

void RecordPngError(png_structp png, png_const_charp message) {
    auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
    std::snprintf(source->error, sizeof source->error, "damaged PNG (%s)", message);
    png_longjmp(png, 1);
}

void IgnorePngWarning(png_structp, png_const_charp) {}

// Reads the header and sets up the reading of 8-bit blue, green, red rows whatever the file's
// colour type and depth; the image's size in width and height, and the passes over its rows.
bool ReadPngHeader(png_structp png, png_infop info, png_uint_32& width, png_uint_32& height, int& passes) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    png_set_expand(png);  // palette to RGB, 1/2/4-bit grey to 8 bits, transparency to alpha
    png_set_strip_16(png);
    png_set_strip_alpha(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return png_get_rowbytes(png, info) == png_size_t{width} * 3;
}

// Decodes every row into the bitmap; an interlaced image is read in its seven passes over the
// same rows.
bool ReadPngRows(png_structp png, int passes, Bitmap& bitmap) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < bitmap.Height(); ++y)
            png_read_row(png, bitmap.Row(y), nullptr);
    // What follows the image data is never needed, so it is not read.
    return true;
}

}  // namespace

std::optional<Bitmap> DecodePng(std::span<const std::uint8_t> bytes, std::string& error,
                                std::uint64_t maxPixels) {
    PngSource source{bytes};
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, RecordPngError, IgnorePngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "out of memory";
        return std::nullopt;
    }
    png_set_read_fn(png, &source, ReadPngBytes);
    png_set_user_limits(png, Bitmap::kMaxSide, Bitmap::kMaxSide);
    png_set_chunk_malloc_max(png, kMaxPngChunkBytes);
    // Only the pixels count: every ancillary chunk is skipped unread, so that none can ask for
    // memory (a compressed profile or text may claim gigabytes). Alpha is dropped anyway, so
    // transparency goes too.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kAncillaryChunks,
                                static_cast<int>(sizeof kAncillaryChunks / 5));
    std::optional<Bitmap> bitmap;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int passes = 1;
    if (!ReadPngHeader(png, info, width, height, passes)) {
        error = source.error;
    } else if (std::uint64_t{width} * height > maxPixels) {
        error = "PNG of " + std::to_string(width) + "x" + std::to_string(height) + " pixels is too large";
    } else {
        bitmap = Bitmap::Create(static_cast<int>(width), static_cast<int>(height), 24);
        if (!bitmap) {
            error = "PNG size out of range";
        } else if (!ReadPngRows(png, passes, *bitmap)) {
            error = source.error;
            bitmap.reset();
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return bitmap;
}

}  // namespace vexmora
