#include "widgets/ResourceImages.h"

#include <QFile>
#include <QString>

namespace vexmora {

QImage LoadBitmapResource(int number) {
    return QImage(QStringLiteral(":/vexmora/bitmaps/%1.bmp").arg(number));
}

QIcon LoadIconResource(int number) {
    const QString path = QStringLiteral(":/vexmora/icons/%1.png").arg(number);
    // QIcon of a missing file is not null; check first so callers can tell.
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

}  // namespace vexmora
