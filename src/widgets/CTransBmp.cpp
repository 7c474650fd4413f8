#include "widgets/CTransBmp.h"

#include <QPainter>

#include "widgets/BitmapImage.h"
#include "widgets/ResourceImages.h"

namespace vexmora {

CTransBmp::CTransBmp(const QImage& picture) {
    if (picture.isNull())
        return;
    // The mask is made once here instead of at every draw: alpha 0 exactly where the picture is
    // pure white, fully opaque everywhere else.
    m_masked = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < m_masked.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(m_masked.scanLine(y));
        for (int x = 0; x < m_masked.width(); ++x)
            row[x] = (row[x] & 0xFFFFFFu) == 0xFFFFFFu ? 0u : (row[x] | 0xFF000000u);
    }
    m_masked = m_masked.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

CTransBmp CTransBmp::FromResource(int number) {
    return CTransBmp(LoadBitmapResource(number));
}

CTransBmp CTransBmp::FromBitmap(const Bitmap& bitmap) {
    return CTransBmp(ToQImage(bitmap));
}

void CTransBmp::Draw(QPainter& painter, int x, int y) const {
    if (Empty())
        return;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(QPoint(x, y), m_masked);
    painter.restore();
}

void CTransBmp::StretchDraw(QPainter& painter, int x, int y, int width, int height) const {
    if (Empty() || width <= 0 || height <= 0)
        return;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRect(x, y, width, height), m_masked);
    painter.restore();
}

}  // namespace vexmora
