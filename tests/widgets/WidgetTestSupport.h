#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "support/RenderAndKeep.h"
#include "widgets/DisplaySource.h"

class QAbstractItemView;
class QWidget;

namespace vexmora::test {

// Renders the widget and keeps the picture as VEXMORA_TEST_OUTPUT/widgets/NAME.png.
QImage KeepRender(QWidget& widget, const QString& name);
// Whether `colour` is within `tolerance` of (r, g, b) on every channel.
bool Near(QRgb colour, int r, int g, int b, int tolerance = 0);

// A 24-bit copy of the image.
Bitmap ToBitmap(const QImage& image);
Bitmap Solid(int width, int height, QRgb colour);
// A 376 x 152 picture of game tiles on white, as the screen reader takes of the playing field.
QImage SampleBoard();

// What a list view shows, row by row; where a row is drawn, in viewport coordinates.
std::vector<std::string> ShownRows(const QAbstractItemView& view);
QRect RowRect(const QAbstractItemView& view, int row);

// What the status display reads, as plain fields.
struct FakeSource : DisplaySource {
    std::array<std::optional<Bitmap>, 15> probes;
    std::optional<Bitmap> board;
    Rect boardRect{100, 200, 475, 351};  // 376 x 152, inclusive
    int screenKind = 1;
    bool alwaysHint = true;
    std::string hintWord = "quartz";
    Point playPoint{-1, -1};

    const Bitmap* ProbeImage(int position) const override {
        return probes[position] ? &*probes[position] : nullptr;
    }
    const Bitmap* BoardPicture() const override { return board ? &*board : nullptr; }
    Rect BoardPictureRect() const override { return boardRect; }
    int ScreenKind() const override { return screenKind; }
    bool AlwaysHint() const override { return alwaysHint; }
    std::string HintWord() const override { return hintWord; }
    Point PlayPoint() const override { return playPoint; }
};

}  // namespace vexmora::test
