#pragma once

#include <QImage>
#include <QPainter>

class QWidget;

namespace vexmora {

// Paints a widget off-screen and shows the result in one copy. Made on the stack inside the
// widget's paintEvent; everything is drawn through Painter(), in the widget's own (logical)
// coordinates, and the destructor copies the finished picture onto the widget.
class CBufferDC {
public:
    explicit CBufferDC(QWidget& widget);
    ~CBufferDC();
    CBufferDC(const CBufferDC&) = delete;
    CBufferDC& operator=(const CBufferDC&) = delete;

    QPainter& Painter() { return m_painter; }

private:
    QWidget& m_widget;
    QImage m_buffer;  // the widget's size in device pixels
    QPainter m_painter;
};

}  // namespace vexmora
