#include "support/RenderAndKeep.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace vexmora::test {

QImage Render(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage RenderAndKeep(QWidget& widget, const QString& pngPath) {
    QImage image = Render(widget);
    QDir().mkpath(QFileInfo(pngPath).absolutePath());
    image.save(pngPath);
    return image;
}

}  // namespace vexmora::test
