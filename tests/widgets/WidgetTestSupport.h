#pragma once

#include <QImage>
#include <QString>

class QWidget;

namespace vexmora::test {

// Renders the widget (one paint) into an image of its logical size.
QImage Render(QWidget& widget);
// Renders the widget and keeps the picture as VEXMORA_TEST_OUTPUT/widgets/NAME.png.
QImage RenderAndKeep(QWidget& widget, const QString& name);
// Whether `colour` is within `tolerance` of (r, g, b) on every channel.
bool Near(QRgb colour, int r, int g, int b, int tolerance = 0);

}  // namespace vexmora::test
