#include "widgets/CBufferDC.h"

#include <QWidget>

namespace vexmora {

CBufferDC::CBufferDC(QWidget& widget, QImage& storage) : m_widget(widget), m_buffer(storage) {
    const qreal ratio = widget.devicePixelRatioF();
    const QSize size = widget.size() * ratio;
    if (size.isEmpty())
        return;  // nothing to draw on; the destructor copies nothing
    if (m_buffer.size() != size)
        m_buffer = QImage(size, QImage::Format_ARGB32_Premultiplied);
    m_buffer.setDevicePixelRatio(ratio);
    m_buffer.fill(Qt::black);
    m_painter.begin(&m_buffer);
}

CBufferDC::~CBufferDC() {
    if (!m_painter.isActive())
        return;
    m_painter.end();
    QPainter onWidget(&m_widget);
    onWidget.drawImage(QPoint(0, 0), m_buffer);
}

}  // namespace vexmora
