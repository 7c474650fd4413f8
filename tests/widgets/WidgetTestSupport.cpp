#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <cstdlib>
#include <memory>

namespace vexmora::test {

QImage KeepRender(QWidget& widget, const QString& name) {
    return RenderAndKeep(widget,
                         QStringLiteral(VEXMORA_TEST_OUTPUT "/widgets/") + name + QStringLiteral(".png"));
}

bool Near(QRgb colour, int r, int g, int b, int tolerance) {
    return std::abs(qRed(colour) - r) <= tolerance && std::abs(qGreen(colour) - g) <= tolerance &&
           std::abs(qBlue(colour) - b) <= tolerance;
}

Bitmap ToBitmap(const QImage& image) {
    Bitmap bitmap = *Bitmap::Create(image.width(), image.height(), 24);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            bitmap.SetPixel(x, y, Rgb(qRed(c), qGreen(c), qBlue(c)));
        }
    }
    return bitmap;
}

Bitmap Solid(int width, int height, QRgb colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return ToBitmap(image);
}

QImage SampleBoard() {
    QImage board(376, 152, QImage::Format_RGB32);
    board.fill(Qt::white);
    QPainter p(&board);
    p.setRenderHint(QPainter::Antialiasing, true);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(26);
    font.setBold(true);
    p.setFont(font);
    const char* letters = "QUARTZDEOLINSEMB";
    for (int i = 0; i < 16; ++i) {
        const QRectF tile(8 + (i % 8) * 45, 10 + (i / 8) * 68 + (i % 2) * 6, 40, 52);
        p.setPen(QPen(QColor(0x55, 0x4a, 0x30), 2));
        p.setBrush(QColor(0xf2, 0xe6, 0xc4));
        p.drawRoundedRect(tile, 6, 6);
        p.setPen(QColor(0x20, 0x40, 0x90));
        p.drawText(tile, Qt::AlignCenter, QString(QLatin1Char(letters[i])));
    }
    return board;
}

std::vector<std::string> ShownRows(const QAbstractItemView& view) {
    std::vector<std::string> rows;
    for (int row = 0; row < view.model()->rowCount(); ++row)
        rows.push_back(view.model()->index(row, 0).data().toString().toStdString());
    return rows;
}

QRect RowRect(const QAbstractItemView& view, int row) {
    return view.visualRect(view.model()->index(row, 0));
}

}  // namespace vexmora::test
