#pragma once

#include <QImage>
#include <QString>

class QWidget;

namespace vexmora::test {

// Renders the widget (one paint) into an image of its logical size, in 32-bit RGB.
QImage Render(QWidget& widget);
// Renders the widget and keeps the picture at pngPath (its folder is made), so a person can look
// at what the test saw; returns the picture.
QImage RenderAndKeep(QWidget& widget, const QString& pngPath);

}  // namespace vexmora::test
