#include "widgets/BitmapImage.h"

namespace vexmora {

QImage ToQImage(const Bitmap& bitmap) {
    if (bitmap.Empty())
        return {};
    if (bitmap.BitsPerPixel() == 24) {
        // Blue, green, red bytes per pixel: exactly Qt's BGR888 layout, rows already padded.
        const QImage view(bitmap.Data(), bitmap.Width(), bitmap.Height(),
                          static_cast<qsizetype>(bitmap.Stride()), QImage::Format_BGR888);
        return view.convertToFormat(QImage::Format_RGB32);
    }
    QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_RGB32);
    for (int y = 0; y < bitmap.Height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < bitmap.Width(); ++x) {
            const std::uint32_t colour = bitmap.Pixel(x, y);
            row[x] = qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour));
        }
    }
    return image;
}

}  // namespace vexmora
