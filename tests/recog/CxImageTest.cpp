#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "recog/CxIOFile.h"
#include "recog/CxImage.h"
#include "recog/TestImages.h"

namespace vexmora {
namespace {

std::uint32_t Get32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

// A file that keeps what is written to it, or refuses after a number of writes.
class MemoryFile : public CxFile {
public:
    explicit MemoryFile(int writesAllowed = 1000) : m_writesAllowed(writesAllowed) {}
    std::vector<std::uint8_t> bytes;

    bool Close() override { return true; }
    std::size_t Read(void*, std::size_t, std::size_t) override { return 0; }
    std::size_t Write(const void* buffer, std::size_t size, std::size_t count) override {
        if (m_writesAllowed-- <= 0)
            return 0;
        const auto* p = static_cast<const std::uint8_t*>(buffer);
        bytes.insert(bytes.end(), p, p + size * count);
        return count;
    }
    bool Seek(long, int) override { return false; }
    long Tell() override { return static_cast<long>(bytes.size()); }
    long Size() override { return static_cast<long>(bytes.size()); }
    bool Flush() override { return true; }
    bool Eof() override { return true; }
    long Error() override { return 0; }
    long GetC() override { return -1; }

private:
    int m_writesAllowed;
};

TEST(CxImage, Create_DepthStrideAndImageSize) {
    struct Case {
        unsigned width, height, bitsAsked;
        int bits, stride, colours;
    };
    const Case cases[] = {
        {3, 2, 24, 24, 12, 0}, {33, 1, 1, 1, 8, 2},   {1, 1, 0, 1, 4, 2},   {3, 1, 2, 4, 4, 16},
        {9, 1, 4, 4, 8, 16},   {5, 1, 5, 8, 8, 256},  {5, 1, 8, 8, 8, 256}, {3, 1, 16, 24, 12, 0},
        {3, 1, 32, 24, 12, 0}, {4, 3, 24, 24, 12, 0},
    };
    for (const Case& c : cases) {
        CxImage image;
        std::uint8_t* block = image.Create(c.width, c.height, c.bitsAsked, kImageTypePlain);
        ASSERT_NE(block, nullptr) << c.width << "x" << c.bitsAsked;
        EXPECT_EQ(image.RowStride(), c.stride) << c.width << "x" << c.bitsAsked;
        EXPECT_EQ(image.IsPaletted(), c.colours != 0);
        // The block starts with the header: size, width, height, planes, depth, image size, colours.
        EXPECT_EQ(Get32({block, block + 40}, 0), 40u);
        EXPECT_EQ(Get32({block, block + 40}, 4), c.width);
        EXPECT_EQ(Get32({block, block + 40}, 8), c.height);
        EXPECT_EQ(block[14], c.bits);
        EXPECT_EQ(Get32({block, block + 40}, 20), static_cast<std::uint32_t>(c.stride) * c.height);
        EXPECT_EQ(Get32({block, block + 40}, 24), 3780u);
        EXPECT_EQ(Get32({block, block + 40}, 32), static_cast<std::uint32_t>(c.colours));
        EXPECT_EQ(image.Bits(0), block + 40 + 4 * c.colours);
    }
}

TEST(CxImage, Create_RefusesZeroAndOversizedWithTheirTexts) {
    struct Case {
        unsigned width, height, bits;
        const char* text;
    };
    const Case cases[] = {
        {0, 5, 24, "CxImage::Create : width and height must be greater than zero"},
        {5, 0, 24, "CxImage::Create : width and height must be greater than zero"},
        // Byte counts that would wrap in 32 bits, or exceed the cap, are refused, not allocated.
        {0x40000000u, 0x40000000u, 24, "CxImage::Create can't allocate memory"},
        {0xFFFFFFFFu, 1, 24, "CxImage::Create can't allocate memory"},
        {0xFFFFFFFFu, 0xFFFFFFFFu, 1, "CxImage::Create can't allocate memory"},
        {20000, 20000, 24, "CxImage::Create can't allocate memory"},
    };
    for (const Case& c : cases) {
        CxImage image;
        image.Create(2, 2, 24, kImageTypePlain);
        EXPECT_EQ(image.Create(c.width, c.height, c.bits, kImageTypePlain), nullptr);
        EXPECT_EQ(image.LastErrorText(), c.text);
        // A failed create leaves the image empty.
        EXPECT_EQ(image.Bits(), nullptr);
        EXPECT_FALSE(image.ToBitmap());
    }
}

TEST(CxImage, Bits_CountsStoredRowsFromTheBottom) {
    CxImage image;
    image.Create(2, 3, 24, kImageTypePlain);
    EXPECT_EQ(image.Bits(1), image.Bits(0) + image.RowStride());
    EXPECT_EQ(image.Bits(2), image.Bits(0) + 2 * image.RowStride());
    EXPECT_EQ(image.Bits(3), nullptr);
    EXPECT_EQ(image.Bits(-1), nullptr);
    CxImage empty;
    EXPECT_EQ(empty.Bits(0), nullptr);
}

TEST(CxImage, CreateFromBitmap_StoresBottomRowFirst) {
    Bitmap bitmap = testing::FilledBitmap(2, 2, 0x000000);
    bitmap.SetPixel(0, 0, Rgb(1, 2, 3));  // top left
    bitmap.SetPixel(1, 1, Rgb(7, 8, 9));  // bottom right
    CxImage image;
    ASSERT_TRUE(image.CreateFromBitmap(bitmap));
    EXPECT_EQ(image.PixelColor(0, 1), 0x00010203u);  // RGBQUAD: red in bits 16-23
    EXPECT_EQ(image.PixelColor(1, 0), 0x00070809u);
    EXPECT_EQ(image.Bits(1)[2], 1);  // the top row, red byte
    // Outside the image reads pixel (0, 0), the bottom-left one.
    image.SetPixelColor(0, 0, Rgb(40, 50, 60));
    EXPECT_EQ(image.PixelColor(5, 5), 0x0028323Cu);
    EXPECT_EQ(image.PixelColor(-1, 0), 0x0028323Cu);

    CxImage empty;
    EXPECT_EQ(empty.PixelColor(0, 0), 0u);
}

TEST(CxImage, CreateFromBitmap_ConvertsDepthsAndRefusesBrokenTables) {
    Bitmap wide = testing::FilledBitmap(3, 1, Rgb(9, 8, 7), 32);
    CxImage image;
    ASSERT_TRUE(image.CreateFromBitmap(wide));
    EXPECT_FALSE(image.IsPaletted());
    EXPECT_EQ(image.RowStride(), 12);
    EXPECT_EQ(image.PixelColor(2, 0), 0x00090807u);

    Bitmap paletted = *Bitmap::Create(3, 1, 4);
    paletted.ColourTable()[2] = 0x00AABBCC;
    paletted.Row(0)[0] = 0x02;  // pixel 1 has index 2
    ASSERT_TRUE(image.CreateFromBitmap(paletted));
    EXPECT_TRUE(image.IsPaletted());
    EXPECT_EQ(image.PixelColor(1, 0), 0x00AABBCCu);
    EXPECT_EQ(image.PixelColor(0, 0), 0u);

    paletted.ColourTable().resize(3);
    EXPECT_FALSE(image.CreateFromBitmap(paletted));
    EXPECT_EQ(image.LastErrorText(), "GetDIBits failed");
    EXPECT_EQ(image.Bits(), nullptr);

    EXPECT_FALSE(image.CreateFromBitmap(*Bitmap::Create(0, 3, 24)));
    EXPECT_EQ(image.LastErrorText(), "CxImage::Create : width and height must be greater than zero");
}

TEST(CxImage, SetPixelColor_PalettedWritesTheNearestEntry) {
    CxImage image;
    image.Create(9, 2, 1, kImageTypePlain);
    Bitmap table = *Bitmap::Create(9, 2, 1);
    table.ColourTable()[0] = 0x00000000;
    table.ColourTable()[1] = 0x00FFFFFF;
    ASSERT_TRUE(image.CreateFromBitmap(table));
    image.SetPixelColor(8, 1, Rgb(200, 210, 220));  // nearer white
    image.SetPixelColor(3, 1, Rgb(20, 10, 0));      // nearer black
    image.SetPixelColor(9, 1, Rgb(255, 255, 255));  // outside: ignored
    EXPECT_EQ(image.PixelColor(8, 1), 0x00FFFFFFu);
    EXPECT_EQ(image.PixelColor(3, 1), 0u);
    EXPECT_EQ(image.Bits(1)[1], 0x80);  // pixel 8 is the high bit of the second byte
    EXPECT_EQ(image.Bits(1)[0], 0x00);
}

TEST(CxImage, NearestPaletteIndex_FirstNearestEntryWins) {
    Bitmap source = *Bitmap::Create(1, 1, 4);
    auto& table = source.ColourTable();
    table[3] = 0x00646464;  // (100, 100, 100)
    table[5] = 0x00646464;  // the same colour later: the first wins
    table[7] = 0x00FF0000;  // pure red as RGBQUAD
    CxImage image;
    ASSERT_TRUE(image.CreateFromBitmap(source));
    EXPECT_EQ(image.NearestPaletteIndex(0x00656565), 3);
    EXPECT_EQ(image.NearestPaletteIndex(0x00F00000), 7);
    EXPECT_EQ(image.NearestPaletteIndex(0x00646464), 3);
    // A 24-bit image has no table.
    CxImage trueColour;
    trueColour.Create(1, 1, 24, kImageTypePlain);
    EXPECT_EQ(trueColour.NearestPaletteIndex(0x00646464), 0);
}

TEST(CxImage, NearestPaletteIndex_CacheDoesNotOutliveTheTable) {
    Bitmap first = *Bitmap::Create(1, 1, 1);
    first.ColourTable()[1] = 0x00FFFFFF;
    Bitmap second = *Bitmap::Create(1, 1, 1);
    second.ColourTable()[0] = 0x00FFFFFF;
    CxImage image;
    ASSERT_TRUE(image.CreateFromBitmap(first));
    EXPECT_EQ(image.NearestPaletteIndex(0x00FFFFFF), 1);
    EXPECT_EQ(image.NearestPaletteIndex(0x00FFFFFF), 1);
    ASSERT_TRUE(image.CreateFromBitmap(second));
    EXPECT_EQ(image.NearestPaletteIndex(0x00FFFFFF), 0);
}

TEST(CxImage, ToBitmap_GivesTheSamePicture) {
    for (const int bits : {1, 4, 8, 24}) {
        Bitmap source = *Bitmap::Create(5, 3, bits);
        for (std::size_t i = 0; i < source.ByteSize(); ++i)
            source.Data()[i] = static_cast<std::uint8_t>(i * 37 + 11);
        for (std::size_t i = 0; i < source.ColourTable().size(); ++i)
            source.ColourTable()[i] = static_cast<std::uint32_t>(i * 0x010203) & 0x00FFFFFFu;
        CxImage image;
        ASSERT_TRUE(image.CreateFromBitmap(source));
        const auto back = image.ToBitmap();
        ASSERT_TRUE(back);
        EXPECT_EQ(back->BitsPerPixel(), bits);
        EXPECT_EQ(0, std::memcmp(back->Data(), source.Data(), source.ByteSize())) << bits;
        EXPECT_EQ(back->ColourTable(), source.ColourTable()) << bits;
    }
}

TEST(CxImage, Encode_WritesTheBmpLayout) {
    Bitmap source = testing::FilledBitmap(3, 2, Rgb(0x11, 0x22, 0x33));
    source.SetPixel(0, 0, Rgb(0xAA, 0xBB, 0xCC));
    CxImage image;
    ASSERT_TRUE(image.CreateFromBitmap(source));
    MemoryFile file;
    ASSERT_TRUE(image.Encode(&file, kImageTypeBmp));
    const auto& bytes = file.bytes;
    ASSERT_EQ(bytes.size(), 78u);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(Get32(bytes, 2), 78u);
    EXPECT_EQ(Get32(bytes, 6), 0u);
    EXPECT_EQ(Get32(bytes, 10), 54u);
    EXPECT_EQ(Get32(bytes, 14), 40u);
    EXPECT_EQ(Get32(bytes, 34), 24u);    // image size
    EXPECT_EQ(Get32(bytes, 38), 3780u);  // pixels per metre
    EXPECT_EQ(Get32(bytes, 42), 3780u);
    EXPECT_EQ(Get32(bytes, 50), 0u);  // colours important
    // The bottom row comes first: the top-left pixel starts the second stored row.
    EXPECT_EQ(bytes[54], 0x33);
    EXPECT_EQ(bytes[54 + 12], 0xCC);
    EXPECT_EQ(bytes[54 + 12 + 2], 0xAA);
    EXPECT_EQ(bytes[54 + 9], 0);  // row padding

    Bitmap paletted = *Bitmap::Create(3, 1, 8);
    paletted.ColourTable()[1] = 0x00102030;
    CxImage palettedImage;
    ASSERT_TRUE(palettedImage.CreateFromBitmap(paletted));
    MemoryFile palettedFile;
    ASSERT_TRUE(palettedImage.Encode(&palettedFile, kImageTypeBmp));
    EXPECT_EQ(palettedFile.bytes.size(), 14u + 40 + 256 * 4 + 4);
    EXPECT_EQ(Get32(palettedFile.bytes, 10), 14u + 40 + 256 * 4);
    EXPECT_EQ(Get32(palettedFile.bytes, 54 + 4), 0x00102030u);
}

TEST(CxImage, Encode_FailuresLeaveTheirText) {
    CxImage image;
    MemoryFile file;
    EXPECT_FALSE(image.Encode(&file, kImageTypeBmp));
    EXPECT_EQ(image.LastErrorText(), "null image!!!");
    image.Create(1, 1, 24, kImageTypePlain);
    EXPECT_FALSE(image.Encode(nullptr, kImageTypeBmp));
    EXPECT_EQ(image.LastErrorText(), "null file handler");
    EXPECT_FALSE(image.Encode(&file, 2));
    EXPECT_EQ(image.LastErrorText(), "Encode: Unknown format");
    MemoryFile full(1);  // takes the file header, refuses the rest
    EXPECT_FALSE(image.Encode(&full, kImageTypeBmp));
    EXPECT_EQ(image.LastErrorText(), "Encode: write failed");
}

TEST(CxImage, View_NeverFreesOrRecreatesTheBlock) {
    CxImage image;
    image.Create(2, 2, 24, kImageTypePlain);
    image.SetPixelColor(1, 1, Rgb(5, 6, 7));
    {
        CxImageBMP view(image);
        EXPECT_FALSE(view.Destroy());
        EXPECT_EQ(view.Create(4, 4, 24, kImageTypePlain), nullptr);
        EXPECT_FALSE(view.CreateFromBitmap(testing::FilledBitmap(1, 1, 0)));
        EXPECT_EQ(view.Bits(0), image.Bits(0));
    }
    EXPECT_EQ(image.PixelColor(1, 1), 0x00050607u);
}

TEST(CxImage, Save_WritesAFileOrFailsWithoutOne) {
    const std::filesystem::path folder = std::filesystem::path(VEXMORA_TEST_OUTPUT) / "cximage";
    std::filesystem::create_directories(folder);
    CxImage image;
    image.Create(3, 2, 24, kImageTypePlain);
    std::memset(image.Bits(0), 0, 24);
    const auto saved = folder / "saved.bmp";
    ASSERT_TRUE(image.Save(saved.string(), kImageTypeBmp));
    EXPECT_EQ(std::filesystem::file_size(saved), 78u);

    EXPECT_FALSE(image.Save((folder / "missing" / "x.bmp").string(), kImageTypeBmp));
    EXPECT_EQ(image.LastErrorText(), "");
    const auto wrongType = folder / "wrong-type.bmp";
    EXPECT_FALSE(image.Save(wrongType.string(), 0));
    EXPECT_FALSE(std::filesystem::exists(wrongType));  // no empty file left behind
}

TEST(CxIOFile, WithoutAStreamEveryCallHasItsAnswer) {
    CxIOFile file;
    char buffer[4] = {};
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(file.Read(buffer, 1, 4), 0u);
    EXPECT_EQ(file.Write(buffer, 1, 4), 0u);
    EXPECT_FALSE(file.Seek(0, SEEK_SET));
    EXPECT_EQ(file.Tell(), -1);
    EXPECT_EQ(file.Size(), -1);
    EXPECT_FALSE(file.Flush());
    EXPECT_TRUE(file.Eof());
    EXPECT_EQ(file.Error(), -1);
    EXPECT_FALSE(file.PutC('x'));
    EXPECT_EQ(file.GetC(), -1);
}

TEST(CxIOFile, OverAStreamMapsToStandardIo) {
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    {
        CxIOFile file(stream, /*ownsStream=*/false);
        EXPECT_EQ(file.Write("abc", 1, 3), 3u);
        EXPECT_TRUE(file.PutC('d'));
        EXPECT_TRUE(file.Flush());
        EXPECT_EQ(file.Size(), 4);
        EXPECT_EQ(file.Tell(), 4);
        EXPECT_TRUE(file.Seek(1, SEEK_SET));
        EXPECT_EQ(file.GetC(), 'b');
        char rest[4] = {};
        EXPECT_EQ(file.Read(rest, 1, 4), 2u);
        EXPECT_TRUE(file.Eof());
        EXPECT_EQ(file.Error(), 0);
    }
    // Not owned: still open after the wrapper is gone.
    EXPECT_EQ(std::fseek(stream, 0, SEEK_SET), 0);
    EXPECT_EQ(std::fgetc(stream), 'a');
    CxIOFile owner(stream, /*ownsStream=*/true);
    EXPECT_TRUE(owner.Close());
    EXPECT_EQ(owner.Tell(), -1);
}

}  // namespace
}  // namespace vexmora
