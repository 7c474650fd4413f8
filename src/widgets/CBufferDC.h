#pragma once

#include <QImage>
#include <QPainter>

class QWidget;

namespace vexmora {

// Paints a widget off-screen and shows the result in one copy. Made on the stack inside the
// widget's paintEvent; everything is drawn through Painter(), in the widget's own (logical)
// coordinates, and the destructor copies the finished picture onto the widget. The widget keeps
// the buffer's storage between paints, so it is allocated again only when the widget's size
// changes.
class CBufferDC {
public:
    CBufferDC(QWidget& widget, QImage& storage);
    ~CBufferDC();
    CBufferDC(const CBufferDC&) = delete;
    CBufferDC& operator=(const CBufferDC&) = delete;

    QPainter& Painter() { return m_painter; }

private:
    QWidget& m_widget;
    QImage& m_buffer;  // the widget's size in device pixels
    QPainter m_painter;
};

}  // namespace vexmora
