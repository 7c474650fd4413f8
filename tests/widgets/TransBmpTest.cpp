#include <gtest/gtest.h>

#include <QPainter>

#include "WidgetTestSupport.h"
#include "widgets/BitmapImage.h"
#include "widgets/CTransBmp.h"

namespace vexmora {
namespace {

// A destination with a different colour in every pixel, so any change shows.
QImage Destination(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 11 % 256, (x + y) * 3 % 256));
    return image;
}

QImage Filled(int width, int height, QRgb colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QImage DrawOnto(const QImage& destination, const CTransBmp& picture, QRect where, bool stretch) {
    QImage result = destination;
    QPainter painter(&result);
    if (stretch)
        picture.StretchDraw(painter, where.x(), where.y(), where.width(), where.height());
    else
        picture.Draw(painter, where.x(), where.y());
    painter.end();
    return result;
}

TEST(TransBmp, Draw_PureWhiteIsTransparentAndNothingElse) {
    const QImage destination = Destination(20, 20);
    EXPECT_EQ(DrawOnto(destination, CTransBmp(Filled(8, 8, qRgb(255, 255, 255))), QRect(3, 4, 8, 8), false),
              destination);

    QImage picture = Filled(4, 3, qRgb(255, 255, 255));
    picture.setPixel(0, 0, qRgb(254, 255, 255));
    picture.setPixel(1, 1, qRgb(255, 255, 254));
    picture.setPixel(3, 2, qRgb(0, 0, 0));
    const QImage result = DrawOnto(destination, CTransBmp(picture), QRect(5, 6, 4, 3), false);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            const bool inside = x >= 5 && x < 9 && y >= 6 && y < 9;
            const QRgb source = inside ? picture.pixel(x - 5, y - 6) : 0;
            const QRgb expected = inside && source != qRgb(255, 255, 255) ? source : destination.pixel(x, y);
            ASSERT_EQ(result.pixel(x, y), expected) << x << "," << y;
        }
    }
}

TEST(TransBmp, StretchDraw_ScalesPictureAndMaskTogether) {
    // A red centre on white, stretched three times: the centre lands red, the white border stays
    // transparent, and nothing is drawn outside the target rectangle.
    QImage picture = Filled(3, 3, qRgb(255, 255, 255));
    picture.setPixel(1, 1, qRgb(200, 0, 0));
    const QImage destination = Destination(30, 30);
    const QImage result = DrawOnto(destination, CTransBmp(picture), QRect(6, 6, 9, 9), true);
    EXPECT_TRUE(test::Near(result.pixel(10, 10), 200, 0, 0, 2));  // smoothing may round
    for (const QPoint corner : {QPoint(6, 6), QPoint(14, 6), QPoint(6, 14), QPoint(14, 14), QPoint(5, 10),
                                QPoint(15, 10), QPoint(20, 20)})
        EXPECT_EQ(result.pixel(corner), destination.pixel(corner)) << corner.x() << "," << corner.y();
}

TEST(TransBmp, EmptyPictureDrawsNothing) {
    const QImage destination = Destination(10, 10);
    const CTransBmp empty;
    EXPECT_TRUE(empty.Empty());
    EXPECT_EQ(DrawOnto(destination, empty, QRect(0, 0, 10, 10), false), destination);
    EXPECT_EQ(DrawOnto(destination, empty, QRect(0, 0, 10, 10), true), destination);
    EXPECT_TRUE(CTransBmp::FromResource(99999).Empty());
    EXPECT_EQ(CTransBmp::FromResource(158).Size(), QSize(23, 23));
}

TEST(BitmapImage, ToQImage_KeepsEveryDepthsColours) {
    for (const int bits : {24, 32, 8}) {
        auto bitmap = Bitmap::Create(5, 3, bits);
        ASSERT_TRUE(bitmap);
        if (bits == 8) {
            bitmap->ColourTable()[1] = 0x00102030;  // RGBQUAD: blue 0x30, green 0x20, red 0x10
            bitmap->Row(2)[4] = 1;
        } else {
            bitmap->SetPixel(4, 2, Rgb(0x10, 0x20, 0x30));
            bitmap->SetPixel(0, 0, Rgb(255, 255, 255));
        }
        const QImage image = ToQImage(*bitmap);
        ASSERT_EQ(image.size(), QSize(5, 3)) << bits;
        EXPECT_EQ(image.pixel(4, 2), qRgb(0x10, 0x20, 0x30)) << bits;
        EXPECT_EQ(image.pixel(1, 1), qRgb(0, 0, 0)) << bits;
        if (bits != 8) {
            EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255)) << bits;
        }
    }
    EXPECT_TRUE(ToQImage(*Bitmap::Create(0, 0, 24)).isNull());
}

}  // namespace
}  // namespace vexmora
