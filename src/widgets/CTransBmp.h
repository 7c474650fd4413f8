#pragma once

#include <QImage>
#include <QSize>

class QPainter;

namespace vexmora {

class Bitmap;

// A picture drawn with pure white (255, 255, 255) as the transparent colour: every other pixel,
// however close to white, is drawn.
class CTransBmp {
public:
    CTransBmp() = default;
    explicit CTransBmp(const QImage& picture);
    // The bitmap resource `number`; an empty picture when it cannot be loaded.
    static CTransBmp FromResource(int number);
    static CTransBmp FromBitmap(const Bitmap& bitmap);

    bool Empty() const { return m_masked.isNull(); }
    // Size in pixels; 0 x 0 when empty.
    QSize Size() const { return m_masked.size(); }

    // Draws the picture at its own size with its top-left corner at (x, y) (painter coordinates).
    void Draw(QPainter& painter, int x, int y) const;
    // Draws the picture scaled into the rectangle (x, y, width, height), smoothing as it scales.
    void StretchDraw(QPainter& painter, int x, int y, int width, int height) const;

private:
    QImage m_masked;  // the picture with its pure white pixels made fully transparent
};

}  // namespace vexmora
